// The run-time translation hook and the translator installed in it.
#include "config/TranslateText.h"

namespace vq {
namespace {

TextTranslator& installedTranslator()
{
    static TextTranslator translator;
    return translator;
}

} // namespace

QString TranslateText(const QString& text)
{
    const TextTranslator& translator = installedTranslator();
    return translator ? translator(text) : text;
}

void setTextTranslator(TextTranslator translator)
{
    installedTranslator() = std::move(translator);
}

} // namespace vq
