// Wheel turns over the designer: page scale with Ctrl, vertical scrolling without.
#include "designer/WheelRules.h"

#include <QtGlobal>

#include <algorithm>

namespace vq {

WheelOutcome wheelOutcome(int delta, Qt::KeyboardModifiers modifiers, int scale, int scrollPosition,
                          int scrollRange, int visibleHeight)
{
    // The result starts as the unchanged inputs, so every early return reports the scale and
    // position as given, with nothing done.
    WheelOutcome outcome{scale, scrollPosition, false, false};
    if (delta == 0)
        return outcome;
    if (modifiers & Qt::ControlModifier) {
        outcome.scale = std::clamp(scale + (delta > 0 ? 1 : -1), kPageScaleMin, kPageScaleMax);
        outcome.scaleChanged = outcome.scale != scale;
        return outcome;
    }
    const int step = delta > 0 ? 10 : -10;
    // The last reachable position: a range of 1000 with 300 visible gives 700, and a range shorter
    // than the view gives 0.
    const int bottom = std::max(scrollRange - visibleHeight, 0);
    if ((scrollPosition == 0 && step > 0) || (scrollPosition == bottom && step < 0))
        return outcome;
    // Widened so the subtraction cannot overflow; a turn away at position 5 gives 5 - 10 = -5,
    // which is clamped to 0.
    outcome.scrollPosition = int(std::clamp<qint64>(qint64(scrollPosition) - step, 0, bottom));
    outcome.scrolled = true;
    return outcome;
}

} // namespace vq
