// Long PDF jobs are drawn in parts and joined: the joined file must read back as the same job
// drawn into one part (text, fonts, size and look of every page), whatever the parts hold, and a
// part that cannot be read must fail the job. Also the fast compression of the parts' pages.
#include "model/TemplateProject.h"
#include "print/PdfJoin.h"
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"
#include "support/TestPaths.h"

#include "render/FakeCards.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <map>
#include <set>

using namespace vq;
using vq::test::FakeCards;
using vq::test::runtimePath;

namespace {

// The same job drawn into a single part, as pages handed on one by one are.
class OnePartPdfSink : public PdfPageSink
{
public:
    using PdfPageSink::PdfPageSink;
    bool drawsInParts() const override { return false; }
};

// What a reader sees of one page: its size in points and its fonts (without subset tags).
struct PageFacts
{
    double width = 0;
    double height = 0;
    QStringList fonts;
    bool operator==(const PageFacts&) const = default;
};

QString withoutTag(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    return text.size() > 8 && text[7] == '+' ? text.mid(8) : text.mid(1);
}

// The pages of `file` read back with libqpdf; fails the test when two different fonts share a
// name (a reader that goes by names would draw one with the other's glyphs).
QList<PageFacts> readPages(const QString& file)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(file).constData());
    QList<PageFacts> pages;
    std::map<std::string, std::set<QPDFObjGen>> fontsByName;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PageFacts facts;
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        facts.width = box.urx - box.llx;
        facts.height = box.ury - box.lly;
        QPDFObjectHandle fonts = page.getAttribute("/Resources", false).getKey("/Font");
        if (!fonts.isDictionary())
            fonts = QPDFObjectHandle::newDictionary();
        for (auto [key, font] : fonts.ditems()) {
            const std::string name = font.getKey("/BaseFont").getName();
            facts.fonts << withoutTag(name);
            fontsByName[name].insert(font.getObjGen());
        }
        facts.fonts.sort();
        pages << facts;
    }
    for (const auto& [name, objects] : fontsByName) {
        if (objects.size() != 1) {
            qWarning("font name %s is shared by %zu fonts", name.c_str(), objects.size());
            return {};
        }
    }
    return pages;
}

QString runTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in order (pdftotext ends each page with a form feed).
QStringList pageTexts(const QString& file)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {file, "-"}).split('\f');
    pages.removeLast();
    return pages;
}

QImage renderedPage(const QString& file, int page, const QString& folder)
{
    const QString prefix = QStringLiteral("%1/page%2").arg(folder).arg(page);
    runTool(QStringLiteral("pdftoppm"),
            {"-r", "30", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
             "-png", file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

TFigureObj text(int x, int y, const QByteArray& content, const QByteArray& font)
{
    TFigureObj f;
    f.FType = TFigureType::ftLabel;
    f.XBegin = x;
    f.YBegin = y;
    f.Text = content;
    f.FontName = font;
    f.FontSize = 12;
    f.FillTransparent = -1;
    return f;
}

QByteArray callOf(int card)
{
    // Calls that differ in many letters, so that a wrong font shows.
    static const char letters[] = "QXZEKWJVHMBYPLDG";
    QByteArray call = "DL" + QByteArray::number(card % 10);
    for (int rest = card + 1000; rest > 0; rest /= 16)
        call += letters[rest % 16];
    return call;
}

// A card template of `figures` on a 140 x 90 mm page.
PageDocument cardTemplate(const TFigureArray& figures)
{
    PageDocument page;
    ResetPage(page, PageType::QslCard, PageDefaults{});
    page.PageWidthMM = 140;
    page.PageHeightMM = 90;
    page.figures = figures;
    return page;
}

PageDocument shippedTemplate(const QString& name)
{
    TemplateProject project;
    if (!OpenProject(project, runtimePath("Labels/" + name), 96, PageDefaults{}))
        qFatal("cannot read %s", qPrintable(name));
    return project.page;
}

QImage picture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    return image;
}

// The cards for `pages` pages of `page`: one card (one QSO) per QSL card, one per label
// cell or log row otherwise.
FakeCards cardsFor(const PageDocument& page, int pages)
{
    int records = pages;
    if (page.pageType == PageType::Labels)
        records = pages * page.LabelColumns * page.LabelRows;
    else if (page.pageType == PageType::Log)
        records = pages * page.QSOCountOnPaper;
    FakeCards cards;
    for (int i = 0; i < records; ++i)
        cards.add(1, {{"CALL", callOf(i)},
                      {"QSO_DATE", "20110109"},
                      {"TIME_ON", QByteArray::number(1000 + i % 1000)},
                      {"BAND", i % 2 ? "20M" : "40M"},
                      {"NAME", "Op " + QByteArray::number(i)},
                      {"QSL_VIA", i >= 128 && i % 3 == 0 ? "BURO" : ""}});
    return cards;
}

} // namespace

class TestPdfJoin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joinedJobReadsAsOnePart_data();
    void joinedJobReadsAsOnePart();
    void unreadablePartFailsTheJoin_data();
    void unreadablePartFailsTheJoin();
    void failedJobLeavesNoTemporaryFile();
    void partPagesAreCompressedAtTheFastestLevel();

private:
    QTemporaryDir mDir;
};

