// Page output: JPEG encoding and image names, saved page images, PDF files and the template
// print's two paths.
#include "print/JpegWriter.h"
#include "print/PageImageNames.h"
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"

#include "CallCollector.h"
#include "render/FakeCards.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using vq::test::CallCollector;
using vq::test::FakeCards;

namespace {

// Sampling factors of every component in the frame header, and whether every quantisation
// value is 1 (quality 100).
struct JpegHeader
{
    // One byte per component from the frame header, with the horizontal factor in the high nibble
    // and the vertical factor in the low nibble; 0x11 is 1 x 1.
    QList<int> sampling;
    // Stays true only while every value read from every table is 1; a stream with no table leaves
    // it true.
    bool allQuantOne = true;
};

// Walks the marker segments that follow the two-byte start-of-image marker, and stops at start of
// scan or at the first byte that is not 0xFF; each length counts its own two bytes, so the payload
// is length - 2 bytes and the next marker lies 2 + length further on.
JpegHeader parseJpeg(const QByteArray& jpeg)
{
    JpegHeader header;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const uchar marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        const QByteArray segment = jpeg.mid(i + 4, length - 2);
        // 0xC0 is the baseline frame header: byte 5 holds the component count, and each component
        // takes 3 bytes from byte 6 on, as id, sampling and table.
        if (marker == 0xC0) {
            for (int c = 0; c < uchar(segment[5]); ++c)
                header.sampling << uchar(segment[6 + 3 * c + 1]);
        } else if (marker == 0xDB) {
            // 0xDB carries quantisation tables of 65 bytes each: one precision-and-id byte, then
            // 64 values.
            for (qsizetype t = 0; t + 65 <= segment.size(); t += 65)
                for (int k = 1; k < 65; ++k)
                    header.allQuantOne = header.allQuantOne && uchar(segment[t + k]) == 1;
        } else if (marker == 0xDA) {
            break;
        }
        i += 2 + length;
    }
    return header;
}

// A 12-point label at (x, y) with FillTransparent -1, the value that the template-print rows below
// use for filled figures.
TFigureObj label(int x, int y, const QByteArray& text)
{
    TFigureObj f;
    f.FType = TFigureType::ftLabel;
    f.XBegin = x;
    f.YBegin = y;
    f.Text = text;
    f.FontName = "DejaVu Sans";
    f.FontSize = 12;
    f.FillTransparent = -1;
    return f;
}

// A 140 x 90 mm page with a call label and a date label, filled from cards at 96 dpi with the page
// macros replaced; at scale 1 it is 529 x 340 pixels (140 / 25.4 x 96 = 529.1).
PrintDocument cardDocument(const CardSource& cards, PageType type = PageType::QslCard)
{
    PageDocument page;
    ResetPage(page, type, PageDefaults{});
    page.PageWidthMM = 140;
    page.PageHeightMM = 90;
    page.figures = {label(30, 30, "QSL [CALL]"), label(30, 80, "Date [QSO_DATE]")};
    MacroContext macros;
    macros.cards = &cards;
    macros.replacePageMacros = true;
    return MakePrintDocument(page, false, macros, 96);
}

// Cards whose calls are Q1 up to Q followed by count, each with only a CALL field and no date.
FakeCards numberedCards(int count)
{
    FakeCards cards;
    for (int i = 0; i < count; ++i)
        cards.add(1, {{"CALL", "Q" + QByteArray::number(i + 1)}});
    return cards;
}

// Two cards of the same call and one portable call, so the image names test both the _2 suffix and
// the / turned into _.
FakeCards threeCards()
{
    FakeCards cards;
    cards.add(1, {{"CALL", "DL1ABC"}, {"QSO_DATE", "09 Nov 2011"}});
    cards.add(1, {{"CALL", "DL1ABC"}, {"QSO_DATE", "10 Nov 2011"}});
    cards.add(1, {{"CALL", "EA8/DL1ABC"}, {"QSO_DATE", "11 Nov 2011"}});
    return cards;
}

// Keeps the pages a job hands on.
class RecordingSink : public PageSink
{
public:
    // Sets the geometry up for printer output without a printer device, then accepts the job.
    bool begin(PageGeometry& geometry) override
    {
        geometry.ReadPrinterCaps(nullptr);
        geometry.KoefFromScreenToPrinter();
        return true;
    }
    // Keeps each page recording together with its pixel size, in the order the job hands them on.
    bool addPage(const PageRecording& page, QSize size) override
    {
        pages.append(page);
        sizes.append(size);
        return true;
    }
    bool end() override { return true; }

