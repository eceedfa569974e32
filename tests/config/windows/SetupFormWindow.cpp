// The setup dialog, as "General setup" makes it.
#include "../TranslatedWindows.h"
#include "config/ui/SetupForm.h"

namespace {

const vq::test::RegisterTranslatedWindow
    kSetupForm(QStringLiteral("TSetupForm"), [](vq::test::TranslatedWindowContext& context) {
        return std::make_unique<vq::TSetupForm>(context.ini, context.programFolder, context.fields);
    });

} // namespace
