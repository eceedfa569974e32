// The millimetre rulers above and left of the page, with a dotted line under the mouse.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace vq {

// What a ruler shows: where 0 mm lies, how many pixels 5 mm take at the current scale, and
// where the mouse is, all in the ruler's own pixels along its length.
struct RulerLayout
{
    int origin = 0;
    int fiveMmPixels = 19;
    int pointer = -1;
    QColor background;
};

// Paints a ruler into `image` (its size is the ruler's): numbers every 10 mm with short ticks,
// long unnumbered ticks at 5, 15, 25 mm ..., and the dotted pointer line across.
void PaintRuler(QImage& image, Qt::Orientation orientation, const RulerLayout& layout);

// A ruler painted into its own off-screen image and copied onto the screen in one go. The
// layout is asked for at every repaint.
class RulerWidget : public QWidget
{
public:
    RulerWidget(Qt::Orientation orientation, QWidget* parent);

    void setLayoutSource(std::function<RulerLayout()> source) { mSource = std::move(source); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation mOrientation;
    std::function<RulerLayout()> mSource;
    QImage mImage;
};

} // namespace vq
