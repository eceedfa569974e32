// Parsing and formatting of ini file text.
#include "IniText.h"

namespace vq {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kHeaderRule = QLatin1Char(';') + QString(59, QLatin1Char('-'));

// The line starting at `pos`; `pos` moves past its line break (CR, LF or CR LF).
QStringView takeLine(QStringView text, qsizetype& pos)
{
    // Scans to the next CR or LF, and a CR followed by LF is stepped over as one break. So
    // "a\r\nb" yields "a" and leaves `pos` at 3, while "a\r\rb" yields "a" and then an empty line.
    qsizetype end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView line = text.sliced(pos, end - pos);
    pos = end;
    if (pos < text.size()) {
        ++pos;
        if (text[end] == u'\r' && pos < text.size() && text[pos] == u'\n')
            ++pos;
    }
    return line;
}

bool isSectionLine(QStringView line)
{
    return line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2;
}

} // namespace

QList<TNameValueRec> parseIniText(QStringView text)
{
    QList<TNameValueRec> records;
    QString section;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QStringView line = takeLine(text, pos);
        // Lines are not trimmed, so an indented comment or section header is treated as an
        // ordinary line.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (isSectionLine(line)) {
            section = line.sliced(1, line.size() - 2).toString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        // Keys before any section get a leading "/", e.g. "k=v" gives "/k", which formatIniText
        // writes back without a section line.
        QString name = section;
        name += QLatin1Char('/');
        name += line.first(equals);
        records.append({std::move(name), line.sliced(equals + 1).toString()});
    }
    return records;
}

QString formatIniText(const QList<TNameValueRec>& records, const QString& createdAt)
{
    // The header is a rule of ";" and 59 dashes, then the creation line, then the rule again.
    QString text = kHeaderRule + kLineBreak + QStringLiteral("; Created at ") + createdAt +
                   kLineBreak + kHeaderRule + kLineBreak;
    QStringView previousSection; // the empty section needs no section line
    for (const TNameValueRec& record : records) {
        const qsizetype slash = record.FName.indexOf(QLatin1Char('/'));
        // A name without "/" gives -1 here, so the section is empty and sliced(0) below makes the
        // whole name the key.
        const QStringView section = QStringView(record.FName).first(qMax<qsizetype>(slash, 0));
        // A null view equals an empty one, so leading empty-section records match previousSection
        // and print no header.
        if (section != previousSection) {
            text += kLineBreak;
            text += QLatin1Char('[');
            text += section;
            text += QLatin1Char(']');
            text += kLineBreak;
            previousSection = section;
        }
        text += QStringView(record.FName).sliced(slash + 1);
        text += QLatin1Char('=');
        text += record.FValue;
        text += kLineBreak;
    }
    return text;
}

} // namespace vq
