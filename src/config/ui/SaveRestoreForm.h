// A window's place and its remembered control values across runs.
#pragma once

#include <QStringList>

class QWidget;

namespace vq {

class ControlRegistry;
class TZkIniFile;

enum class SaveRestoreMode : int {
    Restore = 0, // from the window's construction, after it was translated
    Save = 1,    // when the window closes for good, before the store is released
};

// Restores or saves `form`'s place in the section named after the form's objectName: Left, Top
// (the frame's position), Width, Height (the outer size, frame included; left out for a window
// of fixed size), State (0 normal, 1 minimised, 2 maximised) and FormStyle (3 stays on top,
// else 0); the last two are written but never applied. A maximised or minimised window stores
// its normal place. The listed control `entries` found in `controls` are saved or restored in the
// same section.
//
// Restoring always opens the window in the normal state. On a single screen, a left edge within
// 20 pixels of the screen's right edge moves left so the window ends at the screen's edge (0 at
// least), and the same for the top edge. A window that lies on no present screen at all (its
// screen was detached) is moved onto the primary screen.
void SaveRestoreForm(QWidget& form, TZkIniFile& store, SaveRestoreMode mode,
                     const ControlRegistry* controls = nullptr,
                     const QStringList& entries = QStringList());

} // namespace vq
