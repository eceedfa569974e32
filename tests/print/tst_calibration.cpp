// Printer calibration: stored per output and held to its ranges; it moves and scales everything
// an output prints, the calibration page and cards alike, and nothing of another output.
#include "config/PrinterCalibration.h"
#include "config/ZkIniFile.h"
#include "print/CalibrationPage.h"
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"
#include "print/ui/CalibrationDialog.h"
#include "render/FakeCards.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

using namespace vq;
using namespace vq::test;

namespace {

// At 600 dpi one pixel is about 0.042 mm, well below the 0.1 mm tolerance.
constexpr int kRasterDpi = 600;
constexpr double kTolerance = 0.1; // mm

// Offsets of 1.5 and -0.8 mm and scales of 100.5 %, so a point p is expected at p * 1.005 +
// offset.
const PrinterCalibration kCalibration{1.5, -0.8, 100.5, 100.5};

double pixelsToMM(double pixels, int dpi)
{
    return pixels * 25.4 / dpi;
}

// The centroid of the strongest run of a dark-pixel profile: the line of a crosshair arm.
double lineCentre(const std::vector<int>& profile)
{
    const int strongest = *std::max_element(profile.begin(), profile.end());
    double sum = 0;
    double weight = 0;
    for (std::size_t i = 0; i < profile.size(); ++i)
        if (profile[i] * 2 > strongest) {
            sum += double(i) * profile[i];
            weight += profile[i];
        }
    return weight > 0 ? sum / weight : -1;
}

// The centre of the crosshair within `windowMM` of `nearMM` (millimetres from the top-left
// corner), or nullopt when there is no dark pixel there.
std::optional<QPointF> crosshairNear(const QImage& image, int dpi, QPointF nearMM,
                                     double windowMM = 4)
{
    // Converts millimetres to the nearest pixel index at dpi.
    const auto pixel = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    const QRect window = QRect(QPoint(pixel(nearMM.x() - windowMM), pixel(nearMM.y() - windowMM)),
                               QPoint(pixel(nearMM.x() + windowMM), pixel(nearMM.y() + windowMM)))
                             .intersected(image.rect());
    // The horizontal arm spreads one dark pixel over each of many columns, while the vertical arm
    // piles its pixels into a few columns. The strongest column run is therefore the vertical arm,
    // and by the same reasoning the strongest row run is the horizontal arm.
    std::vector<int> columns(std::size_t(window.width()));
    std::vector<int> rows(std::size_t(window.height()));
    bool any = false;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++columns[std::size_t(x - window.left())];
                ++rows[std::size_t(y - window.top())];
                any = true;
            }
    if (!any)
        return std::nullopt;
    // Adding 0.5 measures from the centre of the pixel rather than from its top-left edge.
    return QPointF(pixelsToMM(window.left() + lineCentre(columns) + 0.5, dpi),
                   pixelsToMM(window.top() + lineCentre(rows) + 0.5, dpi));
}

