// Lengths on the page: millimetres, page pixels, screen pixels at the page scale, printer dots.
#pragma once

#include "model/PageDocument.h"
#include "utils/ScreenResolution.h"

#include <QPoint>

namespace vq {

class PrinterInformation;

// Millimetres spanned by `ScreenDpiWidth` page pixels (deliberately not 25.4: rulers, status bar
// and page settings all agree on it).
inline constexpr long double kMMPerInch = 25.412L;

// Printer figures used when no printer answers.
inline constexpr qint32 kFallbackPrinterDpi = 360;
inline constexpr qint32 kFallbackPrinterPageWidth = 3060;
inline constexpr qint32 kFallbackPrinterPageHeight = 3960;

// A rectangle by its four edges, right and bottom exclusive as on a canvas.
struct EdgeRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

// The designer's geometry state and conversions. Every integer result is rounded halves to
// even. It is a plain value: set the resolution and scale, then call UpdatePageSetup and
// SetPaintRect with the page whenever the page settings change.
struct PageGeometry
{
    qint32 PageScale = 1; // 1 to 3
    qint32 ScreenDpiWidth = kHeadlessDpi;
    qint32 ScreenDpiHeight = kHeadlessDpi;

    // Screen pixels at the current scale.
    qint32 PageWidthPixels = 0;
    qint32 PageHeightPixels = 0;
    qint32 MarginLeftPixels = 0;
    qint32 MarginTopPixels = 0;
    qint32 MarginRightPixels = 0;
    qint32 MarginBottomPixels = 0;
    EdgeRect paintRect; // printable area, or the first label of a label sheet

    // Printer dots.
    qint32 PrinterDpiWidth = kFallbackPrinterDpi;
    qint32 PrinterDpiHeight = kFallbackPrinterDpi;
    qint32 PrinterPageWidth = kFallbackPrinterPageWidth;
    qint32 PrinterPageHeight = kFallbackPrinterPageHeight;
    qint32 PrinterOffsetLeft = 0;
    qint32 PrinterOffsetTop = 0;
    qint32 PrinterOffsetRight = 0;
    qint32 PrinterOffsetBottom = 0;

    // Printer dots per page pixel and the unprintable border in page pixels.
    long double FrScrToPrnX = 0;
    long double FrScrToPrnY = 0;
    qint32 LeftScreenOffset = 0;
    qint32 TopScreenOffset = 0;
    qint32 RightScreenOffset = 0;
    qint32 BottomScreenOffset = 0;

    friend bool operator==(const PageGeometry&, const PageGeometry&) = default;

    // Millimetres to screen pixels at the current scale.
    qint32 FromMMToPixelsXScale(double mm) const;
    qint32 FromMMToPixelsYScale(double mm) const;
    // Millimetres to page pixels.
    qint32 FromMMToPixelsX(double mm) const;
    qint32 FromMMToPixelsY(double mm) const;
    // Screen pixels at the current scale to millimetres.
    double FromPixelsXToMM(qint32 pixel) const;
    double FromPixelsYToMM(qint32 pixel) const;
    // A point of the paint box (screen pixels) to page pixels.
    QPoint MouseToPagePixels(QPoint mouse) const;

    // The paint box (the whole paper at the current scale) in page pixels.
    qint32 RealPrintPageWidth() const;
    qint32 RealPrintPageHeight() const;

    // Paper size and margins in screen pixels from the page settings.
    void UpdatePageSetup(const PageDocument& page);
    // The paint rectangle for the page's kind; needs UpdatePageSetup first.
    void SetPaintRect(const PageDocument& page);

    // Reads the printer figures from `printer` (nullptr: no printer); when it cannot answer they
    // become 360 by 360 dots per inch and 3060 by 3960 dots of paper with no unprintable border.
    void ReadPrinterCaps(const PrinterInformation* printer);
    // Printer dots per page pixel and the unprintable border in page pixels.
    void KoefFromScreenToPrinter();

private:
    qint32 mPrintableWidth = kFallbackPrinterPageWidth;
    qint32 mPrintableHeight = kFallbackPrinterPageHeight;
};

} // namespace vq
