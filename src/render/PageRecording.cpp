/*
 * Records each drawing call as a value in mCalls instead of drawing it, and replays the list later
 * on any CanvasTarget. Every override appends one variant alternative holding copies of its
 * arguments, and play() walks the list in recording order, using an Overloaded set of lambdas with
 * std::visit to call the matching method on the target. Because play() is const and leaves the
 * list as it is, one recording can be played any number of times, on several targets.
 */
#include "PageRecording.h"

namespace vq {
namespace {

// Inherits the call operators of every lambda it is built from, so std::visit picks the one whose
// parameter type matches the variant's current alternative.
template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Lets Overloaded{...} deduce its base types from the lambdas passed to it.
template<class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

void PageRecording::drawLine(QPoint from, QPoint to, const QPen& pen)
{
    // Appends only; nothing reaches a real canvas until play() is called.
    mCalls.emplace_back(Line{from, to, pen});
}

void PageRecording::fillRect(const QRect& rect, const QColor& color)
{
    mCalls.emplace_back(Fill{rect, color});
}

void PageRecording::drawRoundedRect(const QRect& rect, qreal xRadius, qreal yRadius,
                                    const QPen& pen, const QBrush& brush)
{
    mCalls.emplace_back(RoundedRect{rect, xRadius, yRadius, pen, brush});
}

void PageRecording::drawRect(const QRect& rect, const QPen& pen, const QBrush& brush)
{
    mCalls.emplace_back(Rect{rect, pen, brush});
}

void PageRecording::drawText(QPoint baseline, const QFont& font, const QColor& color,
                             const QString& text)
{
    mCalls.emplace_back(Text{baseline, font, color, text});
}

void PageRecording::drawImage(const QRect& target, const QImage& image)
{
    mCalls.emplace_back(Image{target, image});
}

void PageRecording::fillPath(const QPainterPath& path, const QColor& color)
{
    mCalls.emplace_back(PathFill{path, color});
}

void PageRecording::combineAnd(const QImage& image)
{
    mCalls.emplace_back(AndImage{image});
}

void PageRecording::play(CanvasTarget& target) const
{
    // Needs one lambda for each alternative of Call; if a new alternative has no lambda, the
    // std::visit call below does not compile.
    const auto replay = Overloaded{
        [&](const Line& c) { target.drawLine(c.from, c.to, c.pen); },
        [&](const Fill& c) { target.fillRect(c.rect, c.color); },
        [&](const RoundedRect& c) {
            target.drawRoundedRect(c.rect, c.xRadius, c.yRadius, c.pen, c.brush);
        },
        [&](const Rect& c) { target.drawRect(c.rect, c.pen, c.brush); },
        [&](const Text& c) { target.drawText(c.baseline, c.font, c.color, c.text); },
        [&](const Image& c) { target.drawImage(c.target, c.image); },
        [&](const AndImage& c) { target.combineAnd(c.image); },
        [&](const PathFill& c) { target.fillPath(c.path, c.color); },
    };
    // Replays in the order the calls were recorded, so later calls paint over earlier ones exactly
    // as they did when recorded.
    for (const Call& call : mCalls)
        std::visit(replay, call);
}

} // namespace vq
