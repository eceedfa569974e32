// Wiring of the object inspector and the text editor to the designer's main window.
#include "designer/ui/ObjectInspectorSetup.h"

#include "config/ui/SaveRestoreForm.h"
#include "designer/ui/EditTextForm.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorForm.h"

#include <QAction>
#include <QEvent>

namespace vq {
namespace {

// Keeps the inspector's place in the settings store as the window moves. The store writes its
// file when the main window releases it; the main window releases it before destroying its
// child windows, so the place cannot wait for the inspector's own end.
class InspectorPlaceKeeper : public QObject
{
public:
    InspectorPlaceKeeper(TZkIniFile& store, TObjectInspectorForm& inspector)
        : QObject(&inspector)
        , mStore(store)
        , mInspector(inspector)
    {
        inspector.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &mInspector && event->type() == QEvent::Move)
            SaveRestoreForm(mInspector, mStore, SaveRestoreMode::Save);
        return false;
    }

private:
    TZkIniFile& mStore;
    TObjectInspectorForm& mInspector;
};

} // namespace

TObjectInspectorForm* InstallObjectInspector(TQSLDesignerForm& form)
{
    DesignerDocument& document = form.document();
    auto* inspector = new TObjectInspectorForm(document, &form);
    SaveRestoreForm(*inspector, form.settings(), SaveRestoreMode::Restore);
    new InspectorPlaceKeeper(form.settings(), *inspector);
    QAction* menuItem = form.actions().ShowObjectInspectorMenu;
    QObject::connect(&form, &TQSLDesignerForm::objectInspectorWanted, inspector,
                     &QWidget::setVisible);
    QObject::connect(inspector, &TObjectInspectorForm::shownChanged, menuItem,
                     &QAction::setChecked);
    QObject::connect(&document, &DesignerDocument::editorWanted, &form,
                     [&document, &form] { runTextEditor(document, &form); });
    return inspector;
}

} // namespace vq
