// Every menu command and toolbar control of the designer window, reachable by name.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QSpinBox>

class QMainWindow;
class QMenu;
class QToolBar;

namespace vq {

// The designer's commands. Members carry the names the settings file and the language files know
// the controls by (ShowGridMenu, GridStepEdit ...); the object name of each is the same. The
// window connects what it handles itself; the other windows of the program connect their own
// commands (Page setup, Print from ADIF file, Setup for labels, General setup, About..., the
// object inspector item) in their own files.
struct DesignerActions
{
    // File.
    QAction* NewQslMenu = nullptr; // New, "QSL card" (radio)
    QAction* NewLabelsMenu = nullptr;
    QAction* NewLogMenu = nullptr;
    QActionGroup* PageTypeGroup = nullptr;
    QAction* OpenMenu = nullptr;
    QAction* SaveMenu = nullptr;
    QAction* ConvertMenu = nullptr;
    QAction* PageSetupMenu = nullptr;
    QAction* PrintFromFileMenu = nullptr;
    QAction* PrintFormMenu = nullptr;        // "Print template"
    QAction* PrintCalibrationMenu = nullptr; // "Print calibration page"
    QAction* PrintSetupMenu = nullptr;
    QAction* ExitMenu = nullptr;
    // Setup.
    QAction* GeneralSetupMenu = nullptr;
    QAction* LabelSetupMenu = nullptr;          // "Setup for labels"
    QAction* ShowObjectInspectorMenu = nullptr; // "Object Inspector (F11)", checkable
    // Draw: the six tools (also the first six toolbar buttons), in tool number order.
    QAction* CursorMenu = nullptr;
    QAction* LineMenu = nullptr;
    QAction* SquareMenu = nullptr;
    QAction* RoundRectMenu = nullptr;
    QAction* LabelMenu = nullptr;
    QAction* FieldMenu = nullptr; // "Group Field"
    QActionGroup* ToolGroup = nullptr;
    QAction* FillColorMenu = nullptr;
    QAction* DrawColorMenu = nullptr;
    QAction* SetBackgroundMenu = nullptr;
    QAction* ClearBackgroundMenu = nullptr;
    QAction* NotTransparentMenu = nullptr; // "Transparent" submenu, radio items
    QAction* FullTransparentMenu = nullptr;
    QAction* HalfTransparentMenu = nullptr; // "50% transparent", hidden
    QActionGroup* TransparentGroup = nullptr;
    // Grid.
    QAction* ShowGridMenu = nullptr;
    QAction* UseGridMenu = nullptr;
    QAction* AlignToGridMenu = nullptr;
    // Help.
    QAction* AboutMenu = nullptr;
    // Toolbar: the tools with Undo and Rendo, then the line, grid and scale values.
    QToolBar* ToolBar = nullptr;
    QToolBar* SettingsToolBar = nullptr;
    QAction* UndoButton = nullptr;
    QAction* RedoButton = nullptr; // "Rendo"
    QSpinBox* LineWidthEdit = nullptr;
    QComboBox* LineStyleComboBox = nullptr;
    QSpinBox* GridStepEdit = nullptr;
    QComboBox* GridStepFormatComboBox = nullptr;
    QSpinBox* ScaleEdit = nullptr;

    // The tool actions by tool number (0 Cursor ... 5 Group Field).
    QAction* tool(int number) const;
};

// Creates the menus, the toolbar and their controls on `window` with their captions, starting
// values and the Draw menu's hidden item.
DesignerActions createDesignerActions(QMainWindow& window);

} // namespace vq