    QList<PageRecording> pages;
    QList<QSize> sizes;
};

// Waits up to 30 seconds and returns only standard output; the exit code and error output are
// ignored, so callers check the text they get.
QString runTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPageOutput : public QObject
{
    Q_OBJECT

private slots:
    void jpegIsFullColourQuality100();
    void cardImageNames_data();
    void cardImageNames();
    void savedCardImages();
    void savedSheetImages();
    void unwritableFolderStopsSaving();
    void pdfHoldsEachCardsText();
    void pdfOfManyPagesKeepsEveryPageInOrder();
    void pdfTextDrawnAgainLooksTheSame();
    void pdfKeepsOldFileWhenItCannotStart_data();
    void pdfKeepsOldFileWhenItCannotStart();
    void drawingFailureFailsTheJob_data();
    void drawingFailureFailsTheJob();
    void pdfHoldsARepeatedPictureOnce();
    void templatePrintPaths_data();
    void templatePrintPaths();
};

void TestPageOutput::jpegIsFullColourQuality100()
{
    // A solid colour lets the decoded centre pixel be compared within 2 per channel.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 90));
    QString error;
    const QByteArray jpeg = EncodeJpeg(image, &error);
    QVERIFY2(!jpeg.isEmpty(), qPrintable(error));
    const JpegHeader header = parseJpeg(jpeg);
    // Three components, each sampled 1 x 1: colour is kept at full resolution, with no
    // subsampling.
    QCOMPARE(header.sampling, (QList<int>{0x11, 0x11, 0x11}));
    QVERIFY(header.allQuantOne);
    const QImage decoded = QImage::fromData(jpeg, "JPG");
    QCOMPARE(decoded.size(), image.size());
    const QRgb pixel = decoded.pixel(20, 15);
    QVERIFY(qAbs(qRed(pixel) - 200) <= 2 && qAbs(qGreen(pixel) - 30) <= 2 &&
            qAbs(qBlue(pixel) - 90) <= 2);
    // A null image encodes to an empty result.
    QVERIFY(EncodeJpeg(QImage(), &error).isEmpty());
}

void TestPageOutput::cardImageNames_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain call") << QStringList{"DL1ABC"} << QStringList{"DL1ABC.jpg"};
    QTest::newRow("portable call")
        << QStringList{"EA8/DL1ABC/P"} << QStringList{"EA8_DL1ABC_P.jpg"};
    QTest::newRow("characters unsafe in file names")
        << QStringList{"A\\B:C*D?E\"F<G>H|I\tJ"} << QStringList{"A_B_C_D_E_F_G_H_I_J.jpg"};
    // A leading dot gets an underscore in front of it, so ".." gives "_..jpg"; an empty call
    // becomes "_".
    QTest::newRow("leading dot") << QStringList{".."} << QStringList{"_..jpg"};
    QTest::newRow("empty call") << QStringList{""} << QStringList{"_.jpg"};
    QTest::newRow("one station's cards do not overwrite each other")
        << QStringList{"DL1ABC", "DL1ABC", "DL1ABC"}
        << QStringList{"DL1ABC.jpg", "DL1ABC_2.jpg", "DL1ABC_3.jpg"};
    // Suffixes are checked against the names already given: A/B cleans to A_B, so the call A_B
    // takes A_B_2, and the call A_B_2 then takes A_B_2_2.
    QTest::newRow("calls that meet after cleaning")
        << QStringList{"A/B", "A_B", "A_B_2"} << QStringList{"A_B.jpg", "A_B_2.jpg", "A_B_2_2.jpg"};
}

void TestPageOutput::cardImageNames()
{
    QFETCH(QStringList, calls);
    QFETCH(QStringList, names);
    // A single namer serves every call, because the suffixes depend on the names it gave earlier.
    CardImageNames namer;
    QStringList given;
    for (const QString& call : calls)
        given << namer.next(call);
    QCOMPARE(given, names);
}

