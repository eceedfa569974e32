// Reading and writing template files: the byte layout, older formats and damaged files.
#include "MetafileBytes.h"
#include "TemplateBytes.h"

#include "model/BmpFile.h"
#include "model/TemplateFile.h"
#include "support/LimitedChild.h"
#include "support/RecordingMessageSink.h"
#include "utils/AddressSanitizer.h"
#include "utils/CodePage.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace vq;
using vq::test::RecordingMessageSink;
using vq::test::TemplateBytes;

namespace {

// Limits for a child that may take up to 1 GB (none on address space under the address
// sanitizer, which reserves more than that).
vq::test::ChildLimits oneGigabyte()
{
    vq::test::ChildLimits limits;
    // RLIM_INFINITY places no limit on address space. Otherwise the limit is 1 << 30 =
    // 1,073,741,824 bytes.
    limits.addressSpace = kAddressSanitizer ? RLIM_INFINITY : rlim_t(1) << 30;
    return limits;
}

// Messages are compared by their exact text, so these strings must match what the reader reports.
const QString kUnknownFormat = QStringLiteral("Unknown format!");
const QString kErrorLoad = QStringLiteral("Error load from file!");

// Writes the page to a buffer in memory at the given resolution. If the save fails, this returns
// an empty array, and tests then fail on a size or byte mismatch.
QByteArray save(const PageDocument& page, int dpi = 96)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!SaveToStream(buffer, page, dpi))
        return QByteArray();
    return buffer.data();
}

// Reads the bytes through a read-only QBuffer with default PageDefaults. The page is changed in
// place, and info is filled only when it is given.
bool load(const QByteArray& bytes, PageDocument& page, int dpi = 96,
          TemplateReadInfo* info = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(buffer, page, dpi, PageDefaults(), info);
}

// Builds a 7 x 3 indexed picture whose pixel (x, y) uses palette entry (x + y) % colours. With 200
// colours, only entries 0 to 8 are used, since x + y is at most 8.
QImage indexedPicture(int colours)
{
    QImage picture(7, 3, QImage::Format_Indexed8);
    for (int i = 0; i < colours; ++i)
        picture.setColor(i, qRgb(i * 15, 255 - i * 15, i));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x + y) % colours);
    return picture;
}

