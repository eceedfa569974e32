// Finding the translation of one interface text among the entries of a language file.
#pragma once

#include "config/LanguageTexts.h"

#include <QString>

#include <optional>

namespace vq {

// The text as entries name it: trimmed of leading and trailing blanks and control characters
// (code points up to U+0020), with its first "&" removed.
QString translationKey(const QString& text);

// The translation of `text`, or nullopt when no entry applies (an empty key has none):
// an entry whose source text equals the key without regard to case gives its translation;
// otherwise the first entry in sorted order whose source text is a shorter prefix of the key,
// compared with regard to case and followed in the key by " ", ".", "," or ":", gives its
// translation followed by the rest of the key from that character on.
std::optional<QString> findTranslation(const LanguageTexts& texts, const QString& text);

// The translation of `text`, or its key when no entry applies: an untranslated text comes back
// trimmed and without its first "&".
QString LookupTranslation(const LanguageTexts& texts, const QString& text);

} // namespace vq
