// Drawing the figures of a template page onto a canvas at any scale, with the macros of a card.
#pragma once

#include "model/PageDocument.h"
#include "render/GdiCanvas.h"
#include "render/Macros.h"
#include "utils/ScreenResolution.h"

#include <QImage>

#include <functional>

namespace vq {

// Everything drawing reads besides the figures and the call's own inputs. It is a value that
// lives as long as the drawing, so pages can be drawn in parallel from one context.
struct RenderContext
{
    PageType pageType = PageType::QslCard;
    QImage BackgroundPicture; // page background of cards and log pages; null for none
    // The designer's overlay; when set it is drawn instead of the page background (the
    // designer sets it only while it draws its own page).
    std::function<void(GdiCanvas&)> technicalInfo;
    qint32 QSOCountOnQSL = 1;
    qint32 PointsBetweenQSO = 0;
    bool DrawEmptyLines = false;
    int fontDpi = kHeadlessDpi; // resolution that turns font points into page pixels
    MacroContext macros;
    // Shows the text of a failure while drawing; MSG with "Error!" and the error icon when unset.
    std::function<void(const QString&)> reportError;
    // Print jobs: a figure that cannot be drawn as designed (a QR code whose text is too long)
    // fails the drawing, naming the card, instead of showing a mark on the page.
    bool failOnUndrawable = false;
};

// The inputs of one DrawFigures call. Scales are target pixels per page pixel; offsets are
// target pixels subtracted after scaling; QSOIndex is the card (-1 for none); PageIndex and
// LastPageIndex feed "[PAGENUM]" and "[PAGES]".
struct DrawParams
{
    int PageWidth = 0; // size of the box the page background fills
    int PageHeight = 0;
    long double XScale = 1;
    long double YScale = 1;
    int XOffset = 0;
    int YOffset = 0;
    int QSOIndex = -1;
    int PageIndex = 0;
    int LastPageIndex = 0;
    bool ShowSelection = false;
    long double FontScale = 1;
    // False for the later calls of a page drawn by several calls (the rows of a log page).
    bool DrawBackground = true;
};

// Draws `figures` in array order. A failure ends this call's loop (later figures stay undrawn)
// and is reported as "ClassName = " + class + CR LF + message; the call then returns normally,
// with false (true when every figure was drawn).
bool DrawFigures(GdiCanvas& canvas, const TFigureArray& figures, const DrawParams& params,
                 const RenderContext& context);

// One selection mark: a red-framed white square from (x - 3, y - 3) to (x + 3, y + 3).
void DrawSelectionMark(GdiCanvas& canvas, int x, int y);

// `picture` resampled to width x height at (x, y); nothing when either is below 5.
void DrawPictureInBox(const QImage& picture, GdiCanvas& canvas, int x, int y, int width,
                      int height);

} // namespace vq
