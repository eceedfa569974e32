// Templates as JSON: the keys, the round trip through JSON and files, and refused values.
#include "MetafileBytes.h"
#include "TemplateBytes.h"

#include "model/BmpFile.h"
#include "model/TemplateJson.h"
#include "support/LimitedChild.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/AddressSanitizer.h"
#include "utils/CodePage.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// Serialises the page with SaveToStream into an in-memory buffer at the given screen resolution,
// so tests compare template files as byte arrays without touching the disk.
QByteArray save(const PageDocument& page, int dpi = 96)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer, page, dpi);
    return buffer.data();
}

// Loads the bytes back as a page and turns the page and its read info into JSON; the read info is
// how Format and ScreenDpiWidth reach the dump. A failed load gives an empty object, so a broken
// read shows up as missing keys in the comparisons rather than as a crash.
QJsonObject dumpBytes(const QByteArray& bytes, int dpi = 96)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    PageDocument page;
    TemplateReadInfo info;
    if (!LoadFromStream(buffer, page, dpi, PageDefaults(), &info))
        return QJsonObject();
    return TemplateToJson(page, info);
}

// Builds a label page full of awkward values: a non-ASCII form name, a margin with more digits
// than usual, an indexed background picture, a label text with a code-page byte, CR LF and a
// macro, a negative position, a selected figure and a figure background picture, followed by a
// default figure.
PageDocument labelPageWithPictures()
{
    PageDocument page;
    page.pageType = PageType::Labels;
    page.PageFormName = QString::fromUtf8("Bögen");
    page.MarginTopMM = 12.345678901234;
    page.LabelColumns = 4;
    QImage background(3, 2, QImage::Format_Indexed8);
    background.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    // Every pixel gets colour index 2, the blue entry of the three-colour table.
    background.fill(2);
    // The dump is later expected to report BitCount 4 for this picture, not the 8 bits of the
    // indexed format.
    background.setText(QStringLiteral("BitCount"), QStringLiteral("4"));
    // The picture goes through EncodeBmp and DecodeBmp, so the page holds it as a BMP read would
    // give it.
    page.BackgroundPicture = DecodeBmp(EncodeBmp(background));
    TFigureObj text;
    text.FType = TFigureType::ftLabel;
    // Byte C4 is decoded through the windows-1252 code page set in initTestCase, and the round
    // trip expects it in the JSON as Ä.
    text.Text = "73 de \xC4\r\n[CALL]";
    text.FontName = "Arial";
    text.FontColor = 0x00FFEEDD;
    text.XBegin = -3;
    text.Selected = true;
    text.BkgPicture = QImage(2, 2, QImage::Format_RGB32);
    text.BkgPicture.fill(qRgb(1, 2, 3));
    page.figures = {text, TFigureObj()};
    return page;
}

} // namespace

class TestTemplateJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test reads figure texts through this code page, so it must be set before any of them
    // runs.
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1252"))); }

    // One row for each page type from 1 to 3: the key the QSO count is expected under, and whether
    // the eight label layout keys appear.
    void keysOfTheDump_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("qsoKey");
        QTest::addColumn<bool>("labelKeys");
        QTest::newRow("QSL card") << 1 << "QSOCountOnQSL" << false;
        QTest::newRow("label sheet") << 2 << "QSOCountOnQSL" << true;
        QTest::newRow("log page") << 3 << "QSOCountOnPaper" << false;
    }
    void keysOfTheDump()
    {
        QFETCH(int, pageType);
        QFETCH(QString, qsoKey);
        QFETCH(bool, labelKeys);
        PageDocument page;
        page.pageType = PageType(pageType);
        page.QSOCountOnPaper = 44;
        // The two counts are made to differ (44 on paper against 5 or 1 on the card) so that the
        // checked value shows which field the dump took for each page type.
        page.QSOCountOnQSL = pageType == 3 ? 1 : 5;
        page.figures.append(TFigureObj());
        // Saving and dumping at 120 dpi, not the default 96, lets ScreenDpiWidth show that the
        // resolution stored in the file is the one reported.
        const QJsonObject json = dumpBytes(save(page, 120), 120);
        QStringList expected{
            "Format",           "PageType",       "PageFormName",   "PageOrientation",
            "PageWidthMM",      "PageHeightMM",   "MarginLeftMM",   "MarginTopMM",
            "MarginRightMM",    "MarginBottomMM", "ScreenDpiWidth", qsoKey,
            "PointsBetweenQSO", "GridStep",       "GridUnit",       "BackgroundPicture",
            "Figures"};
        if (labelKeys)
            expected << "LabelLeftMarginMM"
                     << "LabelTopMarginMM"
                     << "LabelHorzStepMM"
                     << "LabelVertStepMM"
                     << "LabelWidthMM"
                     << "LabelHeightMM"
                     << "LabelColumns"
                     << "LabelRows";
        // QJsonObject returns its keys in sorted order, so the expected list is sorted to allow an
        // exact comparison.
        expected.sort();
        QCOMPARE(json.keys(), expected);
        QCOMPARE(json["Format"].toInt(), 7);
        QCOMPARE(json["ScreenDpiWidth"].toInt(), 120);
        QCOMPARE(json[qsoKey].toInt(), pageType == 3 ? 44 : 5);
        const QStringList figureKeys = json["Figures"].toArray()[0].toObject().keys();
        // Each figure has exactly 25 keys, so adding or dropping any figure field changes this
        // count.
        QCOMPARE(figureKeys.size(), 25);
        QVERIFY(figureKeys.contains("BkgPicture"));
        QVERIFY(figureKeys.contains("FillTransparent"));
    }

    // A format 5 file carries no resolution: the dump reports -1 for ScreenDpiWidth, not the 96
    // dpi the read was given.
    void olderFormatReportsNoResolution()
    {
        test::TemplateBytes file(5);
        file.header(1, 120, 2).i32(0);
        const QJsonObject json = dumpBytes(file.bytes());
        QCOMPARE(json["Format"].toInt(), 5);
        QCOMPARE(json["ScreenDpiWidth"].toInt(), -1);
    }

    void jsonRoundTripGivesTheSameFileAndJson()
    {
        const QByteArray bytes = save(labelPageWithPictures());
        const QJsonObject json = dumpBytes(bytes);
        const QJsonObject picture = json["BackgroundPicture"].toObject();
        QCOMPARE(picture["BitCount"].toInt(), 4);
        QCOMPARE(picture["Width"].toInt(), 3);
        const QJsonObject figure = json["Figures"].toArray()[0].toObject();
        QCOMPARE(figure["Text"].toString(), QString::fromUtf8("73 de Ä\r\n[CALL]"));
        QCOMPARE(figure["Selected"].toBool(), true);
        QCOMPARE(figure["FontColor"].toDouble(), double(0x00FFEEDD));
        // The RGB32 figure background is reported as a 24-bit picture.
        QCOMPARE(figure["BkgPicture"].toObject()["BitCount"].toInt(), 24);

        // Through the JSON text, as the command-line tool does.
        const QJsonObject reparsed = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
        PageDocument built;
        QString error;
        QVERIFY2(TemplateFromJson(reparsed, built, &error), qPrintable(error));
        // The page built from JSON must save to the very same bytes, and dumping those bytes must
        // give back the same JSON.
        QCOMPARE(save(built), bytes);
        QCOMPARE(dumpBytes(save(built)), json);
    }

    // The dump writes pictures one at a time into the same text the whole document gives.
    void writtenJsonIsTheDocument()
    {
        PageDocument page = labelPageWithPictures();
        page.figures[0].Text = "\x01 \x7f \x98 \xff"; // controls and bytes a code page lacks
        TemplateReadInfo info;
        // The format is set by hand because this info does not come from reading a file.
        info.format = 7;
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        // WriteTemplateJson must give byte for byte what the indented text of the whole
        // TemplateToJson object gives, including for the control and code-page bytes in the text.
        QVERIFY(WriteTemplateJson(written, page, info));
        QCOMPARE(written.data(),
                 QJsonDocument(TemplateToJson(page, info)).toJson(QJsonDocument::Indented));
    }

    // Only PageType is given; every other field must equal the matching field of a
    // default-constructed page.
    void missingKeysTakeNewPageDefaults()
    {
        PageDocument page;
        QString error;
        QVERIFY(TemplateFromJson(QJsonObject{{"PageType", 3}}, page, &error));
        PageDocument expected;
        expected.pageType = PageType::Log;
        QVERIFY(page == expected);
    }

    // Each row is a JSON text that TemplateFromJson must refuse, together with its exact error;
    // errors about figure keys are prefixed with Figures[index].
    void refusedValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("page type out of range")
            << QByteArray(R"({"PageType": 4})") << "\"PageType\" must be an integer from 1 to 3";
        QTest::newRow("fractional integer") << QByteArray(R"({"GridStep": 2.5})")
                                            << "\"GridStep\" must be an integer from "
                                               "-2147483648 to 2147483647";
        QTest::newRow("text where a number belongs")
            << QByteArray(R"({"PageWidthMM": "210"})") << "\"PageWidthMM\" must be a number";
        QTest::newRow("form name too long")
            << QByteArray(R"({"PageFormName": ")" + QByteArray(51, 'x') + R"("})")
            << "\"PageFormName\" must be at most 50 characters";
        QTest::newRow("figure kind beyond a byte") << QByteArray(R"({"Figures": [{"FType": 256}]})")
                                                   << "Figures[0].\"FType\" must be an integer "
                                                      "from 0 to 255";
        QTest::newRow("figure that is no object")
            << QByteArray(R"({"Figures": [1]})") << "Figures[0] must be an object";
        QTest::newRow("flag as number") << QByteArray(R"({"Figures": [{}, {"Selected": 1}]})")
                                        << "Figures[1].\"Selected\" must be true or false";
        QTest::newRow("picture that is no BMP")
            << QByteArray(R"({"BackgroundPicture": {"Bmp": "aGVsbG8="}})")
            << "\"BackgroundPicture\" must be a picture whose \"Bmp\" is a BMP file image in "
               "base64: not a BMP file";
        QTest::newRow("picture without its BMP")
            << QByteArray(R"({"Figures": [{"BkgPicture": {"Width": 1}}]})")
            << "Figures[0].\"BkgPicture\" must be a picture whose \"Bmp\" is a BMP file image in "
               "base64: no \"Bmp\" text";
        // 9000 x 9000 is 81,000,000 pixels, above the 64 megapixel limit named in the message.
        QTest::newRow("picture beyond 64 megapixels")
            << "{\"BackgroundPicture\": {\"Bmp\": \"" + test::rleBmp(9000, 9000).toBase64() + "\"}}"
            << "\"BackgroundPicture\": the picture of 9000 x 9000 pixels is larger than the 64 "
               "megapixels a picture may have";
    }
    void refusedValues()
    {
        QFETCH(QByteArray, json);
        PageDocument page;
        // 77 is a marker value: a refused object must leave the page exactly as it was, with no
        // key assigned part way through.
        page.LabelRows = 77;
        QString error;
        QVERIFY(!TemplateFromJson(QJsonDocument::fromJson(json).object(), page, &error));
        QTEST(error, "error");
        QCOMPARE(page.LabelRows, 77); // nothing taken from a refused object
    }

    // A page whose pictures a later read would not all decode is not built; the pictures up to
    // the budget are decoded on the way, in a child limited to 1 GB.
    void picturesBeyondTheTemplateBudgetAreRefused()
    {
        // Each picture is 16000 x 2000 = 32,000,000 pixels, given as 31 MB decoded. Sixteen take
        // 496 MB and still fit the 512 MB budget, and the seventeenth would make 527 MB, which is
        // why the error names Figures[16].
        const QString wide = QString::fromLatin1(test::rleBmp(16000, 2000).toBase64());
        QJsonArray figures;
        for (int i = 0; i < 17; ++i)
            figures.append(QJsonObject{{"FType", 2}, {"BkgPicture", QJsonObject{{"Bmp", wide}}}});
        const QJsonObject json{{"Figures", figures}};
        const QString expected = QStringLiteral(
            "Figures[16].\"BkgPicture\": the picture of 16000 x 2000 pixels (31 MB decoded) would "
            "take the template's pictures beyond 512 MB");
        test::ChildLimits limits;
        // The address space is capped at 1 GB (1 << 30 bytes) unless AddressSanitizer is built in,
        // because its shadow memory reserves far more virtual address space than that.
        limits.addressSpace = kAddressSanitizer ? RLIM_INFINITY : rlim_t(1) << 30;
        QVERIFY(test::runLimited(
            [&] {
                PageDocument page;
                QString error;
                return !TemplateFromJson(json, page, &error) && error == expected;
            },
            limits));
    }

    void commandLineRoundTrip()
    {
        // The command-line test is skipped when velloquart-cli is not present next to the test.
        const QString cli = test::runtimePath(QStringLiteral("velloquart-cli"));
        if (!QFile::exists(cli))
            QSKIP("velloquart-cli is not built");
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("original.vqt"));
        QFile file(original);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(save(labelPageWithPictures(), 120));
        file.close();

        // Starts the tool, waits up to 60 s, optionally captures its standard output and returns
        // its exit code.
        const auto run = [&cli](const QStringList& args, QByteArray* out = nullptr) {
            QProcess process;
            process.start(cli, args);
            process.waitForFinished(60000);
            if (out)
                *out = process.readAllStandardOutput();
            return process.exitCode();
        };
        QByteArray dumped;
        // Dump, write the JSON to a file, build a new template from it and dump that again; the
        // second dump must match the first byte for byte.
        QCOMPARE(run({"template", "dump", original, "--dpi", "120"}, &dumped), 0);
        const QString json = dir.filePath(QStringLiteral("page.json"));
        QFile jsonFile(json);
        QVERIFY(jsonFile.open(QIODevice::WriteOnly));
        jsonFile.write(dumped);
        jsonFile.close();
        const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.vqt"));
        QCOMPARE(run({"template", "build", json, rebuilt, "--dpi", "120"}), 0);
        QByteArray again;
        QCOMPARE(run({"template", "dump", rebuilt, "--dpi", "120"}, &again), 0);
        QCOMPARE(again, dumped);

        // Exit code 1 is expected for input of the wrong kind, and 2 for usage errors such as a
        // missing file or a dpi that is not a number.
        QCOMPARE(run({"template", "dump", json}), 1);               // not a template
        QCOMPARE(run({"template", "build", original, rebuilt}), 1); // not JSON
        QCOMPARE(run({"template", "dump"}), 2);
        QCOMPARE(run({"template", "dump", original, "--dpi", "x"}), 2);
    }
};

QTEST_GUILESS_MAIN(TestTemplateJson)
#include "tst_templatejson.moc"
