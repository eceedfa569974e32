// Conversions between millimetres, page pixels, screen pixels and printer dots.
#include "model/PageGeometry.h"

#include "model/PrinterInformation.h"
#include "utils/Rounding.h"

namespace vq {

qint32 PageGeometry::FromMMToPixelsXScale(double mm) const
{
    // Scaled conversion: with 96 dpi, 210 mm and scale 2, 96 * 210 / 25.412 is 793.33, times 2 is
    // 1586.65, rounded to 1587.
    return roundHalfEven(ScreenDpiWidth * static_cast<long double>(mm) / kMMPerInch * PageScale);
}

qint32 PageGeometry::FromMMToPixelsYScale(double mm) const
{
    return roundHalfEven(ScreenDpiHeight * static_cast<long double>(mm) / kMMPerInch * PageScale);
}

qint32 PageGeometry::FromMMToPixelsX(double mm) const
{
    // Same as the scaled form without PageScale, so it gives page pixels: 210 mm at 96 dpi is 793.
    return roundHalfEven(ScreenDpiWidth * static_cast<long double>(mm) / kMMPerInch);
}

qint32 PageGeometry::FromMMToPixelsY(double mm) const
{
    return roundHalfEven(ScreenDpiHeight * static_cast<long double>(mm) / kMMPerInch);
}

double PageGeometry::FromPixelsXToMM(qint32 pixel) const
{
    return static_cast<double>(pixel * kMMPerInch / ScreenDpiWidth / PageScale);
}

double PageGeometry::FromPixelsYToMM(qint32 pixel) const
{
    return static_cast<double>(pixel * kMMPerInch / ScreenDpiHeight / PageScale);
}

QPoint PageGeometry::MouseToPagePixels(QPoint mouse) const
{
    // Divides by the scale with halves to even: at scale 2, 15 becomes 8 (7.5) and 5 becomes 2
    // (2.5).
    return QPoint(roundHalfEven(static_cast<long double>(mouse.x()) / PageScale),
                  roundHalfEven(static_cast<long double>(mouse.y()) / PageScale));
}

qint32 PageGeometry::RealPrintPageWidth() const
{
    // The scaled paper width back in page pixels: 1587 at scale 2 gives 793.5, rounded to 794.
    return roundHalfEven(static_cast<long double>(PageWidthPixels) / PageScale);
}

qint32 PageGeometry::RealPrintPageHeight() const
{
    return roundHalfEven(static_cast<long double>(PageHeightPixels) / PageScale);
}

void PageGeometry::UpdatePageSetup(const PageDocument& page)
{
    PageWidthPixels = FromMMToPixelsXScale(page.PageWidthMM);
    PageHeightPixels = FromMMToPixelsYScale(page.PageHeightMM);
    MarginLeftPixels = FromMMToPixelsXScale(page.MarginLeftMM);
    MarginTopPixels = FromMMToPixelsYScale(page.MarginTopMM);
    MarginRightPixels = FromMMToPixelsXScale(page.MarginRightMM);
    MarginBottomPixels = FromMMToPixelsYScale(page.MarginBottomMM);
}

void PageGeometry::SetPaintRect(const PageDocument& page)
{
    // A label sheet paints its first label, measured from the label margins in scaled pixels; the
    // page margins play no part.
    if (page.pageType == PageType::Labels) {
        paintRect.left = FromMMToPixelsXScale(page.LabelLeftMarginMM);
        paintRect.top = FromMMToPixelsYScale(page.LabelTopMarginMM);
        paintRect.right = paintRect.left + FromMMToPixelsXScale(page.LabelWidthMM);
        paintRect.bottom = paintRect.top + FromMMToPixelsYScale(page.LabelHeightMM);
        return;
    }
    // Other kinds paint the paper minus the margins, so UpdatePageSetup must have run for this
    // page.
    paintRect = {MarginLeftPixels, MarginTopPixels, PageWidthPixels - MarginRightPixels,
                 PageHeightPixels - MarginBottomPixels};
}

void PageGeometry::ReadPrinterCaps(const PrinterInformation* printer)
{
    // A missing answer, or a nonpositive resolution or paper size, falls back to the whole paper
    // printable with no border; the printable sizes are not checked.
    const std::optional<PrinterCaps> caps = printer ? printer->capabilities() : std::nullopt;
    if (!caps || caps->dpiX <= 0 || caps->dpiY <= 0 || caps->pageWidth <= 0 ||
        caps->pageHeight <= 0) {
        PrinterDpiWidth = PrinterDpiHeight = kFallbackPrinterDpi;
        PrinterPageWidth = mPrintableWidth = kFallbackPrinterPageWidth;
        PrinterPageHeight = mPrintableHeight = kFallbackPrinterPageHeight;
        PrinterOffsetLeft = PrinterOffsetTop = PrinterOffsetRight = PrinterOffsetBottom = 0;
        return;
    }
    PrinterDpiWidth = caps->dpiX;
    PrinterDpiHeight = caps->dpiY;
    PrinterPageWidth = caps->pageWidth;
    PrinterPageHeight = caps->pageHeight;
    mPrintableWidth = caps->printableWidth;
    mPrintableHeight = caps->printableHeight;
    PrinterOffsetLeft = caps->offsetLeft;
    PrinterOffsetTop = caps->offsetTop;
    // The right and bottom borders are what the paper leaves after the left offset and the
    // printable width: 3060 dots of paper, 60 left and 2940 printable leave 60.
    PrinterOffsetRight = PrinterPageWidth - PrinterOffsetLeft - mPrintableWidth;
    PrinterOffsetBottom = PrinterPageHeight - PrinterOffsetTop - mPrintableHeight;
}

void PageGeometry::KoefFromScreenToPrinter()
{
    // Dots of paper over the paper's width in page pixels (scaled width over scale): 3060 dots
    // over 793.5 is about 3.856 dots per page pixel.
    FrScrToPrnX =
        static_cast<long double>(mPrintableWidth + PrinterOffsetLeft + PrinterOffsetRight) /
        (static_cast<long double>(PageWidthPixels) / PageScale);
    FrScrToPrnY =
        static_cast<long double>(mPrintableHeight + PrinterOffsetTop + PrinterOffsetBottom) /
        (static_cast<long double>(PageHeightPixels) / PageScale);
    // Borders in dots become page pixels: 60 dots / 3.856 is 15.56, rounded to 16.
    LeftScreenOffset = roundHalfEven(PrinterOffsetLeft / FrScrToPrnX);
    TopScreenOffset = roundHalfEven(PrinterOffsetTop / FrScrToPrnY);
    RightScreenOffset = roundHalfEven(PrinterOffsetRight / FrScrToPrnX);
    BottomScreenOffset = roundHalfEven(PrinterOffsetBottom / FrScrToPrnY);
}

} // namespace vq
