// The designer's page bitmap: the page drawn at the designer's scale with its overlay and marks.
#pragma once

#include "designer/GridImage.h"
#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "render/Macros.h"

#include <QImage>

namespace vq {

class DesignerDocument;

// Owns the page bitmap and the grid image. The window draws into it on every redrawWanted and
// copies the bitmap to the screen; its own repaints only copy.
//
// A drag changes one figure many times while the figures under it stay as they are: the bitmap
// as it stood before the first changed figure is kept, and the next redraw starts from it when
// nothing else changed, drawing only that figure and the ones above it. The pixels are the same
// as those of a whole redraw.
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
    // Redraws start from the bitmap kept under the figures that changed (on by default; the
    // pixels are the same either way).
    void setResumeFromKeptPage(bool on) { mResume = on; }
    const GridImage& grid() const { return mGrid; }

private:
    // Everything the bitmap depends on besides the figures.
    struct PageInputs
    {
        PageDocument page; // without its figures
        PageGeometry geometry;
        bool drawGrid = false;
        qint32 gridStepX = 0;
        qint32 gridStepY = 0;
        MacroContext macros;
        bool largeTextsFromImages = true;

        friend bool operator==(const PageInputs&, const PageInputs&) = default;
    };
    // The bitmap after the overlay and the first `figures.size()` figures.
    struct KeptPage
    {
        QImage image;
        TFigureArray figures;
        PageInputs inputs;
    };

    PageInputs inputsOf(const DesignerDocument& document, const MacroContext& macros) const;
    // Where the next redraw can start: the count of figures of a kept bitmap that fits, else 0.
    qsizetype resumableFigures(const PageInputs& inputs, const TFigureArray& figures) const;
    // Draws figures [from, to) onto the bitmap (the overlay first when `from` is 0); false when
    // a figure failed, which ends the drawing as it ends a whole redraw.
    bool drawFigures(const DesignerDocument& document, const PageInputs& inputs, qsizetype from,
                     qsizetype to);

    QImage mImage;
    GridImage mGrid;
    bool mLargeTextImages = true;
    bool mResume = true;
    KeptPage mKept;
    PageInputs mLastInputs;
    TFigureArray mLastFigures;
};

} // namespace vq
