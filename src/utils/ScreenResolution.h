// The screen's pixels per inch, passed to the geometry as a plain value.
#pragma once

namespace vq {

// Pixels per inch wherever there is no screen to ask (the command-line tool, tests), as the
// offscreen and virtual X displays report it.
inline constexpr int kHeadlessDpi = 96;

// kHeadlessDpi unless set; the GUI reads its screen (utils/ui/ScreenInfo.h).
struct ScreenResolution
{
    int dpiX = kHeadlessDpi;
    int dpiY = kHeadlessDpi;
};

} // namespace vq
