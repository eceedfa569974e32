/*
 * Turns the zoom list's choice, the zoom in use and the scroll box's client area into a zoom,
 * panel sizes and panel positions, and produces the page and zoom labels and the page buttons'
 * states. LayoutPreview is the main path: it clamps the index, asks ZoomForIndex for the zoom,
 * then sizes the panels and the container and centres the panels in it. The other functions are
 * independent pure calculations that the preview window calls as it needs them.
 */
#include "PreviewLayout.h"

#include "utils/Rounding.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// Zooms of the fixed entries, from "25%" (index 3) on.
constexpr double kFixedZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// Centimetres per inch as the page geometry counts them.
constexpr double kCMPerInch = 2.5412;

// Rejects NaN, infinities, zero and negatives; a client no larger than the gap gives zero or a
// negative zoom here.
bool usable(double zoom)
{
    return std::isfinite(zoom) && zoom > 0;
}

} // namespace

const QStringList& PreviewZoomTexts()
{
    static const QStringList texts = {
        QStringLiteral("Fit To Page"), QStringLiteral("Fit To Width"), QStringLiteral("Custom"),
        QStringLiteral("25%"),         QStringLiteral("50%"),          QStringLiteral("75%"),
        QStringLiteral("100%"),        QStringLiteral("125%"),         QStringLiteral("150%"),
        QStringLiteral("200%"),        QStringLiteral("300%"),         QStringLiteral("400%")};
    return texts;
}

double ZoomForIndex(int zoomIndex, double current, QSize client, QSize page)
{
    double zoom = current;
    // Example: a client 820 high and a page 1600 high give (820 - 20) / 1600 = 0.5. A zero page
    // side skips its branch and keeps `current`; Custom (2) matches no branch and also keeps it. A
    // fixed entry maps to element zoomIndex - 3, so index 6 gives 1.0.
    if (zoomIndex == kZoomFitToPage && page.height() > 0)
        zoom = double(client.height() - kPreviewPanelGap) / page.height();
    else if (zoomIndex == kZoomFitToWidth && page.width() > 0)
        zoom = double(client.width() - kPreviewPanelGap) / page.width();
    else if (zoomIndex > kZoomCustom && zoomIndex <= kZoomLast)
        zoom = kFixedZooms[zoomIndex - kZoomCustom - 1];
    return usable(zoom) ? zoom : current;
}

PreviewLayout LayoutPreview(const PreviewLayoutInput& input)
{
    PreviewLayout layout;
    // An index outside 0..kZoomLast, including -1 for nothing chosen, is taken as 100%.
    layout.zoomIndex =
        input.zoomIndex < 0 || input.zoomIndex > kZoomLast ? kZoom100 : input.zoomIndex;
    // An unusable incoming zoom becomes 1.0 before it serves as the fallback, so the zoom that
    // comes back is always finite and positive.
    layout.zoom = ZoomForIndex(layout.zoomIndex, usable(input.zoom) ? input.zoom : 1.0,
                               input.client, input.page);
    layout.twoPages = input.twoPages && layout.zoomIndex == kZoomFitToPage;
    // Rounded half to even in long double: a 210-pixel-wide page at zoom 0.25 gives 52.5, which
    // rounds to 52.
    layout.panel =
        QSize(roundHalfEven(input.page.width() * static_cast<long double>(layout.zoom)),
              roundHalfEven(input.page.height() * static_cast<long double>(layout.zoom)));

    const int panels = layout.twoPages ? 2 : 1;
    // `across` counts a gap after each panel, so two 400-wide panels need 2 * 420 = 840 pixels.
    const int across = panels * (layout.panel.width() + kPreviewPanelGap);
    const int clientWidth = input.client.width() - 1;
    const int clientHeight = input.client.height() - 1;
    // When the panels fit, the container is one pixel narrower than the client; otherwise it
    // widens to `across` so the scroll box can scroll. Its height is never below one panel plus a
    // gap.
    layout.container = QSize(across < input.client.width() ? clientWidth : across,
                             std::max(layout.panel.height() + kPreviewPanelGap, clientHeight));

    const int half = kPreviewPanelGap / 2;
    // The panel is centred vertically only when the container has room beyond panel plus gap;
    // otherwise it sits half a gap from the top. Example: container 799, panel 400 gives 399 - 200
    // = 199.
    const int top = layout.container.height() > layout.panel.height() + kPreviewPanelGap
                        ? layout.container.height() / 2 - layout.panel.height() / 2
                        : half;
    // Dropping the trailing gap from `across` centres the block of panels together with the gap
    // between them.
    const int left = across < layout.container.width()
                         ? layout.container.width() / 2 - (across - kPreviewPanelGap) / 2
                         : half;
    layout.first = QPoint(left, top);
    layout.second = QPoint(left + layout.panel.width() + kPreviewPanelGap, top);
    return layout;
}

int SteppedZoomIndex(int zoomIndex, bool zoomIn)
{
    // Stepping down from a fixed zoom can land on Custom, Fit To Width or Fit To Page; 0 and
    // kZoomLast are the ends.
    return std::clamp(zoomIndex + (zoomIn ? 1 : -1), 0, kZoomLast);
}

QString PageLabelText(int curPage, int pages)
{
    // `curPage` is zero-based, so 0 of 3 reads "Page 1 of 3".
    return QStringLiteral("Page %1 of %2").arg(curPage + 1).arg(pages);
}

QString ZoomLabelText(double zoom)
{
    // A zoom of 1.5 gives "150%"; 12.345 gives 1234.5, rounded half to even to 1234 and shown with
    // the locale's group separator.
    return QLocale().toString(roundHalfEven(static_cast<long double>(zoom) * 100)) +
           QLatin1Char('%');
}

PageButtons PageButtonsFor(int curPage, int pages)
{
    PageButtons buttons;
    // With no pages every button is off; with one page only print is on.
    buttons.next = curPage + 1 < pages;
    buttons.prev = curPage > 0;
    buttons.goTo = pages > 1;
    buttons.print = pages > 0;
    return buttons;
}

int PreviewGridStep(int screenDpi, double zoom)
{
    // Screen pixels per centimetre times the zoom; the floor of 1 keeps drawGrid's loops advancing
    // at tiny zooms.
    return std::max(1, roundHalfEven(screenDpi / static_cast<long double>(kCMPerInch) * zoom));
}

} // namespace vq
