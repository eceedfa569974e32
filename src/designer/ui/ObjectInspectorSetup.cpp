// Wiring of the object inspector and the text editor to the designer's main window.
#include "designer/ui/ObjectInspectorSetup.h"

#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SaveRestoreForm.h"
#include "designer/ui/EditTextForm.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vq {
namespace {

// The first place of the inspector: beside the main window's right edge, top edges level. On a
// screen too narrow for both it goes to the screen's right edge, below the main window's menu
// and toolbar, so that it covers neither them nor the title bar's buttons.
void placeBeside(TObjectInspectorForm& inspector, const TQSLDesignerForm& mainWindow)
{
    const QRect main = mainWindow.frameGeometry();
    QPoint place(main.right() + 1, main.top());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const int rightmost = available.right() + 1 - inspector.frameGeometry().width();
    if (screen && place.x() > rightmost) {
        place.setX(std::max(available.left(), rightmost));
        place.setY(mainWindow.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    }
    inspector.move(place);
}

void restorePlace(TObjectInspectorForm& inspector, TQSLDesignerForm& form)
{
    TZkIniFile& store = form.settings();
    if (store.ReadString(inspector.objectName(), kKeyLeft).isEmpty()) {
        // Placed when it first shows: the main window is on the screen then, framed and laid
        // out.
        QObject::connect(
            &inspector, &TObjectInspectorForm::shownChanged, &inspector,
            [&inspector, &form] { placeBeside(inspector, form); }, Qt::SingleShotConnection);
    } else {
        SaveRestoreForm(inspector, store, SaveRestoreMode::Restore);
    }
}

} // namespace

TObjectInspectorForm* InstallObjectInspector(TQSLDesignerForm& form)
{
    DesignerDocument& document = form.document();
    auto* inspector = new TObjectInspectorForm(document, &form);
    restorePlace(*inspector, form);
    QObject::connect(&form, &TQSLDesignerForm::savingState, inspector,
                     [inspector](TZkIniFile& store) {
                         SaveRestoreForm(*inspector, store, SaveRestoreMode::Save);
                     });
    QAction* menuItem = form.actions().ShowObjectInspectorMenu;
    QObject::connect(&form, &TQSLDesignerForm::objectInspectorWanted, inspector,
                     &QWidget::setVisible);
    // The inspector also goes when the main window closes; that is no choice of the user's.
    QObject::connect(inspector, &TObjectInspectorForm::shownChanged, menuItem,
                     [menuItem, &form](bool shown) {
                         if (form.isVisible())
                             menuItem->setChecked(shown);
                     });
    QObject::connect(&document, &DesignerDocument::editorWanted, &form,
                     [&document, &form] { runTextEditor(document, &form); });
    return inspector;
}

} // namespace vq
