// Qt's own texts (standard buttons, file, colour, font and print dialogs) in the language of the
// chosen language file.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace vq {

// The language a language file is written in, from its name: "Russian.lng" is Russian, as Qt
// names languages in English ("German", "Russian", "Norwegian Bokmal" …), in any letter case.
// nullopt for a name that is no language.
std::optional<QLocale::Language> languageOfLanguageFile(const QString& path);

// Replaces the translator of Qt's own texts by the one for the language of `languageFile`
// (Debian's qt6-translations-l10n, in Qt's translations folder); with no such language, no file
// or no translation installed, Qt's texts stay English. Needs an application object; without
// one it does nothing.
void followLanguageWithQtTexts(const QString& languageFile);

} // namespace vq
