// The designer's page bitmap: the page drawn at the designer's scale with its overlay and marks.
#pragma once

#include "designer/GridImage.h"
#include "render/Macros.h"

#include <QImage>

namespace vq {

class DesignerDocument;

// Owns the page bitmap and the grid image. The window draws into it on every redrawWanted and
// copies the bitmap to the screen; its own repaints only copy.
class DesignerPageImage
{
public:
    // DrawPage: the bitmap takes the page's size at the document's scale (the paint box), is
    // filled with white, gets the designer overlay (margins or label grid, the background
    // picture, the grid dots when "Show grid" is on) and then every figure with its selection
    // marks. `macros` decides what macros show (sample values or their names).
    const QImage& draw(const DesignerDocument& document, const MacroContext& macros = {});
    const QImage& image() const { return mImage; }
    // Large texts come from images kept between redraws (on by default; the pixels are the same
    // either way).
    void setLargeTextsFromImages(bool on) { mLargeTextImages = on; }
    const GridImage& grid() const { return mGrid; }

private:
    QImage mImage;
    GridImage mGrid;
    bool mLargeTextImages = true;
};

} // namespace vq
