// A page drawn once and played later, at any scale: the carrier of pages to PDF and printers.
#pragma once

#include "render/CanvasTarget.h"

#include <variant>
#include <vector>

namespace vq {

// Records the canvas's calls. Pens, fonts and images are kept by (implicitly shared) value, so
// a picture repeated on every page stays one picture. A recording made on one thread may be
// played on another once it is complete.
class PageRecording : public CanvasTarget
{
public:
    void drawLine(QPoint from, QPoint to, const QPen& pen) override;
    void fillRect(const QRect& rect, const QColor& color) override;
    void drawRoundedRect(const QRect& rect, qreal xRadius, qreal yRadius, const QPen& pen,
                         const QBrush& brush) override;
    void drawRect(const QRect& rect, const QPen& pen, const QBrush& brush) override;
    void drawText(QPoint baseline, const QFont& font, const QColor& color,
                  const QString& text) override;
    void drawImage(const QRect& target, const QImage& image) override;
    void fillPath(const QPainterPath& path, const QColor& color) override;
    void combineAnd(const QImage& image) override;

    // Repeats every recorded call on `target`, in order.
    void play(CanvasTarget& target) const;

private:
    struct Line
    {
        QPoint from, to;
        QPen pen;
    };
    struct Fill
    {
        QRect rect;
        QColor color;
    };
    struct RoundedRect
    {
        QRect rect;
        qreal xRadius, yRadius;
        QPen pen;
        QBrush brush;
    };
    struct Rect
    {
        QRect rect;
        QPen pen;
        QBrush brush;
    };
    struct Text
    {
        QPoint baseline;
        QFont font;
        QColor color;
        QString text;
    };
    struct Image
    {
        QRect target;
        QImage image;
    };
    struct AndImage
    {
        QImage image;
    };
    struct PathFill
    {
        QPainterPath path;
        QColor color;
    };
    using Call = std::variant<Line, Fill, RoundedRect, Rect, Text, Image, AndImage, PathFill>;

    std::vector<Call> mCalls;
};

} // namespace vq
