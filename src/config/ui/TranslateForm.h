// Translating a window and everything it owns from a language file.
#pragma once

#include <QString>

class QObject;

namespace vq {

class LanguageTexts;

// Reads the language file and translates every caption and hint of `form` (forEachFormText):
// each text becomes its LookupTranslation and is assigned when that differs. Does nothing when
// the file does not exist or cannot be read (that error has been shown). A failure on one object
// shows "ClassName = " + its class + CR LF + the reason in an "Error!" box, and the walk goes on.
void TranslateForm(QObject* form, const QString& languageFile);

// The same with entries already read.
void translateForm(QObject* form, const LanguageTexts& texts);

} // namespace vq
