// The mouse wheel over the designer: page scale with Ctrl, vertical scrolling without.
#pragma once

#include <Qt>

namespace vq {

// Page scale limits of the scale box.
inline constexpr int kPageScaleMin = 1;
inline constexpr int kPageScaleMax = 3;

// What one wheel turn asks for. `delta` > 0 is a turn away from the user (angleDelta().y()).
struct WheelOutcome
{
    int scale = 1;          // the page scale afterwards
    int scrollPosition = 0; // the vertical scroll position afterwards
    bool scaleChanged = false;
    bool scrolled = false; // when set the rulers are repainted
};

// With Ctrl: the scale steps by one towards the turn, within kPageScaleMin..kPageScaleMax, and
// nothing scrolls. Without: the position moves 10 up (away) or 10 down (towards), except at the
// top for a turn away and at the bottom (position = range - visible) for a turn towards; the
// result stays within 0..range - visible. A zero delta does nothing.
WheelOutcome wheelOutcome(int delta, Qt::KeyboardModifiers modifiers, int scale, int scrollPosition,
                          int scrollRange, int visibleHeight);

} // namespace vq