// The first page of a PDF as a grey image at kRasterDpi.
QImage rasterise(const QString& pdf)
{
    // With -singlefile, pdftoppm writes prefix.png; if it fails, the returned image is null.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess::execute(
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        {"-r", QString::number(kRasterDpi), "-gray", "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// A 140 x 90 mm QSL card of DL1ABC with a crosshair of two lines around page pixel (300, 200)
// at 96 pixels per inch.
PrintDocument crossCard(int screenDpi, const FakeCards& cards)
{
    PageDocument page;
    ResetPage(page, PageType::QslCard, PageDefaults{});
    page.PageWidthMM = 140;
    page.PageHeightMM = 90;
    // Positions scale by screenDpi / 96, so the crosshair keeps its physical place: 300 and 200
    // pixels at 96 dpi are 79.375 and 52.917 mm, the start points the card tests search from.
    const int c = 300 * screenDpi / 96;
    const int y = 200 * screenDpi / 96;
    const int arm = 20 * screenDpi / 96;
    for (const TFigureObj& line : {figureAt(TFigureType::ftLine, c - arm, y, c + arm, y),
                                   figureAt(TFigureType::ftLine, c, y - arm, c, y + arm)}) {
        TFigureObj thick = line;
        // The lines are 2 pixels wide at 96 dpi and 12 at 600 dpi, never thinner than 1 pixel.
        thick.LineWidth = std::max(1, 2 * screenDpi / 96);
        page.figures << thick;
    }
    MacroContext macros;
    macros.cards = &cards;
    return MakePrintDocument(page, false, macros, screenDpi);
}

// Builds a lookup that gives the calibration to the named output only, and a default-constructed
// calibration to every other output.
CalibrationLookup only(const QString& name, const PrinterCalibration& calibration)
{
    return [name, calibration](const QString& output) {
        return output == name ? calibration : PrinterCalibration();
    };
}

} // namespace

class TestCalibration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Tests whose names contain "Pdf" need pdftoppm to rasterise their output, and are skipped
        // without it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
            QString(QTest::currentTestFunction()).contains("Pdf"))
            QSKIP("poppler-utils are not installed");
    }

    void storedPerOutput()
    {
        TZkIniFile settings;
        writeCalibration(settings, "Office", kCalibration);
        writeCalibration(settings, kPdfCalibrationName, {0.5, 0, 100, 99});
        RecordingMessageSink sink;
        QCOMPARE(readCalibration(settings, "Office"), kCalibration);
        QCOMPARE(readCalibration(settings, kPdfCalibrationName),
                 PrinterCalibration({0.5, 0, 100, 99}));
        QVERIFY(readCalibration(settings, "Home").isNone());
        QVERIFY(readCalibration(settings, kJpegCalibrationName).isNone());
        // Each output is stored in its own section, "Calibration " plus the output name, with
        // values written as plain text.
        QCOMPARE(settings.ReadString("Calibration Office", "OffsetY"), QStringLiteral("-0.8"));
        // Reading values that lie in range must show no message.
        QCOMPARE(sink.texts(), QStringList());
    }

    // Offsets are held to -20 to 20 and scales to 90 to 110. Text that is not a finite number,
    // such as "1,5" or "inf", falls back to offset 0 and scale 100, and the message quotes the
    // section, key and text.
    void valuesOutsideTheRangesAreHeld_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<QString>("message");
        QTest::newRow("offset too far right")
            << "OffsetX"
            << "25" << 20.0 << 100.0 << "OffsetX: 25 is held to 20 (allowed: -20 to 20)";
        QTest::newRow("offset too far left")
            << "OffsetX"
            << "-20.5" << -20.0 << 100.0 << "OffsetX: -20.5 is held to -20 (allowed: -20 to 20)";
        QTest::newRow("scale too small")
            << "ScaleY"
            << "50" << 0.0 << 90.0 << "ScaleY: 50 is held to 90 (allowed: 90 to 110)";
        QTest::newRow("no number") << "ScaleY"
                                   << "1,5" << 0.0 << 100.0 << "Calibration Office,ScaleY = 1,5";
        QTest::newRow("not a finite number")
            << "OffsetX"
            << "inf" << 0.0 << 100.0 << "Calibration Office,OffsetX = inf";
    }
    void valuesOutsideTheRangesAreHeld()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(double, offsetX);
        QFETCH(double, scaleY);
        QFETCH(QString, message);
        TZkIniFile settings;
        settings.WriteString("Calibration Office", key, stored);
        RecordingMessageSink sink;
        const PrinterCalibration read = readCalibration(settings, "Office");
        QCOMPARE(read.offsetXMM, offsetX);
        QCOMPARE(read.scaleYPercent, scaleY);
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.texts().first().contains(message), qPrintable(sink.texts().first()));
        QVERIFY(sink.texts().first().startsWith("Printer calibration of Office:"));
    }

    // The dialog opens with the printer's values, holds what is typed to the ranges and stores
    // it for that printer alone on OK.
    void dialogStoresForItsPrinter()
    {
        TZkIniFile settings;
        writeCalibration(settings, "Office", {1, 2, 100, 100});
        CalibrationDialog dialog(settings, "Office");
        QCOMPARE(dialog.calibration(), PrinterCalibration({1, 2, 100, 100}));
        // 25 lies outside the offset range, and the stored value is expected to be held to 20.
        dialog.offsetXField()->setValue(25);
        dialog.offsetYField()->setValue(-0.8);
        dialog.scaleXField()->setValue(100.5);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // ScaleY was not touched in the dialog, so it keeps its 100.
        QCOMPARE(readCalibration(settings, "Office"), PrinterCalibration({20, -0.8, 100.5, 100}));
        QVERIFY(readCalibration(settings, "Home").isNone());
    }

    // Every crosshair of the calibration page is printed where it says, and with the
    // calibration at p * scale + offset.
    void calibrationPageMovesByTheCalibrationPdf()
    {
        QTemporaryDir dir;
        FakeCards cards;
        cards.add(1, {{"CALL", "DL1ABC"}});
        PrintDocument document = crossCard(96, cards);
        const QList<QPointF> crosshairs = CalibrationCrosshairs(140, 90);
        QCOMPARE(crosshairs.first(), QPointF(20, 20));
        for (const bool calibrated : {false, true}) {
            document.calibrationFor =
                only(kPdfCalibrationName, calibrated ? kCalibration : PrinterCalibration());
            const QString file = dir.filePath(calibrated ? "calibrated.pdf" : "plain.pdf");
            PdfPageSink sink(file, 140, 90);
            QVERIFY2(PrintCalibrationPage(document, sink), qPrintable(sink.errorString()));
            const QImage page = rasterise(file);
            QVERIFY(!page.isNull());
            for (const QPointF nominal : crosshairs) {
                // For example, the nominal crosshair at (20, 20) mm is expected at (21.6, 19.3) mm
                // once calibrated.
                const QPointF expected =
                    calibrated ? QPointF(nominal.x() * 1.005 + 1.5, nominal.y() * 1.005 - 0.8)
                               : nominal;
                const std::optional<QPointF> found = crosshairNear(page, kRasterDpi, expected);
                QVERIFY(found);
                const QPointF error = *found - expected;
                QVERIFY2(std::abs(error.x()) < kTolerance && std::abs(error.y()) < kTolerance,
                         qPrintable(QStringLiteral("crosshair %1/%2 at %3/%4")
                                        .arg(nominal.x())
                                        .arg(nominal.y())
                                        .arg(found->x())
                                        .arg(found->y())));
            }
        }
    }

    // A card moves likewise, on the output calibrated only: the PDF file when its calibration
    // is set, and not at all when another printer's is.
    void cardMovesOnItsOwnOutputOnlyPdf()
    {
        QTemporaryDir dir;
        FakeCards cards;
        cards.add(1, {{"CALL", "DL1ABC"}});
        PrintDocument document = crossCard(96, cards);
        std::optional<QPointF> plain;
        // The first pass calibrates only "Office", which the PDF output must ignore, so it gives
        // the uncalibrated position that the second pass is measured against.
        for (const auto& [name, lookup] :
             {std::pair{"plain", only("Office", kCalibration)},
              std::pair{"calibrated", only(kPdfCalibrationName, kCalibration)}}) {
            document.calibrationFor = lookup;
            const QString file = dir.filePath(QString(name) + ".pdf");
            PdfPageSink sink(file, 140, 90);
            QVERIFY2(PrintPages(document, {0, 0}, sink), qPrintable(sink.errorString()));
            const QImage page = rasterise(file);
            // An 8 mm window is used because the first search starts from the approximate
            // millimetre position of the crosshair.
            const std::optional<QPointF> found =
                crosshairNear(page, kRasterDpi, plain ? *plain : QPointF(79.4, 52.9), 8);
            QVERIFY(found);
            if (!plain) {
                plain = found;
                continue;
            }
            const QPointF expected(plain->x() * 1.005 + 1.5, plain->y() * 1.005 - 0.8);
            QVERIFY(std::abs(found->x() - expected.x()) < kTolerance);
            QVERIFY(std::abs(found->y() - expected.y()) < kTolerance);
        }
    }

    // JPEG pages get the JPEG calibration.
    void jpegPagesMove()
    {
        constexpr int dpi = 600;
        QTemporaryDir dir;
        FakeCards cards;
        cards.add(1, {{"CALL", "DL1ABC"}});
        PrintDocument document = crossCard(dpi, cards);
        std::optional<QPointF> plain;
        for (const bool calibrated : {false, true}) {
            document.calibrationFor =
                only(kJpegCalibrationName, calibrated ? kCalibration : PrinterCalibration());
            const QString folder = dir.filePath(calibrated ? "calibrated" : "plain");
            QVERIFY(QDir().mkpath(folder));
            QString error;
            QVERIFY2(SaveJpegPages(document, {0, 0}, folder, &error), qPrintable(error));
            const QImage page(QDir(folder).filePath("DL1ABC.jpg"));
            QVERIFY(!page.isNull());
            // The page image counts 25.412 mm to the inch of its pixels.
            const double mm = 25.412 / 25.4;
            const std::optional<QPointF> found =
                crosshairNear(page, dpi, plain ? *plain / mm : QPointF(79.4, 52.9) / mm, 8);
            QVERIFY(found);
            if (!plain) {
                plain = *found * mm;
                continue;
            }
            const QPointF expected(plain->x() * 1.005 + 1.5, plain->y() * 1.005 - 0.8);
            QVERIFY(std::abs(found->x() * mm - expected.x()) < kTolerance);
            QVERIFY(std::abs(found->y() * mm - expected.y()) < kTolerance);
        }
    }
};

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
