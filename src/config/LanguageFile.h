// Language files on disk: where the chosen one lies, reading it, and the one run-time texts use.
#pragma once

#include "config/LanguageTexts.h"

#include <QString>

#include <memory>
#include <optional>

namespace vq {

// The folder of the language files inside the program folder.
inline const QString kLanguageFolder = QStringLiteral("Language/");
// The extension of language files.
inline const QString kLanguageFileExtension = QStringLiteral("lng");

// programFolder + "Language/" + the Language setting. An empty setting names the folder itself,
// which languageFileExists() does not accept.
QString languageFilePath(const QString& programFolder, const QString& languageSetting);

// True when `path` names something that exists and is not a folder (the folder is what an empty
// Language setting names). A FIFO or device is then refused with its reason when it is read.
bool languageFileExists(const QString& path);

// The entries of the file. nullopt when it does not exist, and when it cannot be read: the read
// error has then been shown in an "Error!" box and `errorString` (when given) holds it; it is
// empty otherwise.
std::optional<LanguageTexts> readLanguageFile(const QString& path, QString* errorString = nullptr);

// Chooses the file TranslateText translates from for the rest of the run: it is read once, here,
// and its entries kept; a missing or unreadable file switches run-time translation off, the read
// error of an unreadable one in `errorString` as readLanguageFile gives it. Qt's own texts follow
// the file's language (followLanguageWithQtTexts). Called on the main thread while no text is
// being translated.
void setCurrentLanguageFile(const QString& path, QString* errorString = nullptr);

// The path last given to setCurrentLanguageFile; empty before.
QString CurrentLanguageFile();

// The entries of that file as read then; null when it could not be read or none was chosen.
std::shared_ptr<const LanguageTexts> CurrentLanguageTexts();

} // namespace vq
