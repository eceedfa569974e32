/*
 * Converts FontInfo to and from its comma-separated text form. FontToText writes all six fields,
 * with the style bits as letters taken from kStyleLetters. TextToFont splits with fontFields,
 * trims each field, and overwrites only the attributes whose fields are present and valid, so the
 * FontInfo passed in supplies the defaults. Colours go through colorToText and textToColor, and
 * numbers through parseInt.
 */
#include "FontText.h"

#include "NumberText.h"

#include <QList>

namespace vq {
namespace {

struct StyleLetter
{
    quint8 bit;
    char16_t letter;
};

// One table drives both directions, so the written letter order B, I, U, S follows the order of
// its entries.
const StyleLetter kStyleLetters[] = {
    {kFontBold, u'B'}, {kFontItalic, u'I'}, {kFontUnderline, u'U'}, {kFontStrikeOut, u'S'}};

QString styleToText(quint8 style)
{
    QString letters;
    for (const StyleLetter& entry : kStyleLetters) {
        if (style & entry.bit)
            letters += QChar(entry.letter);
    }
    return letters;
}

quint8 textToStyle(QStringView text)
{
    quint8 style = 0;
    for (const StyleLetter& entry : kStyleLetters) {
        // Letters count wherever they stand in the field: "ib" and "BI" both give Bold|Italic,
        // other characters are ignored, and an empty or "x" field clears all four bits.
        if (text.contains(QChar(entry.letter), Qt::CaseInsensitive))
            style |= entry.bit;
    }
    return style;
}

// Blanks and control characters, as the fields are trimmed of them.
QStringView trimmed(QStringView field)
{
    // Trims every code point up to 0x20, so a tab or newline goes like a blank.
    while (!field.isEmpty() && field.front().unicode() <= u' ')
        field = field.sliced(1);
    while (!field.isEmpty() && field.back().unicode() <= u' ')
        field.chop(1);
    return field;
}

QList<QStringView> fontFields(QStringView text)
{
    QList<QStringView> fields;
    qsizetype start = 0;
    // i runs up to text.size() so the last field is appended as well: "a,,b" gives three fields
    // with an empty middle one, and an empty text gives one empty field.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u',' || text[i] == u';') {
            fields.append(trimmed(text.sliced(start, i - start)));
            start = i + 1;
        }
    }
    return fields;
}

// A number within [low, high], else `current`.
int numberInRange(QStringView field, int low, int high, int current)
{
    const std::optional<int> value = parseInt(field);
    return value && *value >= low && *value <= high ? *value : current;
}

} // namespace

QString FontToText(const FontInfo& font)
{
    // One multi-argument call: a name such as "%1 Sans" must not be taken for a place holder.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(font.name, QString::number(font.size), styleToText(font.style),
             QString::number(int(font.pitch)), colorToText(font.color),
             QString::number(font.charset));
}

bool TextToFont(QStringView text, FontInfo& font)
{
    const QList<QStringView> fields = fontFields(text);
    const qsizetype count = fields.size();
    // Only a non-empty name replaces the old one; the text "Arial" alone changes just the name.
    if (count > 0 && !fields[0].isEmpty())
        font.name = fields[0].toString();
    if (count > 1)
        font.size = StrToIntDefault(fields[1], font.size);
    if (count > 2)
        font.style = textToStyle(fields[2]);
    if (count > 3)
        font.pitch = FontPitch(numberInRange(fields[3], 0, 2, int(font.pitch)));
    if (count > 4) {
        const std::optional<quint32> color = textToColor(fields[4]);
        if (!color)
            return false;
        font.color = *color;
    }
    if (count > 5)
        font.charset = numberInRange(fields[5], 0, 255, font.charset);
    return true;
}

} // namespace vq
