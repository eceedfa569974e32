// The object inspector, as the main window makes it.
#include "../TranslatedWindows.h"
#include "designer/DesignerDocument.h"
#include "designer/ui/ObjectInspectorForm.h"

namespace {

// The inspector with a document of its own, released after the window.
class InspectorWindow : public QWidget
{
public:
    InspectorWindow()
        : mForm(new vq::TObjectInspectorForm(mDocument, this))
    {}
    ~InspectorWindow() override { delete mForm; }

private:
    vq::DesignerDocument mDocument;
    vq::TObjectInspectorForm* mForm;
};

const vq::test::RegisterTranslatedWindow kObjectInspector(
    QStringLiteral("TObjectInspectorForm"),
    [](vq::test::TranslatedWindowContext&) { return std::make_unique<InspectorWindow>(); });

} // namespace