void TestPageOutput::savedCardImages()
{
    QTemporaryDir dir;
    const FakeCards cards = threeCards();
    const PrintDocument doc = cardDocument(cards);
    QString error;
    // The range 0 to the last page saves every page, one per card.
    QVERIFY2(SaveJpegPages(doc, {0, PrintPageCount(doc) - 1}, dir.path(), &error),
             qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"DL1ABC.jpg", "DL1ABC_2.jpg", "EA8_DL1ABC.jpg"}));
    // An image is the page at scale 1: 140 x 90 mm at 96 pixels per inch.
    const QImage image(dir.filePath("EA8_DL1ABC.jpg"));
    // 140 and 90 mm at 96 / 25.4 pixels per millimetre round to 529 and 340; the image rendered in
    // memory has the same size.
    QCOMPARE(image.size(), QSize(529, 340));
    QCOMPARE(RenderPageImage(doc, 2).size(), QSize(529, 340));
}

void TestPageOutput::savedSheetImages()
{
    QTemporaryDir dir;
    FakeCards cards;
    for (int i = 0; i < 61; ++i)
        cards.add(1, {{"CALL", "Q" + QByteArray::number(i)}});
    PrintDocument doc = cardDocument(cards, PageType::Log);
    // Log pages hold 30 QSOs each, so 61 cards make pages of 30, 30 and 1, named by page number
    // rather than by call.
    doc.page.QSOCountOnPaper = 30;
    QString error;
    QVERIFY2(SaveJpegPages(doc, {0, PrintPageCount(doc) - 1}, dir.path(), &error),
             qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"Page1.jpg", "Page2.jpg", "Page3.jpg"}));
}

void TestPageOutput::unwritableFolderStopsSaving()
{
    QTemporaryDir dir;
    const FakeCards cards = threeCards();
    QString error;
    // The folder does not exist, so saving fails at the first image and the message names that
    // image.
    QVERIFY(!SaveJpegPages(cardDocument(cards), {0, 2}, dir.filePath("missing/folder"), &error));
    QVERIFY(error.contains(QStringLiteral("DL1ABC.jpg")));
}

void TestPageOutput::pdfHoldsEachCardsText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    const FakeCards cards = threeCards();
    const PrintDocument doc = cardDocument(cards);
    PdfPageSink sink(file, doc.page.PageWidthMM, doc.page.PageHeightMM);
    QVERIFY2(PrintPages(doc, {0, 2}, sink), qPrintable(sink.errorString()));

    const QString info = runTool(pdfinfo, {file});
    // pdfinfo must report three pages, one per card.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    // 140 x 90 mm in whole points.
    QVERIFY2(info.contains(QStringLiteral("Page size:       397 x 255 pts")), qPrintable(info));
    const QStringList expected{"QSL DL1ABC",       "Date 09 Nov 2011", "QSL DL1ABC",
                               "Date 10 Nov 2011", "QSL EA8/DL1ABC",   "Date 11 Nov 2011"};
    for (int page = 1; page <= 3; ++page) {
        const QString text = runTool(
            pdftotext, {"-f", QString::number(page), "-l", QString::number(page), file, "-"});
        // Page p holds the call and date of card p, which are the expected entries 2p - 2 and 2p -
        // 1.
        QVERIFY2(text.contains(expected[2 * page - 2]) && text.contains(expected[2 * page - 1]),
                 qPrintable(text));
    }
}

// Long jobs are drawn in parts on several threads and joined: every page comes out once, in
// order, and the font subsets of different parts keep different names.
void TestPageOutput::pdfOfManyPagesKeepsEveryPageInOrder()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    const int count = 300;
    const FakeCards cards = numberedCards(count);
    const PrintDocument doc = cardDocument(cards);
    PdfPageSink sink(file, doc.page.PageWidthMM, doc.page.PageHeightMM);
    QList<int> progress;
    // The callback receives the number of pages done so far; its last call must report all 300.
    QVERIFY2(PrintPages(doc, {0, count - 1}, sink, [&](int done, int) { progress << done; }),
             qPrintable(sink.errorString()));
    QCOMPARE(progress.last(), count);

    // pdftotext ends every page with a form feed.
    const QStringList pages = runTool(pdftotext, {file, "-"}).split('\f');
    // Splitting leaves an empty piece after the final form feed, hence count + 1.
    QCOMPARE(pages.size(), count + 1);
    for (int i = 0; i < count; ++i)
        QCOMPARE(pages[i].simplified(), QStringLiteral("QSL Q%1 Date").arg(i + 1));

    // Each part brings its own subsets of the two fonts, tagged by their own names.
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    QStringList tags;
    // A subset font name carries a six-letter tag and a plus sign, and each match is one embedded
    // subset.
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("/FontName /([A-Z]{6})\\+")).globalMatch(bytes))
        tags << match.captured(1);
    QVERIFY2(tags.size() > 2, "one part only: the job was not split");
    // No tag repeats, so no two parts joined into the file share a subset name.
    QCOMPARE(QSet<QString>(tags.begin(), tags.end()).size(), tags.size());
}

