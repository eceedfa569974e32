// The entries of a language file: English source texts and their translations, sorted.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace vq {

// One line of a language file: the source text before the first "=", the translation after it.
// Neither is trimmed.
struct LanguageEntry
{
    QString source;
    QString translation;
};

// The entries of one language file. Lines without "=" never match a text and are not kept;
// the rest are held sorted by their whole line without regard to case, a line equal to an
// earlier one without regard to case kept once. When one source text stands twice with
// different translations, the first one in the file is found by whole-text lookups.
class LanguageTexts
{
public:
    LanguageTexts() = default;

    // Parses a file's text; CR, LF and CR LF end a line.
    static LanguageTexts fromText(QStringView text);
    // Decodes a file's bytes (a byte-order mark selects UTF-8 or UTF-16, else the code page)
    // and parses them.
    static LanguageTexts fromBytes(QByteArrayView bytes);

    // The entries in sorted order.
    const QList<LanguageEntry>& entries() const { return mEntries; }
    bool isEmpty() const { return mEntries.isEmpty(); }

    // The translation of the first entry in the file whose source text equals `source` without
    // regard to case; nullptr when there is none.
    const QString* wholeTextTranslation(QStringView source) const;

private:
    QList<LanguageEntry> mEntries;
    QHash<QString, qsizetype> mBySource; // case-folded source -> index into mEntries
};

} // namespace vq
