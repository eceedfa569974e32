// The label sheet dialog, as "Setup for labels" makes it.
#include "../TranslatedWindows.h"
#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "print/ui/SetupLabelsForm.h"

namespace {

// The dialog over a page and figures of its own, released after it.
class SetupLabelsWindow : public QWidget
{
public:
    SetupLabelsWindow()
        : mForm(new vq::TSetupLabelsForm(
              mPage, mGeometry, [](const vq::LabelSheetEdit&) {}, this))
    {}
    ~SetupLabelsWindow() override { delete mForm; }

private:
    vq::PageDocument mPage;
    vq::PageGeometry mGeometry;
    vq::TSetupLabelsForm* mForm;
};

const vq::test::RegisterTranslatedWindow
    kSetupLabelsForm(QStringLiteral("TSetupLabelsForm"), [](vq::test::TranslatedWindowContext&) {
        return std::make_unique<SetupLabelsWindow>();
    });

} // namespace