// A PDF page draws a text it drew before from the glyphs shaped then: the second of two equal
// pages (every text drawn again) looks exactly like the first, kerning and bold included.
void TestPageOutput::pdfTextDrawnAgainLooksTheSame()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    FakeCards cards;
    for (int i = 0; i < 2; ++i)
        cards.add(1, {{"CALL", "AV7WAT/P"}, {"QSO_DATE", "09 Nov 2011"}});
    PrintDocument doc = cardDocument(cards);
    // A bold 17-point label is added, so the comparison also covers bold text and kerned letter
    // pairs.
    TFigureObj bold = label(30, 130, "To: [CALL] Tyrol AVAWAY");
    bold.FontStyle = kFontBold;
    bold.FontSize = 17;
    doc.page.figures << bold;
    PdfPageSink sink(file, doc.page.PageWidthMM, doc.page.PageHeightMM);
    QVERIFY2(PrintPages(doc, {0, 1}, sink), qPrintable(sink.errorString()));

    // Renders each page to page-N.png at 150 dpi for a pixel comparison.
    runTool(pdftoppm, {"-r", "150", "-png", file, dir.filePath("page")});
    const QImage first(dir.filePath("page-1.png"));
    const QImage second(dir.filePath("page-2.png"));
    QVERIFY(!first.isNull());
    QVERIFY(first != QImage(first.size(), first.format())); // text was drawn
    // Both cards carry the same fields, so any pixel difference could only come from drawing the
    // texts again.
    QCOMPARE(second, first);
}

void TestPageOutput::pdfKeepsOldFileWhenItCannotStart_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("a negative width") << -5.0 << 90.0;
    QTest::newRow("no height") << 140.0 << 0.0;
    // Sides that round to no size, or less than one point, in a PDF.
    QTest::newRow("a height of 1e-300 mm") << 140.0 << 1e-300;
    QTest::newRow("a width of 0.3 mm") << 0.3 << 90.0;
    QTest::newRow("a height that is not a number") << 140.0 << qQNaN();
}

// A page size that cannot be printed fails the job before anything is written.
void TestPageOutput::pdfKeepsOldFileWhenItCannotStart()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    // An earlier file stands at the name, so the test can show it is neither replaced nor
    // truncated.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const FakeCards cards = threeCards();
    const PrintDocument doc = cardDocument(cards);
    PdfPageSink sink(file, width, height);
    // The job fails before the sink writes anything, and errorString gives the reason.
    QVERIFY(!PrintPages(doc, {0, 2}, sink));
    QVERIFY2(sink.errorString().contains("cannot be printed"), qPrintable(sink.errorString()));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void TestPageOutput::drawingFailureFailsTheJob_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("failingCard");
    QTest::addColumn<QString>("error");
    // With failingCard -1 every card read throws; with 250 only the card at index 250 throws,
    // which is page 251, in a late part of the 300-page PDF.
    QTest::newRow("cards to a PDF") << false << "cards.pdf" << -1 << "page 1 could not be drawn";
    QTest::newRow("one card of a late part of a PDF")
        << false << "cards.pdf" << 250 << "page 251 could not be drawn";
    // For JPEG only page 0 is saved, so the old file takes the first sheet image's name,
    // Page1.jpg.
    QTest::newRow("label sheets to JPEG images")
        << true << "Page1.jpg" << -1 << "page 1 could not be drawn";
}

