/*
 * Turns an interface text into a key and looks it up in a LanguageTexts. The key is tried first as
 * a whole text through the case-insensitive hash, then as a prefix by a linear scan of the sorted
 * entries.
 */
#include "config/LookupTranslation.h"

namespace vq {
namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

bool isPrefixSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u',' || c == u':';
}

std::optional<QString> prefixTranslation(const LanguageTexts& texts, const QString& key)
{
    for (const LanguageEntry& entry : texts.entries()) {
        const qsizetype length = entry.source.size();
        // Checking the length first keeps key[length] inside the key. For example, entry "Save"
        // for key "Save as" gives its translation followed by " as".
        if (length < key.size() && isPrefixSeparator(key[length]) &&
            key.startsWith(entry.source, Qt::CaseSensitive))
            return entry.translation + key.sliced(length);
    }
    return std::nullopt;
}

std::optional<QString> translationOfKey(const LanguageTexts& texts, const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    if (const QString* whole = texts.wholeTextTranslation(key))
        return *whole;
    return prefixTranslation(texts, key);
}

} // namespace

QString translationKey(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    QString key = text.sliced(begin, end - begin);
    // Only the first "&" goes, so "&&Save" becomes "&Save".
    const qsizetype ampersand = key.indexOf(u'&');
    if (ampersand >= 0)
        key.remove(ampersand, 1);
    return key;
}

std::optional<QString> findTranslation(const LanguageTexts& texts, const QString& text)
{
    return translationOfKey(texts, translationKey(text));
}

QString LookupTranslation(const LanguageTexts& texts, const QString& text)
{
    const QString key = translationKey(text);
    return translationOfKey(texts, key).value_or(key);
}

} // namespace vq