void TestPdfJoin::initTestCase()
{
    for (const char* tool : {"pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QFAIL("poppler-utils are not installed (scripts/install-deps.sh)");
    }
    // A copy of DejaVu Sans whose names hold the letters "stream".
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"});
    const QString font = mDir.filePath(QStringLiteral("Mainstream.ttf"));
    QProcess rename;
    rename.start(python, {QStringLiteral(VQ_RENAME_FONT_SCRIPT),
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font, "Mainstream"});
    QVERIFY(rename.waitForFinished(60000));
    QVERIFY2(rename.exitCode() == 0, rename.readAllStandardError().constData());
    QVERIFY(QFontDatabase::addApplicationFont(font) >= 0);
}

// The template of a row of joinedJobReadsAsOnePart.
PageDocument templateFor(const QString& kind)
{
    if (kind.endsWith(QLatin1String(".vqt")))
        return shippedTemplate(kind);
    if (kind == QLatin1String("stream"))
        return cardTemplate(
            {text(30, 30, "QSL [CALL]", "Mainstream"), text(30, 80, "QSL", "Mainstream")});
    if (kind == QLatin1String("reference"))
        return cardTemplate({text(30, 30, "[CALL] 1 0 R 12 0 R", "DejaVu Sans")});
    if (kind == QLatin1String("growing")) // the second font only on cards from 129 on
        return cardTemplate(
            {text(30, 30, "[CALL]", "DejaVu Sans"), text(30, 60, "[QSL_VIA]", "Liberation Serif")});
    TFigureObj box = text(20, 20, "[CALL]", "Liberation Mono");
    box.FType = TFigureType::ftSquare;
    box.XEnd = 200;
    box.YEnd = 150;
    box.BkgPicture = picture();
    return cardTemplate({box, text(220, 40, "[NAME]", "Liberation Serif"),
                         text(220, 90, "[BAND] [QSO_DATE]", "DejaVu Sans")});
}

void TestPdfJoin::joinedJobReadsAsOnePart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pages");
    QTest::newRow("a font named with 'stream', 200 cards") << "stream" << 200;
    QTest::newRow("a text holding '1 0 R', 130 cards") << "reference" << 130;
    QTest::newRow("parts of different sizes whose fonts share names, 257 cards")
        << "growing" << 257;
    const QList<std::pair<const char*, QString>> kinds{
        {"QSL card", "QslCard140x90.vqt"},
        {"label sheet", "AddressLabels3x8.vqt"},
        {"log page", "LogPage.vqt"},
        {"card with a picture and three fonts", "picture"}};
    for (const auto& [name, kind] : kinds) {
        for (int pages : {65, 129, 257, 1000})
            QTest::addRow("%s, %d pages", name, pages) << kind << pages;
    }
}

void TestPdfJoin::joinedJobReadsAsOnePart()
{
    QFETCH(QString, kind);
    QFETCH(int, pages);
    const PageDocument page = templateFor(kind);
    const FakeCards cards = cardsFor(page, pages);
    MacroContext macros;
    macros.cards = &cards;
    macros.replacePageMacros = true;
    const PrintDocument doc = MakePrintDocument(page, false, macros, 96);
    QCOMPARE(PrintPageCount(doc), pages);
    const QString joined = mDir.filePath(QStringLiteral("joined.pdf"));
    const QString single = mDir.filePath(QStringLiteral("single.pdf"));
    PdfPageSink parts(joined, page.PageWidthMM, page.PageHeightMM);
    QVERIFY2(PrintPages(doc, {0, pages - 1}, parts), qPrintable(parts.errorString()));
    OnePartPdfSink one(single, page.PageWidthMM, page.PageHeightMM);
    QVERIFY2(PrintPages(doc, {0, pages - 1}, one), qPrintable(one.errorString()));

    QVERIFY2(runTool(QStringLiteral("qpdf"), {"--check", joined}).contains("No syntax or stream"),
             "qpdf --check finds faults");
    const QList<PageFacts> facts = readPages(joined);
    QCOMPARE(facts.size(), pages);
    QCOMPARE(facts, readPages(single));
    QVERIFY(qAbs(facts.first().width - page.PageWidthMM / 25.4 * 72) < 1);
    QVERIFY(qAbs(facts.first().height - page.PageHeightMM / 25.4 * 72) < 1);

    const QStringList texts = pageTexts(joined);
    QCOMPARE(texts, pageTexts(single));
    if (page.pageType == PageType::QslCard && page.figures.first().Text.contains("[CALL]")) {
        for (int i = 0; i < pages; ++i)
            QVERIFY2(texts[i].contains(QString::fromLatin1(callOf(i))), qPrintable(texts[i]));
    }
    // The look of the first page, the pages either side of the first join, and the last page.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const int firstJoin = pages / std::min((pages + 63) / 64, 4 * threads);
    for (int number : {1, firstJoin, firstJoin + 1, pages})
        QCOMPARE(renderedPage(joined, number, mDir.path()),
                 renderedPage(single, number, mDir.path()));
}