// A picture at `bits` per pixel as a template stores it.
QImage pictureAt(int bits)
{
    QImage source;
    if (bits <= 8) {
        // 1 bit gets 2 colours, 4 bits get 16, and 8 bits get 200. The "BitCount" text records the
        // requested depth on the image.
        source = indexedPicture(bits == 1 ? 2 : bits == 4 ? 16 : 200);
        source.setText(QStringLiteral("BitCount"), QString::number(bits));
    } else {
        source = QImage(5, 4, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        source.fill(qRgba(10, 200, 30, 128));
    }
    // The picture goes through EncodeBmp and DecodeBmp, so the expected picture is already in the
    // form a template stores. After that, comparisons against a loaded page can be exact.
    return DecodeBmp(EncodeBmp(source));
}

// The seed changes the text, font size, font colour, XBegin, XEnd and Selected, so the figures of
// one page differ from each other.
TFigureObj sampleFigure(TFigureType type, int seed)
{
    TFigureObj figure;
    figure.FType = type;
    // The text holds CR LF and two bytes above 0x7F. These must survive saving and loading under
    // the code page set in initTestCase.
    figure.Text = "[CALL]\r\nline " + QByteArray::number(seed) + " \xC4\xD6";
    figure.FontName = "MS Sans Serif";
    figure.FontSize = 8 + seed;
    figure.FontStyle = 5;
    figure.FontColor = 0x00112233u + seed;
    figure.VAlign = TVAlign::vaBottom;
    figure.HAlign = THAlign::haRight;
    figure.PenColor = 0x00FF0000;
    figure.BrushColor = 0x00ABCDEF;
    figure.LineWidth = 3;
    figure.LineStyle = TLineStyle::lsDashDot;
    figure.LeftLine = true;
    figure.TopLine = true;
    figure.XBegin = -7 + seed;
    figure.YBegin = 11;
    figure.XEnd = 300 + seed;
    figure.YEnd = 120;
    figure.XCurve = 12;
    figure.YCurve = 34;
    figure.FillTransparent = 255;
    // In richLabelPage, indices 1, 3, 5 and 7 are selected. roundTripKeepsEveryField expects
    // selectedIndex 7, the last of these.
    figure.Selected = seed % 2 == 1;
    return figure;
}

// A page that uses every part of the layout: label block, background and figure pictures at
// every depth, every kind (also the placeholders and a value without a name).
PageDocument richLabelPage()
{
    PageDocument page;
    page.pageType = PageType::Labels;
    page.PageFormName = QStringLiteral("Avery 3422");
    page.PageOrientation = 1;
    page.PageWidthMM = 297;
    page.PageHeightMM = 210.5;
    page.MarginLeftMM = 1.25;
    page.QSOCountOnQSL = 4;
    page.QSOCountOnPaper = 30;
    page.PointsBetweenQSO = 3;
    page.GridStep = 7;
    page.GridUnit = kGridUnitPixels;
    page.BackgroundPicture = pictureAt(24);
    page.LabelLeftMarginMM = 7.5;
    page.LabelColumns = 3;
    page.LabelRows = 8;
    // There are eight kinds and five depths. Figures 0 to 4 get pictures at 1, 4, 8, 24 and 32
    // bits, and figures 5 to 7 get none.
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 9};
    const int depths[] = {1, 4, 8, 24, 32};
    for (int i = 0; i < int(std::size(types)); ++i) {
        TFigureObj figure = sampleFigure(TFigureType(types[i]), i);
        if (i < int(std::size(depths)))
            figure.BkgPicture = pictureAt(depths[i]);
        page.figures.append(figure);
    }
    return page;
}

// Fields are compared one by one before the full equality check, so a failure names the field that
// differs.
void compareFigureFields(const TFigureObj& actual, const TFigureObj& expected)
{
    QCOMPARE(actual.FType, expected.FType);
    QCOMPARE(actual.Text, expected.Text);
    QCOMPARE(actual.FontName, expected.FontName);
    QCOMPARE(actual.XBegin, expected.XBegin);
    QCOMPARE(actual.YBegin, expected.YBegin);
    QCOMPARE(actual.XEnd, expected.XEnd);
    QCOMPARE(actual.YEnd, expected.YEnd);
    QCOMPARE(actual.XCurve, expected.XCurve);
    QCOMPARE(actual.YCurve, expected.YCurve);
    QCOMPARE(actual.BkgPicture, expected.BkgPicture);
    // Checks that the bit depth is kept, besides the pixels.
    QCOMPARE(PictureBitCount(actual.BkgPicture), PictureBitCount(expected.BkgPicture));
    QVERIFY(actual == expected);
}

// Reads a little-endian 32-bit integer starting at the byte offset.
qint32 i32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace

class TestTemplateFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code page is fixed once for every test, because texts and form names convert through it.
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1252"))); }

    void emptyPageSize_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("size");
        // 144 is the 140-byte header plus the 4-byte figure count. A label page adds 56 bytes,
        // giving 200.
        QTest::newRow("QSL card: header and count") << 1 << 144;
        QTest::newRow("labels: plus the 56-byte label block") << 2 << 200;
        QTest::newRow("log page: no label block") << 3 << 144;
    }
    void emptyPageSize()
    {
        QFETCH(int, pageType);
        PageDocument page;
        page.pageType = PageType(pageType);
        const QByteArray bytes = save(page);
        QTEST(int(bytes.size()), "size");
        // The last four bytes are the figure count, here 0.
        QCOMPARE(i32At(bytes, bytes.size() - 4), 0);

        PageDocument read;
        // This figure must be removed by the load, so that the read page equals the empty saved
        // one.
        read.figures.append(sampleFigure(TFigureType::ftLine, 1));
        QVERIFY(load(bytes, read));
        QCOMPARE(read, page);
    }

    void newSquareTakes83Bytes()
    {
        TFigureObj square;
        square.FType = TFigureType::ftSquare;
        square.FontName = "MS Sans Serif";
        square.FontSize = 12;
        square.BrushColor = 0xFFFFFF;
        square.LeftLine = square.RightLine = square.TopLine = square.BottomLine = true;
        square.HAlign = THAlign::haCentre;
        square.FillTransparent = -1;
        PageDocument page;
        page.figures.append(square);
        // 83 is the 70 fixed bytes of a figure record plus the 13 bytes of "MS Sans Serif". The
        // text is empty and adds nothing.
        QCOMPARE(save(page).size(), 144 + 83);
    }

    void headerLayout()
    {
        PageDocument page;
        page.pageType = PageType::Log;
        page.PageFormName = QStringLiteral("Letter");
        page.QSOCountOnPaper = 25;
        page.QSOCountOnQSL = 3;
        page.GridStep = 4;
        page.GridUnit = 1;
        const QByteArray bytes = save(page, 120);
        // The signature is 15 bytes and ends with the format digit. The page type follows at
        // offset 15.
        QCOMPARE(bytes.left(15), QByteArray("VELLOQUART    7"));
        QCOMPARE(i32At(bytes, 15), 3);
        // Offset 19 holds the form name's length, here 6. The name follows at 20 in a 50-byte
        // field padded with zeros (20 + 6 + 44 = 70).
        QCOMPARE(bytes.at(19), char(6));
        QCOMPARE(bytes.mid(20, 6), QByteArray("Letter"));
        QCOMPARE(bytes.mid(26, 44), QByteArray(44, '\0'));
        // Offset 119 holds the resolution given to save, 120 here. Offsets 131 and 135 hold
        // GridStep and GridUnit.
        QCOMPARE(i32At(bytes, 119), 120);
        QCOMPARE(i32At(bytes, 123), 25); // a log page stores QSOCountOnPaper
        QCOMPARE(i32At(bytes, 131), 4);
        QCOMPARE(i32At(bytes, 135), 1);

        page.pageType = PageType::Labels;
        QCOMPARE(i32At(save(page), 123), 3); // the other kinds store QSOCountOnQSL
    }

    void figureRecordLayout()
    {
        PageDocument page;
        TFigureObj figure = sampleFigure(TFigureType::ftRoundRect, 2);
        figure.Text = "AB\r\nC";
        figure.FontName = "Arial";
        page.figures.append(figure);
        // The first figure record starts right after the 144 bytes of header and count.
        const QByteArray record = save(page).mid(144);
        QCOMPARE(record.size(), 70 + 5 + 5);
        QCOMPARE(record.at(0), char(3));
        // Offset 0 holds the kind (ftRoundRect is 3). Offset 1 holds the text length, and the text
        // follows at 5. With a 5-byte text and a 5-byte font name, the record is 70 + 5 + 5 = 80
        // bytes.
        QCOMPARE(i32At(record, 1), 5);
        QCOMPARE(record.mid(5, 5), QByteArray("AB\r\nC")); // CR LF kept inside the text
        QCOMPARE(record.mid(14, 5), QByteArray("Arial"));
        QCOMPARE(i32At(record, 19), figure.FontSize);
        // Offsets from here on include the 10 bytes of text and font name. With other lengths,
        // they shift by the difference.
        QCOMPARE(i32At(record, 50), figure.XBegin);
        QCOMPARE(i32At(record, 66), 12); // XCurve
        QCOMPARE(i32At(record, 70), 34); // YCurve
        QCOMPARE(i32At(record, 74), 255);
        QCOMPARE(record.at(78), char(0)); // Selected
        // Seed 2 is even, so Selected is 0. No picture was set, so the picture flag is 0 and no
        // picture block follows.
        QCOMPARE(record.at(79), char(0)); // no picture
    }

    void roundTripKeepsEveryField()
    {
        const PageDocument page = richLabelPage();
        const QByteArray bytes = save(page);
        PageDocument read;
        TemplateReadInfo info;
        QVERIFY(load(bytes, read, 96, &info));
        QCOMPARE(info.format, 7);
        QCOMPARE(info.storedDpi, 96);
        // The read reports format 7, the resolution used by save, and the last selected figure.
        QCOMPARE(info.selectedIndex, 7);
        QCOMPARE(read.figures.size(), page.figures.size());
        for (int i = 0; i < page.figures.size(); ++i)
            compareFigureFields(read.figures[i], page.figures[i]);
        QCOMPARE(read.BackgroundPicture, page.BackgroundPicture);
        QCOMPARE(read, page);
        // Saving the read page again gives identical bytes, so nothing is lost or changed on
        // either side.
        QCOMPARE(save(read), bytes);
    }

    void olderFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("storedDpi");
        QTest::addColumn<int>("readDpi");
        QTest::addColumn<QList<int>>("box");     // as read
        // Format 7 reads stored curves and rescales them. Older formats give the round rectangle
        // 30 for both curves and other figures 0, whatever the resolution.
        QTest::addColumn<int>("roundRectCurve"); // XCurve = YCurve of the round rectangle
        QTest::addColumn<int>("reportedDpi");
        // Stored at 120, read at 96: every coordinate times 0.8, halves to even.
        QTest::newRow("7 rescaled") << 7 << 120 << 96 << QList<int>{8, 2, 250, 4} << 40 << 120;
        // Format 6 rescales coordinates like format 7, but its curves stay at 30.
        QTest::newRow("6 rescaled, no curves")
            << 6 << 120 << 96 << QList<int>{8, 2, 250, 4} << 30 << 120;
        QTest::newRow("6 at the same resolution")
            << 6 << 96 << 96 << QList<int>{10, 3, 313, 5} << 30 << 96;
        // A stored resolution of 0 means no rescaling, and 0 is reported as the stored resolution.
        QTest::newRow("6 with no stored resolution")
            << 6 << 0 << 96 << QList<int>{10, 3, 313, 5} << 30 << 0;
        // Formats 4 and 5 report a stored resolution of -1 and keep their coordinates as stored.
        QTest::newRow("5 never rescaled")
            << 5 << 120 << 96 << QList<int>{10, 3, 313, 5} << 30 << -1;
        QTest::newRow("4 fixed texts, never rescaled")
            << 4 << 120 << 96 << QList<int>{10, 3, 313, 5} << 30 << -1;
    }
    void olderFormats()
    {
        QFETCH(int, format);
        QFETCH(int, storedDpi);
        QFETCH(int, readDpi);
        QFETCH(QList<int>, box);
        // 10 * 0.8 = 8; 3 * 0.8 = 2.4; 313 * 0.8 = 250.4; 5 * 0.8 = 4; -3 * 0.8 = -2.4
        TemplateBytes file(format);
        // Page type 3 is a log page, so the count 42 lands in QSOCountOnPaper. The header is
        // followed by a figure count of 3.
        file.header(3, storedDpi, 42).i32(3);
        file.figure(3, 10, 3, 313, 5, "[CALL]", true);
        file.figure(2, 10, 3, 313, 5, "", false);
        // 80 bytes of text is accepted, even by format 4. damagedLengthsAreRefused shows that 81
        // is refused.
        file.figure(1, 10, 3, 313, 5, QByteArray(80, 'z'), false);

        PageDocument page;
        TemplateReadInfo info;
        // Collects any message reported during the load. A valid older file must produce none.
        RecordingMessageSink messages;
        QVERIFY(load(file.bytes(), page, readDpi, &info));
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(info.format, format);
        QTEST(info.storedDpi, "reportedDpi");
        QCOMPARE(info.selectedIndex, 0);
        QCOMPARE(page.pageType, PageType::Log);
        QCOMPARE(page.PageFormName, QStringLiteral("Letter"));
        QCOMPARE(page.PageOrientation, quint8(1));
        QCOMPARE(page.MarginBottomMM, 8.0);
        QCOMPARE(page.QSOCountOnPaper, 42);
        QCOMPARE(page.QSOCountOnQSL, 1);
        QCOMPARE(page.GridStep, 5);
        QCOMPARE(page.figures.size(), 3);
        for (const TFigureObj& figure : page.figures) {
            QCOMPARE((QList<int>{figure.XBegin, figure.YBegin, figure.XEnd, figure.YEnd}), box);
            QCOMPARE(figure.FontName, QByteArray("Arial"));
            // Line width is not scaled by the resolution change, unlike coordinates.
            QCOMPARE(figure.LineWidth, 2); // not rescaled
            QCOMPARE(figure.FontSize, 10);
        }
        QCOMPARE(page.figures[0].Text, QByteArray("[CALL]"));
        QCOMPARE(page.figures[1].Text, QByteArray());
        QCOMPARE(page.figures[2].Text, QByteArray(80, 'z'));
        QTEST(page.figures[0].XCurve, "roundRectCurve");
        // Format 7 rescales its stored curves, so these expectations differ from the older
        // formats.
        QCOMPARE(page.figures[0].YCurve, format == 7 ? 20 : 30);
        QCOMPARE(page.figures[1].XCurve, format == 7 ? 40 : 0);
        QCOMPARE(page.figures[2].YCurve, format == 7 ? 20 : 0);
    }

    void labelFileReadsLabelBlock()
    {
        TemplateBytes file(6);
        // A format 6 label page: header, label block, then a figure count of 0.
        file.header(2, 96, 3).labelBlock().i32(0);
        PageDocument page;
        QVERIFY(load(file.bytes(), page));
        QCOMPARE(page.pageType, PageType::Labels);
        QCOMPARE(page.QSOCountOnQSL, 3);
        QCOMPARE(page.LabelLeftMarginMM, 11.0);
        QCOMPARE(page.LabelHeightMM, 35.0);
        QCOMPARE(page.LabelColumns, 3);
        QCOMPARE(page.LabelRows, 8);
    }

    void unknownPageTypeKeepsKindAndSettings()
    {
        TemplateBytes file(7);
        // Page type 9 is unknown. The file holds one figure of kind 2.
        file.header(9, 96, 17).i32(1).figure(2, 1, 2, 3, 4);
        PageDocument page;
        page.pageType = PageType::Log;
        page.PointsBetweenQSO = 0;
        page.LabelColumns = 6;
        page.figures.append(sampleFigure(TFigureType::ftLine, 0));
        QVERIFY(load(file.bytes(), page));
        QCOMPARE(page.pageType, PageType::Log);
        // The page stays a log page, and the header's count lands in QSOCountOnPaper. Fields that
        // the file does not carry, such as LabelColumns, keep their earlier values.
        QCOMPARE(page.QSOCountOnPaper, 17);
        QCOMPARE(page.LabelColumns, 6);
        QCOMPARE(page.PageFormName, QStringLiteral("Letter"));
        QCOMPARE(page.figures.size(), 1);
        QCOMPARE(page.figures[0].FType, TFigureType::ftSquare);
    }

    void unknownSignatureLeavesPageUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Everything after the 15-byte signature, so each row differs only in its signature.
        const QByteArray rest = save(PageDocument()).mid(15);
        // Versions 8 and 3 are refused, and case and spacing must match exactly. An empty file or
        // a signature cut short is refused with the same message.
        QTest::newRow("version 8") << "VELLOQUART    8" + rest;
        QTest::newRow("version 3") << "VELLOQUART    3" + rest;
        QTest::newRow("lower case") << "velloquart    7" + rest;
        QTest::newRow("three blanks") << "VELLOQUART   7" + rest;
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("signature cut short") << QByteArray("VELLOQUART    ");
    }
    void unknownSignatureLeavesPageUntouched()
    {
        QFETCH(QByteArray, bytes);
        PageDocument page = richLabelPage();
        const PageDocument before = page;
        RecordingMessageSink messages;
        TemplateReadInfo info;
        QVERIFY(!load(bytes, page, 96, &info));
        QCOMPARE(messages.texts(), QStringList{kUnknownFormat});
        QCOMPARE(messages.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(info.errorString, kUnknownFormat);
        QCOMPARE(info.format, 0);
        // The page, including its figures and pictures, is unchanged after the refused load.
        QVERIFY(page == before);
    }

    void truncatedAtEveryByteFailsCleanly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("format 7 label page with pictures") << save(richLabelPage());
        TemplateBytes format4(4);
        format4.header(3, 96, 20).i32(2).figure(3, 1, 2, 3, 4, "[CALL]").figure(1, 5, 6, 7, 8);
        QTest::newRow("format 4 log page") << format4.bytes();
        TemplateBytes format6(6);
        format6.header(2, 120, 2).labelBlock().i32(1).figure(5, 1, 2, 3, 4, "[QSO_DATE]");
        QTest::newRow("format 6 label page") << format6.bytes();
    }
    void truncatedAtEveryByteFailsCleanly()
    {
        QFETCH(QByteArray, bytes);
        PageDocument complete;
        // The whole file must load first, so each later failure comes only from the cut.
        QVERIFY(load(bytes, complete));
        RecordingMessageSink messages;
        // Tries every prefix shorter than the file, from empty up to one byte short.
        for (int length = 0; length < bytes.size(); ++length) {
            PageDocument page;
            page.figures.append(sampleFigure(TFigureType::ftSquare, 1));
            messages.clear();
            TemplateReadInfo info;
            QVERIFY2(!load(bytes.left(length), page, 96, &info),
                     qPrintable(QString::number(length)));
            // Prefixes under 15 bytes cannot hold the signature and leave the page untouched. From
            // 15 bytes on, the signature is accepted and the figures are cleared before the read
            // fails. In every case, selectedIndex ends as -1.
            QCOMPARE(messages.texts(), QStringList{length < 15 ? kUnknownFormat : kErrorLoad});
            QCOMPARE(page.figures.size(), length < 15 ? 1 : 0);
            QCOMPARE(info.selectedIndex, -1);
        }
    }

    void settingsReadBeforeAnErrorStay()
    {
        TemplateBytes file(7);
        file.header(2, 96, 3); // ends before the label block
        PageDocument page;
        page.pageType = PageType::Log;
        page.LabelColumns = 9;
        page.figures.append(sampleFigure(TFigureType::ftSquare, 1));
        RecordingMessageSink messages;
        QVERIFY(!load(file.bytes(), page));
        QCOMPARE(messages.texts(), QStringList{kErrorLoad});
        // Page type and header fields read before the cut stay on the page, while the figures are
        // gone.
        QCOMPARE(page.pageType, PageType::Labels);
        QCOMPARE(page.PageFormName, QStringLiteral("Letter"));
        QCOMPARE(page.GridStep, 5);
        QCOMPARE(page.LabelColumns, 2); // reset by the new label page, never read
        QVERIFY(page.figures.isEmpty());
    }

    void damagedLengthsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row calls the lambda for a new builder, because a builder keeps appending to its
        // bytes.
        const auto head = [] { return TemplateBytes(7).header(1, 96, 1); };
        // The count says 2, but only one figure follows.
        QTest::newRow("figure count beyond the file")
            << head().i32(2).figure(2, 0, 0, 1, 1).bytes();
        QTest::newRow("huge figure count") << head().i32(0x7FFFFFFF).bytes();
        QTest::newRow("negative figure count") << head().i32(-1).bytes();
        // Kind 2 is followed by a text length of 0x7FFFFFF0, with only 100 bytes after it.
        QTest::newRow("text longer than the file")
            << head().i32(1).u8(2).i32(0x7FFFFFF0).bytes() + QByteArray(100, 'a');
        QTest::newRow("negative text length")
            << head().i32(1).u8(2).i32(-5).bytes() + QByteArray(100, 'a');
        QByteArray hugePicture = TemplateBytes(7).header(1, 96, 1).bytes();
        // Byte 139, the header's last, flags a background picture. The 8 bytes appended after it
        // give the picture block's size in little-endian order.
        hugePicture[139] = 1;
        // This size is the largest positive 64-bit value.
        hugePicture += QByteArray::fromHex("ffffffffffffff7f") + QByteArray(100, 'B');
        QTest::newRow("huge picture size") << hugePicture;
        QByteArray negativePicture = TemplateBytes(7).header(1, 96, 1).bytes();
        negativePicture[139] = 1;
        // f6 followed by ff bytes is -10 as a little-endian 64-bit value.
        negativePicture += QByteArray::fromHex("f6ffffffffffffff") + QByteArray(100, 'B');
        QTest::newRow("negative picture size") << negativePicture;
        QByteArray notBmp = TemplateBytes(7).header(1, 96, 1).bytes();
        notBmp[139] = 1;
        // A 10-byte block holding "BM" plus 8 more bytes that are not a valid bitmap. The 4 zero
        // bytes after it can serve as the figure count.
        notBmp +=
            QByteArray::fromHex("0a00000000000000") + QByteArray("BMnonsense") + QByteArray(4, 0);
        QTest::newRow("picture block that is no BMP") << notBmp;
        TemplateBytes format4(4);
        format4.header(1, 96, 1).i32(1).u8(2).u8(81).bytes();
        // The 81 is the one-byte text length that format 4 uses. The 400 zero bytes keep the file
        // from ending first, so the length itself must cause the refusal.
        QTest::newRow("format 4 text length above 80") << format4.bytes() + QByteArray(400, '\0');
        QByteArray longFormName = TemplateBytes(7).header(1, 96, 1).i32(0).bytes();
        // Offset 19 is the form name's length byte, set to 51, which is longer than the 50-byte
        // field.
        longFormName[19] = char(51);
        QTest::newRow("form name length above 50") << longFormName;
    }
    void damagedLengthsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        PageDocument page;
        page.figures.append(sampleFigure(TFigureType::ftSquare, 1));
        RecordingMessageSink messages;
        QVERIFY(!load(bytes, page));
        QCOMPARE(messages.texts(), QStringList{kErrorLoad});
        // Even a refused file leaves the page with no figures.
        QVERIFY(page.figures.isEmpty());
    }

    // Writes valid files of every format and page type into VQ_FUZZ_SEED_DIR, the seeds of the
    // template reader's fuzz target; skipped in ordinary runs.
    void writeFuzzSeeds()
    {
        const QString dir = qEnvironmentVariable("VQ_FUZZ_SEED_DIR");
        if (dir.isEmpty())
            QSKIP("VQ_FUZZ_SEED_DIR is not set");
        const auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // For each page type, writes a rich and an empty file through save. It also writes one
        // file of each format 4 to 7 built by hand at 120 dpi.
        for (int type = 1; type <= 3; ++type) {
            PageDocument page = richLabelPage();
            page.pageType = PageType(type);
            write(QStringLiteral("rich-%1.vqt").arg(type), save(page));
            page.figures.clear();
            page.BackgroundPicture = QImage();
            write(QStringLiteral("empty-%1.vqt").arg(type), save(page));
            for (int format = 4; format <= 7; ++format) {
                TemplateBytes file(format);
                file.header(type, 120, 3);
                // Only label pages carry the label block, matching what the reader expects for
                // type 2.
                if (type == 2)
                    file.labelBlock();
                file.i32(3).figure(3, 1, 2, 3, 4, "[CALL]", true).figure(1, 5, 6, 7, 8);
                file.figure(5, 9, 10, 11, 12, "", false);
                write(QStringLiteral("format%1-%2.vqt").arg(format).arg(type), file.bytes());
            }
        }
    }

    // Pictures beyond the budget are checked from their headers: they are left out, the rest of
    // the page loads, and one message names them.
    void picturesBeyondTheBudgetAreLeftOut()
    {
        // A run-length compressed picture is small in the file. Its header gives 9000 x 9000 =
        // 81,000,000 pixels.
        const QByteArray tooLarge = vq::test::rleBmp(9000, 9000);
        TemplateBytes file(7);
        // The background picture comes first, then a figure count of 3. The second figure,
        // Figures[1], carries the second picture that is too large.
        file.header(1, 96, 1).picture(tooLarge).i32(3);
        file.figure(2, 0, 0, 10, 10, "A").picture(EncodeBmp(pictureAt(24)));
        file.figure(2, 0, 0, 10, 10, "B").picture(tooLarge);
        file.figure(1, 0, 0, 10, 10, "C");
        PageDocument page;
        TemplateReadInfo info;
        RecordingMessageSink messages;
        QVERIFY(load(file.bytes(), page, 96, &info));
        const QString why = QStringLiteral("the picture of 9000 x 9000 pixels is larger than the "
                                           "64 megapixels a picture may have");
        const QStringList leftOut = {QStringLiteral("BackgroundPicture: ") + why,
                                     QStringLiteral("Figures[1].BkgPicture: ") + why};
        // Each left-out picture is named by the field it belongs to. All of them appear in one
        // message.
        QCOMPARE(info.picturesLeftOut, leftOut);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Pictures left out of the template:\n") +
                             leftOut.join(QLatin1Char('\n'))});
        QVERIFY(page.BackgroundPicture.isNull());
        QCOMPARE(page.figures.size(), 3);
        QCOMPARE(page.figures[0].BkgPicture.size(), QSize(5, 4));
        QVERIFY(page.figures[1].BkgPicture.isNull());
        QCOMPARE(page.figures[2].Text, QByteArray("C"));
    }

    // Compressed pictures of 16,000 x 2,000 pixels take 260 KB in the file and 31 MB decoded: the
    // read stops decoding them at the template's budget, in a child limited to 1 GB.
    void templateBudgetBoundsTheDecodedPictures()
    {
        constexpr int kPictures = 20;
        // The message below gives about 31 MB per picture. Sixteen take about 496 MB, and a
        // seventeenth, Figures[16], would go past 512 MB. So 21 figures load, 16 with pictures,
        // and the last one is still "END".
        const QByteArray wide = vq::test::rleBmp(16000, 2000);
        TemplateBytes file(7);
        file.header(1, 96, 1).i32(kPictures + 1);
        for (int i = 0; i < kPictures; ++i)
            file.figure(2, 0, 0, 10, 10, QByteArray::number(i)).picture(wide);
        file.figure(1, 0, 0, 10, 10, "END");
        const QByteArray expected = "21 16 END\nFigures[16].BkgPicture: the picture of 16000 x "
                                    "2000 pixels (31 MB decoded) would take the template's "
                                    "pictures beyond 512 MB";
        // Runs the lambda in a child process under the 1 GB limit and passes only if the lambda
        // returns true.
        QVERIFY(vq::test::runLimited(
            [&] {
                PageDocument page;
                TemplateReadInfo info;
                RecordingMessageSink messages;
                if (!load(file.bytes(), page, 96, &info))
                    return false;
                int pictures = 0;
                for (const TFigureObj& figure : page.figures)
                    pictures += figure.BkgPicture.isNull() ? 0 : 1;
                const QByteArray summary =
                    QByteArray::number(page.figures.size()) + ' ' + QByteArray::number(pictures) +
                    ' ' + page.figures.last().Text + '\n' + info.picturesLeftOut.first().toUtf8();
                return summary == expected;
            },
            oneGigabyte()));
    }

    void rescalingSaturatesInsteadOfOverflowing()
    {
        TemplateBytes file(7);
        // The stored resolution of 1, read at 96, multiplies every coordinate by 96.
        file.header(1, 1, 1).i32(1).figure(2, 0x7FFFFFFF, -0x7FFFFFFF, 1000, -1000);
        PageDocument page;
        QVERIFY(load(file.bytes(), page, 96));
        // 0x7FFFFFFF * 96 and -0x7FFFFFFF * 96 are clamped to the int limits, while 1000 * 96 =
        // 96000 fits.
        QCOMPARE(page.figures[0].XBegin, 0x7FFFFFFF);
        QCOMPARE(page.figures[0].YBegin, int(0x80000000));
        QCOMPARE(page.figures[0].XEnd, 96000);
    }
};

QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
