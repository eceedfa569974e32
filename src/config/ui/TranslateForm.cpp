/*
 * Translates a form's captions and hints from a language file. TranslateForm uses the entries
 * already read when the file is the current language, and otherwise reads the file itself. In both
 * cases translateForm walks the form's texts and assigns each looked-up text that differs. A
 * failure on one object goes to reportFailure, and the walk goes on.
 */
#include "config/ui/TranslateForm.h"

#include "config/LanguageFile.h"
#include "config/LookupTranslation.h"
#include "config/ui/FormTexts.h"
#include "utils/Messages.h"

#include <QObject>

namespace vq {
namespace {

void reportFailure(QObject* owner, const QString& message)
{
    MSG(QStringLiteral("ClassName = ") + QString::fromLatin1(owner->metaObject()->className()) +
            QStringLiteral("\r\n") + message,
        kCaptionError, kMbIconError);
}

} // namespace

void TranslateForm(QObject* form, const QString& languageFile)
{
    // The chosen file was read when it was chosen; only another file is read here.
    if (languageFile == CurrentLanguageFile()) {
        // A null result means nothing is translated.
        if (const std::shared_ptr<const LanguageTexts> texts = CurrentLanguageTexts())
            translateForm(form, *texts);
    } else if (const std::optional<LanguageTexts> texts = readLanguageFile(languageFile)) {
        translateForm(form, *texts);
    }
}

void translateForm(QObject* form, const LanguageTexts& texts)
{
    forEachFormText(
        form,
        [&texts](QObject*, const QString& text, const TextAssign& assign) {
            const QString translated = LookupTranslation(texts, text);
            // Texts without a different translation are never reassigned.
            if (translated != text)
                assign(translated);
        },
        reportFailure);
}

} // namespace vq
