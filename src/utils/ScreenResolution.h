// The screen's pixels per inch, passed to the geometry as a plain value.
#pragma once

namespace vq {

// 96 wherever there is no screen to ask (the command-line tool, tests); the GUI reads its screen
// (utils/ui/ScreenInfo.h).
struct ScreenResolution
{
    int dpiX = 96;
    int dpiY = 96;
};

} // namespace vq
