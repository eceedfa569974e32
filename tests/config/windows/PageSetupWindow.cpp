// The page setup dialog, as "Page setup" makes it (with the printers the machine has).
#include "../TranslatedWindows.h"
#include "model/PageGeometry.h"
#include "print/printer/QtPrinterInformation.h"
#include "print/ui/PageSetupForm.h"

namespace {

// The dialog with the printer information and figures it borrows, released after it.
class PageSetupWindow : public QWidget
{
public:
    PageSetupWindow()
        : mForm(new vq::TPageSetupForm(mPrinters, mGeometry, this))
    {}
    ~PageSetupWindow() override { delete mForm; }

private:
    vq::QtPrinterInformation mPrinters;
    vq::PageGeometry mGeometry;
    vq::TPageSetupForm* mForm;
};

const vq::test::RegisterTranslatedWindow
    kPageSetupForm(QStringLiteral("TPageSetupForm"), [](vq::test::TranslatedWindowContext&) {
        return std::make_unique<PageSetupWindow>();
    });

} // namespace
