// The designer's main window, as the program starts it (with the build's country data).
#include "../TranslatedWindows.h"
#include "config/Settings.h"
#include "designer/ui/MainWindow.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

namespace {

const vq::test::RegisterTranslatedWindow
    kMainWindow(QStringLiteral("TQSLDesignerForm"), [](vq::test::TranslatedWindowContext& context) {
        // The window reads the language from its own settings file in its data folder.
        static QTemporaryDir data;
        {
            vq::TZkIniFile settings(data.filePath(vq::kSettingsFileName));
            settings.WriteString(vq::kSectionLanguage, vq::kKeyLanguage,
                                 context.ini.ReadString(vq::kSectionLanguage, vq::kKeyLanguage));
            settings.SaveAnyWay();
        }
        vq::FolderInputs inputs;
        inputs.executableFolder = vq::test::runtimePath(QString());
        inputs.dataFolderOverride = data.path();
        auto window = std::make_unique<vq::TQSLDesignerForm>(inputs);
        window->FormCreate();
        return window;
    });

} // namespace
