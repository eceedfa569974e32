// What other windows of the program plug into the designer window at start-up.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vq {

// Set before TQSLDesignerForm::FormCreate runs; unset hooks are skipped.
struct DesignerHooks
{
    // Translates the window into the chosen language (`languageFile`: the program folder's
    // Language/ + the Language setting); not called when no language is chosen. TranslateForm
    // unless replaced.
    std::function<void(QWidget& form, const QString& languageFile)> TranslateForm;
    // "Print from ADIF file" for `adifFile` with the open template (preview and printing); false
    // when the log gave nothing to preview (reported).
    std::function<bool(const QString& adifFile)> PrintFromFile;
};

} // namespace vq
