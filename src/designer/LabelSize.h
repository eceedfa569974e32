// The box of a Label, derived from its text and font.
#pragma once

#include "model/Figure.h"

namespace vq {

// For a Label with text: XEnd := XBegin + the width of its longest line (the first line with
// the most characters) and YEnd := YBegin + line height x number of lines, measured with the
// figure's font at `fontDpi` (the screen's pixels per inch, so the result is in page pixels).
// Lines end at CR LF, LF or CR. Other kinds and empty texts are left alone. Returns whether the
// box changed. Needs a QGuiApplication (font metrics).
bool SetXEndYEndForLabel(TFigureObj& figure, int fontDpi);

} // namespace vq
