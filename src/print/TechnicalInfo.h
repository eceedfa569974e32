// The designer's overlay under the figures: margins, the label grid and the page background.
#pragma once

#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "render/GdiCanvas.h"

#include <QImage>

namespace vq {

// What the overlay reads from the designer.
struct TechnicalInfoInput
{
    const PageDocument* page = nullptr;     // must be set
    const PageGeometry* geometry = nullptr; // at the designer's page scale, paint rect set
    int bitmapWidth = 0;                    // the page bitmap the overlay lies on
    int bitmapHeight = 0;
    bool DrawGrid = false;
    QImage grid; // grid dots, black on white, the page bitmap's size
};

// Draws the overlay onto a canvas over the page bitmap (a raster target: the grid is combined
// into it with a bitwise AND). Labels: the sheet's printable area in silver, the label grid
// dotted and the label being designed as a white rounded rectangle; cards and log pages: the
// background picture and the printable area dotted.
void DrawTechnicalInfo(GdiCanvas& canvas, const TechnicalInfoInput& input);

} // namespace vq
