// What other windows of the program plug into the designer window at start-up.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vq {

// Set before TQSLDesignerForm::FormCreate runs; unset hooks are skipped.
struct DesignerHooks
{
    // Translates a window into the chosen language (`languageFile`: the program folder's
    // Language/ + the Language setting; empty when no language is chosen).
    std::function<void(QWidget& form, const QString& languageFile)> TranslateForm;
    // "Print from ADIF file" for `adifFile` with the open template (preview and printing).
    std::function<void(const QString& adifFile)> PrintFromFile;
};

} // namespace vq
