// Translation of run-time texts into the chosen interface language.
#pragma once

#include <QString>

#include <functional>

namespace vq {

// Maps an English source text to its translation; returns the source text when it has none.
using TextTranslator = std::function<QString(const QString&)>;

// The text in the interface language. Without an installed translator the text is returned
// as it is.
QString TranslateText(const QString& text);

// Installs the translator TranslateText uses from now on (an empty function removes it).
// Called from the main thread while no text is being translated.
void setTextTranslator(TextTranslator translator);

} // namespace vq