void TestPdfJoin::unreadablePartFailsTheJoin_data()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("DL1ABC"));
    }
    const QByteArray good = buffer.data();
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("a part cut in half") << good << good.first(good.size() / 2);
    QTest::newRow("a part without its last bytes") << good << good.chopped(40);
    QTest::newRow("a part that is no PDF") << good << QByteArray("not a PDF at all\n");
    QTest::newRow("an empty part") << good << QByteArray();
}

void TestPdfJoin::unreadablePartFailsTheJoin()
{
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, bad);
    QByteArray joined;
    QBuffer out(&joined);
    out.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(JoinPdfParts({good, good}, out, &error));
    QVERIFY(!JoinPdfParts({good, bad}, out, &error));
    QVERIFY2(error.startsWith("the parts of the PDF cannot be joined: "), qPrintable(error));
    QVERIFY(!JoinPdfParts({bad, good}, out, &error));
}

// A job that fails leaves neither its parts nor its new file behind, and the old file stays.
void TestPdfJoin::failedJobLeavesNoTemporaryFile()
{
    QTemporaryDir temporary;
    QTemporaryDir target;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QString file = target.filePath(QStringLiteral("cards.pdf"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier run");
    old.close();
    FakeCards cards = cardsFor(cardTemplate({}), 300);
    cards.failingAt = 250;
    MacroContext macros;
    macros.cards = &cards;
    const PrintDocument doc =
        MakePrintDocument(cardTemplate({text(30, 30, "[CALL]", "DejaVu Sans")}), false, macros, 96);
    PdfPageSink sink(file, 140, 90);
    const bool printed = PrintPages(doc, {0, 299}, sink);
    qputenv("TMPDIR", oldTemp);
    QVERIFY(!printed);
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"cards.pdf"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
}

// The first bytes of the content stream of page `number`: a zlib header.
QByteArray contentStreamHead(const QString& file, int number)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(file).constData());
    QPDFObjectHandle contents = QPDFPageDocumentHelper(pdf)
                                    .getAllPages()
                                    .at(size_t(number))
                                    .getObjectHandle()
                                    .getKey("/Contents");
    if (contents.isArray())
        contents = contents.getArrayItem(0);
    const std::shared_ptr<Buffer> raw = contents.getRawStreamData();
    return QByteArray(reinterpret_cast<const char*>(raw->getBuffer()), 2);
}

// The compression level in a zlib header: 0 fastest, 2 zlib's default.
int zlibLevel(const QByteArray& head)
{
    return head.size() == 2 && head[0] == 0x78 ? (uchar(head[1]) >> 6) : -1;
}

// Page streams of a PDF job are compressed at zlib's fastest level (through the program's
// deflateInit_, which QPdfWriter has to reach); pages written outside a job keep the default.
void TestPdfJoin::partPagesAreCompressedAtTheFastestLevel()
{
    const FakeCards cards = cardsFor(cardTemplate({}), 2);
    MacroContext macros;
    macros.cards = &cards;
    const PrintDocument doc =
        MakePrintDocument(cardTemplate({text(30, 30, "[CALL]", "DejaVu Sans")}), false, macros, 96);
    const QString job = mDir.filePath(QStringLiteral("job.pdf"));
    PdfPageSink sink(job, 140, 90);
    QVERIFY(PrintPages(doc, {0, 1}, sink));
    QCOMPARE(zlibLevel(contentStreamHead(job, 0)), 0);

    const QString plain = mDir.filePath(QStringLiteral("plain.pdf"));
    {
        QPdfWriter writer(plain);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("DL1ABC"));
    }
    QCOMPARE(zlibLevel(contentStreamHead(plain, 0)), 2);
}

QTEST_MAIN(TestPdfJoin)
#include "tst_pdfjoin.moc"
