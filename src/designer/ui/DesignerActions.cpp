/*
 * Builds the designer window's menu bar and its two toolbars, and records every action and control
 * it creates in one DesignerActions value, which createDesignerActions returns. Each create helper
 * fills its own members and gives each action an object name equal to its member name. The radio
 * choices (page type, tool, transparency) are QActionGroups, which are exclusive by default, so
 * checking one item unchecks the others. createToolBar reads the tool actions back through tool(),
 * which reads ToolGroup, so it has to run after createDrawMenu. The menus and toolbars own what
 * they hold, and the struct keeps only pointers.
 */
#include "DesignerActions.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QWheelEvent>

namespace vq {
namespace {

// The menu creates and owns the action; the object name is what lets the action be looked up by
// name.
QAction* addAction(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Only the starting check state is set here; exclusivity comes from whatever group the caller adds
// the action to.
QAction* addCheckable(QMenu* menu, const QString& name, const QString& caption, bool checked)
{
    QAction* action = addAction(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// A spin box that only steps with its arrows (no typed text) and takes the wheel only when it
// has the focus; otherwise the wheel goes on to the window.
class ToolbarSpinBox : public QSpinBox
{
public:
    // With the inner line edit read-only, the value changes only by stepping. The strong focus
    // policy lets a click or Tab focus the box, but a wheel turn over it does not.
    explicit ToolbarSpinBox(QWidget* parent)
        : QSpinBox(parent)
    {
        lineEdit()->setReadOnly(true);
        setFocusPolicy(Qt::StrongFocus); // no focus from the wheel
    }

protected:
    // An ignored wheel event passes on to the parent widgets, so an unfocused box never changes
    // value under a passing wheel.
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QSpinBox::wheelEvent(event);
        else
            event->ignore();
    }
};

// The range is set before the value, so the value is held to these limits rather than the spin
// box's default ones.
QSpinBox* toolbarSpinBox(QWidget* parent, const QString& name, int minimum, int maximum, int value)
{
    auto* box = new ToolbarSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// Items keep their list order, and the callers use the index as the value itself (the line style
// number, the grid unit).
QComboBox* toolbarList(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

void addLabelled(QToolBar* bar, const QString& caption, QWidget* control)
{
    bar->addWidget(new QLabel(caption, bar));
    bar->addWidget(control);
}

// New is a submenu of three page types, of which QSL card starts checked.
void createFileMenu(QMenuBar* bar, DesignerActions& a)
{
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    QMenu* fresh = file->addMenu(QStringLiteral("New"));
    a.PageTypeGroup = new QActionGroup(file);
    a.NewQslMenu =
        addCheckable(fresh, QStringLiteral("NewQslMenu"), QStringLiteral("QSL card"), true);
    a.NewLabelsMenu =
        addCheckable(fresh, QStringLiteral("NewLabelsMenu"), QStringLiteral("Labels"), false);
    a.NewLogMenu = addCheckable(fresh, QStringLiteral("NewLogMenu"), QStringLiteral("Log"), false);
    for (QAction* item : {a.NewQslMenu, a.NewLabelsMenu, a.NewLogMenu})
        a.PageTypeGroup->addAction(item);
    a.OpenMenu = addAction(file, QStringLiteral("OpenMenu"), QStringLiteral("Open"));
    a.SaveMenu = addAction(file, QStringLiteral("SaveMenu"), QStringLiteral("Save"));
    a.ConvertMenu =
        addAction(file, QStringLiteral("ConvertMenu"), QStringLiteral("Convert from old format"));
    file->addSeparator();
    a.PageSetupMenu =
        addAction(file, QStringLiteral("PageSetupMenu"), QStringLiteral("Page setup"));
    a.PrintFromFileMenu = addAction(file, QStringLiteral("PrintFromFileMenu"),
                                    QStringLiteral("Print from ADIF file"));
    a.PrintFormMenu =
        addAction(file, QStringLiteral("PrintFormMenu"), QStringLiteral("Print template"));
    a.PrintCalibrationMenu = addAction(file, QStringLiteral("PrintCalibrationMenu"),
                                       QStringLiteral("Print calibration page"));
    a.PrintSetupMenu =
        addAction(file, QStringLiteral("PrintSetupMenu"), QStringLiteral("Print setup"));
    file->addSeparator();
    a.ExitMenu = addAction(file, QStringLiteral("ExitMenu"), QStringLiteral("Exit"));
}

// The object inspector item starts unchecked; F11 toggles it from DesignerInput.
void createSetupMenu(QMenuBar* bar, DesignerActions& a)
{
    QMenu* setup = bar->addMenu(QStringLiteral("Setup"));
    a.GeneralSetupMenu =
        addAction(setup, QStringLiteral("GeneralSetupMenu"), QStringLiteral("General setup"));
    a.LabelSetupMenu =
        addAction(setup, QStringLiteral("LabelSetupMenu"), QStringLiteral("Setup for labels"));
    a.ShowObjectInspectorMenu = addCheckable(setup, QStringLiteral("ShowObjectInspectorMenu"),
                                             QStringLiteral("Object Inspector (F11)"), false);
}

// The names, the captions and the member pointers are parallel lists whose order is the tool
// number. Both tool(i) and the ToolKind(i) connections in EditCommands rely on that order, so a
// new tool must go in at the same place in all three.
void createDrawMenu(QMenuBar* bar, DesignerActions& a)
{
    QMenu* draw = bar->addMenu(QStringLiteral("Draw"));
    a.ToolGroup = new QActionGroup(draw);
    const QStringList names = {QStringLiteral("CursorMenu"), QStringLiteral("LineMenu"),
                               QStringLiteral("SquareMenu"), QStringLiteral("RoundRectMenu"),
                               QStringLiteral("LabelMenu"),  QStringLiteral("FieldMenu")};
    const QStringList captions = {QStringLiteral("Cursor"), QStringLiteral("Line"),
                                  QStringLiteral("Square"), QStringLiteral("Round rect"),
                                  QStringLiteral("Label"),  QStringLiteral("Group Field")};
    QAction** tools[] = {&a.CursorMenu,    &a.LineMenu,  &a.SquareMenu,
                         &a.RoundRectMenu, &a.LabelMenu, &a.FieldMenu};
    // Only Cursor (i == 0) starts checked, and the caption doubles as the tooltip of the toolbar
    // button.
    for (int i = 0; i < names.size(); ++i) {
        *tools[i] = addCheckable(draw, names[i], captions[i], i == 0);
        (*tools[i])->setToolTip(captions[i]);
        // Adding the actions in this order is what makes the group's action list match the tool
        // numbers.
        a.ToolGroup->addAction(*tools[i]);
    }
    draw->addSeparator();
    a.FillColorMenu =
        addAction(draw, QStringLiteral("FillColorMenu"), QStringLiteral("Fill color"));
    a.DrawColorMenu =
        addAction(draw, QStringLiteral("DrawColorMenu"), QStringLiteral("Draw color"));
    draw->addSeparator();
    a.SetBackgroundMenu = addAction(draw, QStringLiteral("SetBackgroundMenu"),
                                    QStringLiteral("Set background image"));
    a.ClearBackgroundMenu = addAction(draw, QStringLiteral("ClearBackgroundMenu"),
                                      QStringLiteral("Clear background image"));
    draw->addSeparator();
    QMenu* transparent = draw->addMenu(QStringLiteral("Transparent"));
    a.TransparentGroup = new QActionGroup(transparent);
    a.NotTransparentMenu = addCheckable(transparent, QStringLiteral("NotTransparentMenu"),
                                        QStringLiteral("Not transparent"), true);
    a.FullTransparentMenu = addCheckable(transparent, QStringLiteral("FullTransparentMenu"),
                                         QStringLiteral("Full transparent"), false);
    a.HalfTransparentMenu = addCheckable(transparent, QStringLiteral("HalfTransparentMenu"),
                                         QStringLiteral("50% transparent"), false);
    // Hidden, the 50% item can't be picked from the menu, but it stays in the group and keeps its
    // connection in EditCommands.
    a.HalfTransparentMenu->setVisible(false);
    for (QAction* item : {a.NotTransparentMenu, a.FullTransparentMenu, a.HalfTransparentMenu})
        a.TransparentGroup->addAction(item);
}

// Show grid and Use grid both start checked.
void createGridAndHelpMenus(QMenuBar* bar, DesignerActions& a)
{
    QMenu* grid = bar->addMenu(QStringLiteral("Grid"));
    a.ShowGridMenu =
        addCheckable(grid, QStringLiteral("ShowGridMenu"), QStringLiteral("Show grid"), true);
    a.UseGridMenu =
        addCheckable(grid, QStringLiteral("UseGridMenu"), QStringLiteral("Use grid"), true);
    a.AlignToGridMenu = addAction(grid, QStringLiteral("AlignToGridMenu"),
                                  QStringLiteral("Align to grid all object"));
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    a.AboutMenu = addAction(help, QStringLiteral("AboutMenu"), QStringLiteral("About..."));
}

void createToolBar(QMainWindow& window, DesignerActions& a)
{
    QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    a.ToolBar = bar;
    // The first six buttons are the Draw menu's own tool actions, so a button and its menu item
    // share one check state.
    for (int i = 0; i < 6; ++i)
        bar->addAction(a.tool(i));
    bar->addSeparator();
    // Undo and Rendo exist only on the toolbar; EditCommands keeps them disabled until the
    // document reports its undo state.
    a.UndoButton = bar->addAction(QStringLiteral("Undo"));
    a.UndoButton->setObjectName(QStringLiteral("UndoButton"));
    a.RedoButton = bar->addAction(QStringLiteral("Rendo"));
    a.RedoButton->setObjectName(QStringLiteral("RedoButton"));
    // The values go on a bar of their own, which can take a second row when a language's texts
    // are too wide for one.
    bar = window.addToolBar(QStringLiteral("Line and grid"));
    bar->setObjectName(QStringLiteral("SettingsToolBar"));
    bar->setMovable(false);
    a.SettingsToolBar = bar;
    // Starting values: line width 1 in 1..9, grid step 3 in 2..10 and scale 1 in 1..3, the last
    // matching kPageScaleMin and kPageScaleMax.
    a.LineWidthEdit = toolbarSpinBox(bar, QStringLiteral("LineWidthEdit"), 1, 9, 1);
    addLabelled(bar, QStringLiteral("Line width:"), a.LineWidthEdit);
    a.LineStyleComboBox =
        toolbarList(bar, QStringLiteral("LineStyleComboBox"),
                    {QStringLiteral("Line"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                     QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")});
    addLabelled(bar, QStringLiteral("Line style:"), a.LineStyleComboBox);
    a.GridStepEdit = toolbarSpinBox(bar, QStringLiteral("GridStepEdit"), 2, 10, 3);
    addLabelled(bar, QStringLiteral("Grid step:"), a.GridStepEdit);
    a.GridStepFormatComboBox = toolbarList(bar, QStringLiteral("GridStepFormatComboBox"),
                                           {QStringLiteral("Mm"), QStringLiteral("Pixels")});
    // The unit list has no caption of its own and sits right after the grid step box.
    bar->addWidget(a.GridStepFormatComboBox);
    a.ScaleEdit = toolbarSpinBox(bar, QStringLiteral("ScaleEdit"), 1, 3, 1);
    addLabelled(bar, QStringLiteral("Scale:"), a.ScaleEdit);
}

} // namespace

// Copies the group's action list, which is in the order the actions were added, and gives nullptr
// outside 0..5. ToolGroup must already be set by createDrawMenu.
QAction* DesignerActions::tool(int number) const
{
    const QList<QAction*> tools = ToolGroup->actions();
    return number >= 0 && number < tools.size() ? tools[number] : nullptr;
}

// The menus go onto the bar in the order File, Setup, Draw, Grid, Help, and the toolbars come last
// because they need the tool group.
DesignerActions createDesignerActions(QMainWindow& window)
{
    DesignerActions a;
    createFileMenu(window.menuBar(), a);
    createSetupMenu(window.menuBar(), a);
    createDrawMenu(window.menuBar(), a);
    createGridAndHelpMenus(window.menuBar(), a);
    createToolBar(window, a);
    return a;
}

} // namespace vq
