// The resolution of the screen the program's windows are on.
#pragma once

#include "utils/ScreenResolution.h"

namespace vq {

// The primary screen's logical pixels per inch, rounded; 96 when there is no screen.
ScreenResolution primaryScreenResolution();

} // namespace vq
