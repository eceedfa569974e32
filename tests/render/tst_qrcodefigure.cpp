// QR code figures drawn by the renderer: the code of the card's expanded text in the box, the
// text itself not drawn, round rects untouched, and a content too long for any code marked
// on screen but failing a print job with the card's call.
#include "render/CanvasTarget.h"
#include "render/FigureRenderer.h"
#include "render/QrCodeDrawing.h"
#include "support/FigureBuilder.h"
#include "support/QrDecode.h"

#include "FakeCards.h"

#include <QPainter>
#include <QTest>

using namespace vq;
using vq::test::FakeCards;

namespace {

// qRgb sets full alpha, which matches what pixel() returns for a Format_RGB32 image.
const QRgb kWhite = qRgb(255, 255, 255);

TFigureObj codeFigure(TFigureType type, const QByteArray& text)
{
    TFigureObj f = test::figureAt(type, 20, 20, 220, 220);
    f.Text = text;
    f.FontName = "DejaVu Sans";
    f.FontSize = 10;
    f.LineWidth = 1;
    f.FillTransparent = -1;
    f.BrushColor = 0xFFFFFF;
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = true;
    return f;
}

struct Rendered
{
    QImage image;
    QStringList failures;
};

// Draws one figure of QSO 0 into a white 240×240 image. printing sets failOnUndrawable, and any
// error reported is collected in failures instead of being shown.
Rendered render(const TFigureObj& figure, bool printing, PageType pageType = PageType::QslCard)
{
    // Built once and shared by all calls; QSL_RCVD "Y\nN\nY" gives TNX, PSE, TNX.
    static FakeCards cards = [] {
        FakeCards c;
        c.add(3, {{"CALL", "UA3ABC"},
                  {"QSO_DATE", "09 Nov 2011\n10 Nov 2011\n11 Nov 2011"},
                  {"BAND", "20M\n40M\n2M"},
                  {"QSL_RCVD", "Y\nN\nY"}});
        return c;
    }();
    Rendered rendered;
    RenderContext context;
    context.macros.cards = &cards;
    context.failOnUndrawable = printing;
    context.pageType = pageType;
    context.reportError = [&rendered](const QString& text) { rendered.failures << text; };
    DrawParams params;
    params.QSOIndex = 0;
    rendered.image = QImage(240, 240, QImage::Format_RGB32);
    rendered.image.fill(Qt::white);
    QPainter painter(&rendered.image);
    PainterTarget target(painter);
    GdiCanvas canvas(target, context.fontDpi);
    DrawFigures(canvas, {figure}, params, context);
    return rendered;
}

// Counts exact colour matches, so anti-aliased pixels are not counted.
int count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

class TestQrCodeFigure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheCardsCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pageType");
        QTest::newRow("Square") << int(TFigureType::ftSquare) << int(PageType::QslCard);
        QTest::newRow("Label") << int(TFigureType::ftLabel) << int(PageType::Labels);
        QTest::newRow("Group Field of a log row")
            << int(TFigureType::ftField) << int(PageType::Log);
    }

    void drawsTheCardsCode()
    {
        QFETCH(int, kind);
        QFETCH(int, pageType);
        // The expected decode shows "\r\n" turned into "\n", one line for each of the three QSOs
        // from [EACH_QSO], dotted DDMMYY dates, lower-case bands, and the "[QRCODE]" marker left
        // out.
        const Rendered rendered =
            render(codeFigure(TFigureType(kind), "[QRCODE]\r\nTo: [CALL]\r\n[EACH_QSO]"
                                                 "[QSO_DATE_DDMMYY] [BAND_LOWER] [QSL]"),
                   false, PageType(pageType));
        QVERIFY(rendered.failures.isEmpty());
        // Modules only: every pixel inside the box is pure black or white.
        const QImage inside = rendered.image.copy(22, 22, 197, 197);
        // If no pixel inside the border has another colour, the box holds modules and no text or
        // anti-aliasing.
        QCOMPARE(count(inside, qRgb(0, 0, 0)) + count(inside, kWhite), 197 * 197);
        // The pixel check above still runs when zbarimg is missing.
        if (!test::haveZbar())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QCOMPARE(test::decodeQrCode(rendered.image),
                 QByteArray("To: UA3ABC\n09.11.11 20m TNX\n10.11.11 40m PSE\n11.11.11 2m TNX"));
    }

    void otherKindsDrawTheText()
    {
        const TFigureObj round = codeFigure(TFigureType::ftRoundRect, "[QRCODE]x");
        // Only squares and fields, with "[QRCODE]" or "[QRCODE:H]", count as code figures; round
        // rects and lines do not.
        QVERIFY(!IsQrCodeFigure(round));
        QVERIFY(!IsQrCodeFigure(codeFigure(TFigureType::ftLine, "[QRCODE]x")));
        QVERIFY(IsQrCodeFigure(codeFigure(TFigureType::ftField, "[QRCODE]x")));
        QVERIFY(IsQrCodeFigure(codeFigure(TFigureType::ftSquare, "[QRCODE:H]")));
        // The round rect shows its text in a line at the top, no field of modules.
        const QImage image = render(round, false).image;
        QVERIFY(count(image.copy(40, 120, 160, 80), qRgb(0, 0, 0)) == 0);
    }

    void tooLongIsMarkedOnScreenAndFailsAPrintJob()
    {
        const TFigureObj figure =
            codeFigure(TFigureType::ftSquare, "[QRCODE:H]\n" + QByteArray(1300, 'x'));
        const Rendered screen = render(figure, false);
        QVERIFY(screen.failures.isEmpty());
        // On screen the overflow is drawn as a red frame and reports no failure.
        QVERIFY(count(screen.image, qRgb(255, 0, 0)) > 4 * 190); // the red frame
        const Rendered printed = render(figure, true);
        // A print job instead reports one error, naming the call of the card being drawn.
        QCOMPARE(printed.failures,
                 QStringList{QStringLiteral("ClassName = vq::QrTextTooLong\r\nQR text too long on "
                                            "the card of UA3ABC")});
    }
};

// This test paints text with QPainter, which needs the GUI application that QTEST_MAIN creates.
QTEST_MAIN(TestQrCodeFigure)
#include "tst_qrcodefigure.moc"
