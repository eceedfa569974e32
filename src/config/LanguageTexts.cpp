/*
 * Builds the tables of a language file from its text. Lines holding "=" are collected with their
 * file position, sorted without regard to case and freed of case-insensitive duplicates, then
 * split at the first "=" into entries. A hash from the case-folded source to an entry index is
 * filled alongside. For each source it keeps the entry whose line stood earliest in the file, and
 * wholeTextTranslation reads it.
 */
#include "config/LanguageTexts.h"

#include "utils/TextFile.h"

#include <algorithm>

namespace vq {
namespace {

struct FileLine
{
    QString text;
    qsizetype order; // position in the file
};

// The lines holding "=", in file order.
QList<FileLine> entryLines(QStringView text)
{
    QList<FileLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        if (line.contains(u'='))
            lines.append({line.toString(), lines.size()});
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Sorted without regard to case, equal lines kept once (the first in the file).
QList<FileLine> sortedUniqueLines(QList<FileLine> lines)
{
    // The sort is stable, so among lines equal without regard to case the earliest in the file
    // comes first and is the one unique keeps.
    std::stable_sort(lines.begin(), lines.end(), [](const FileLine& a, const FileLine& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    const auto last =
        std::unique(lines.begin(), lines.end(), [](const FileLine& a, const FileLine& b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
        });
    lines.erase(last, lines.end());
    return lines;
}

} // namespace

LanguageTexts LanguageTexts::fromText(QStringView text)
{
    const QList<FileLine> lines = sortedUniqueLines(entryLines(text));
    LanguageTexts texts;
    texts.mEntries.reserve(lines.size());
    QHash<QString, qsizetype> firstInFile; // case-folded source -> file position of its line
    for (const FileLine& line : lines) {
        const qsizetype equals = line.text.indexOf(u'=');
        const qsizetype index = texts.mEntries.size();
        texts.mEntries.append({line.text.left(equals), line.text.mid(equals + 1)});
        const QString folded = texts.mEntries.back().source.toCaseFolded();
        const auto known = firstInFile.constFind(folded);
        // Sorting is by whole line, so one source can meet an earlier line later. With "Open=B"
        // first and "Open=A" second, "Open=A" sorts first and is mapped, then "Open=B" (position 0
        // < 1) replaces it.
        if (known == firstInFile.cend() || line.order < known.value()) {
            firstInFile.insert(folded, line.order);
            texts.mBySource.insert(folded, index);
        }
    }
    return texts;
}

LanguageTexts LanguageTexts::fromBytes(QByteArrayView bytes)
{
    return fromText(decodeText(bytes));
}

const QString* LanguageTexts::wholeTextTranslation(QStringView source) const
{
    const auto found = mBySource.constFind(source.toString().toCaseFolded());
    return found == mBySource.cend() ? nullptr : &mEntries[found.value()].translation;
}

} // namespace vq
