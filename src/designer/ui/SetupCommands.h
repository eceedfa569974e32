// The designer's "General setup" and "About..." commands: the setup dialog and the about box.
#pragma once

namespace vq {

class TQSLDesignerForm;

// Connects both commands of `window`. "General setup" shows the setup dialog with the counts and
// spacing of the open page and the stored formats; OK copies the counts and spacing into the
// page and redraws it. Either way the project counts as changed afterwards.
void connectSetupCommands(TQSLDesignerForm& window);

// The two commands, for tests.
void GeneralSetupMenuClick(TQSLDesignerForm& window);
void AboutMenuClick(TQSLDesignerForm& window);

} // namespace vq
