// Puts the object inspector and the text editor into the designer's main window.
#pragma once

namespace vq {

class TObjectInspectorForm;
class TQSLDesignerForm;

// Creates the object inspector for `form` (after its FormCreate: the settings store must exist)
// and connects the two windows: Setup, "Object Inspector (F11)" shows and hides it and its check
// mark follows the window while the main window is open; the window's place is restored now
// (beside the main window the first time) and saved with the main window's state; "Setup obj" (a
// double click, Alt+click, a new box or label) runs the text editor. The main window owns the
// inspector.
TObjectInspectorForm* InstallObjectInspector(TQSLDesignerForm& form);

} // namespace vq