// Every card read (or one) throws, on the worker threads that draw the pages: the job fails
// with the first page that could not be drawn and the file of an earlier job stays.
void TestPageOutput::drawingFailureFailsTheJob()
{
    QFETCH(bool, jpeg);
    QFETCH(QString, output);
    QFETCH(int, failingCard);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QFile old(dir.filePath(output));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    FakeCards cards = numberedCards(300);
    cards.failing = failingCard < 0;
    cards.failingAt = failingCard;
    const PrintDocument doc = cardDocument(cards, jpeg ? PageType::Labels : PageType::QslCard);
    QStringList reported;
    PrintDocument job = doc;
    // Errors from the drawing threads are collected here; besides failing, the job must report at
    // least one of them.
    job.context.reportError = [&reported](const QString& text) { reported << text; };
    QString given;
    if (jpeg) {
        QVERIFY(!SaveJpegPages(job, {0, 0}, dir.path(), &given));
    } else {
        // The PDF is aimed at the old file itself, so that file's content afterwards shows whether
        // anything was written there.
        PdfPageSink sink(old.fileName(), doc.page.PageWidthMM, doc.page.PageHeightMM);
        QVERIFY(!PrintPages(job, {0, 299}, sink));
        given = sink.errorString();
    }
    QCOMPARE(given, error);
    QVERIFY(!reported.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    // Only the old file remains, so no partial or temporary file is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{output});
}

void TestPageOutput::pdfHoldsARepeatedPictureOnce()
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cards.pdf"));
    const FakeCards cards = threeCards();
    PrintDocument doc = cardDocument(cards);
    // A 300 x 200 background picture is drawn on each of the three pages.
    doc.context.BackgroundPicture = QImage(300, 200, QImage::Format_RGB32);
    doc.context.BackgroundPicture.fill(Qt::darkCyan);
    PdfPageSink sink(file, doc.page.PageWidthMM, doc.page.PageHeightMM);
    QVERIFY(PrintPages(doc, {0, 2}, sink));
    // One row per page showing it; every row names the same object, kept at its own size.
    const QStringList rows =
        runTool(pdfimages, {"-list", file}).split('\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 3);
    QSet<QString> objects;
    for (const QString& row : rows) {
        const QStringList columns = row.simplified().split(' ');
        // Columns 3 and 4 are width and height, unchanged at 300 x 200; column 10 is the PDF
        // object number.
        QCOMPARE(columns.mid(3, 2), (QStringList{"300", "200"}));
        objects.insert(columns.value(10));
    }
    // A single object number across all three rows means the picture is stored once and every page
    // refers to it.
    QCOMPARE(objects.size(), 1);
}

void TestPageOutput::templatePrintPaths_data()
{
    QTest::addColumn<int>("fillTransparent");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("bitmap");
    // A picture or an unfilled figure sends the whole page through a bitmap; only filled figures
    // without a picture print as vectors.
    QTest::newRow("filled figures print as vectors") << -1 << false << false;
    QTest::newRow("a figure picture prints through a bitmap") << -1 << true << true;
    QTest::newRow("an unfilled figure prints through a bitmap") << 0 << false << true;
}

void TestPageOutput::templatePrintPaths()
{
    QFETCH(int, fillTransparent);
    QFETCH(bool, picture);
    QFETCH(bool, bitmap);
    FakeCards cards;
    PrintDocument doc = cardDocument(cards);
    // The square is built from a label, so it keeps that label's font and its text, the unreplaced
    // macro [CALL].
    TFigureObj square = label(10, 10, "[CALL]");
    square.FType = TFigureType::ftSquare;
    square.XEnd = square.YEnd = 100;
    square.FillTransparent = fillTransparent;
    if (picture) {
        square.BkgPicture = QImage(4, 4, QImage::Format_RGB32);
        square.BkgPicture.fill(Qt::red);
    }
    doc.page.figures.append(square);
    RecordingSink sink;
    // PrintTemplate hands on exactly one page of 529 x 340 pixels, with no card behind it.
    QVERIFY(PrintTemplate(doc, sink));
    QCOMPARE(sink.pages.size(), 1);
    QCOMPARE(sink.sizes.first(), QSize(529, 340));
    CallCollector calls;
    // Replaying the recording into the collector lists the texts and images it draws.
    sink.pages.first().play(calls);
    // The template's macros stay as written: no card, no preview.
    QCOMPARE(calls.drawnTexts().isEmpty(), bitmap);
    if (bitmap)
        QCOMPARE(calls.images, (QList<QRect>{QRect(0, 0, 529, 340)}));
    else
        QVERIFY(calls.drawnTexts().contains(QStringLiteral("[CALL]")));
}

QTEST_MAIN(TestPageOutput)
#include "tst_pageoutput.moc"
