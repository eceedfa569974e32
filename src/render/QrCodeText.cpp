/*
 * Recognises the QR prefixes at the start of a figure text, splits off the level and body, and
 * expands the body into the code's content. ExpandQrCodeContent splits the body into lines,
 * repeats [EACH_QSO] lines per row, and passes each line through expandRow. expandRow calls the
 * caller's expander first and only then replaces the two short-form macros, using ShortQsoDate for
 * the date.
 */
#include "QrCodeText.h"

#include <QRegularExpression>
#include <QStringList>

namespace vq {
namespace {

// Indexed by the enum's value (L=0, M=1, Q=2, H=3), so QrErrorLevel::Q picks 'Q'.
const char kLevelLetters[] = "LMQH";

const QByteArray kPrefixStart = QByteArrayLiteral("[QRCODE");

// The level a prefix names and its length; nothing when `text` does not begin with one.
std::optional<std::pair<QrErrorLevel, qsizetype>> prefixOf(const QByteArray& text)
{
    // The plain "[QRCODE]" form is checked first and gives level M.
    if (text.startsWith(kPrefixStart + ']'))
        return std::pair{QrErrorLevel::M, kPrefixStart.size() + 1};
    for (int level = 0; level < 4; ++level) {
        const QrErrorLevel value = static_cast<QrErrorLevel>(level);
        const QByteArray prefix = QrCodePrefix(value);
        // M is skipped here because its prefix is the same text already checked above.
        if (value != QrErrorLevel::M && text.startsWith(prefix))
            return std::pair{value, prefix.size()};
    }
    return std::nullopt;
}

// The line expanded for `row`, then the short forms, which no card field is named after.
QString expandRow(const QByteArray& line, int row, const QrLineExpander& expand)
{
    // The expander runs first; the short-form macros are replaced afterwards in whatever it
    // returns.
    QString text = expand(line, row);
    const QString shortDate = QString::fromLatin1(kShortDateMacro);
    const QString lowerBand = QString::fromLatin1(kLowerBandMacro);
    if (text.contains(shortDate))
        text.replace(shortDate, ShortQsoDate(expand("[QSO_DATE]", row)));
    if (text.contains(lowerBand))
        text.replace(lowerBand, expand("[BAND]", row).toLower());
    return text;
}

} // namespace

QByteArray QrCodePrefix(QrErrorLevel level)
{
    if (level == QrErrorLevel::M)
        return kPrefixStart + ']';
    // E.g. H gives "[QRCODE:H]".
    return kPrefixStart + ':' + kLevelLetters[int(level)] + ']';
}

std::optional<QrCodeText> ParseQrCodeText(const QByteArray& text)
{
    const auto prefix = prefixOf(text);
    if (!prefix)
        return std::nullopt;
    QByteArray body = text.mid(prefix->second);
    // Strips at most one line break, so "[QRCODE]\r\n\r\nX" leaves the body "\r\nX", whose blank
    // first line ExpandQrCodeContent later drops.
    if (body.startsWith("\r\n"))
        body.remove(0, 2);
    else if (body.startsWith('\n') || body.startsWith('\r'))
        body.remove(0, 1);
    return QrCodeText{prefix->first, body};
}

QByteArray WithQrErrorLevel(const QByteArray& text, QrErrorLevel level)
{
    const auto prefix = prefixOf(text);
    // E.g. "[QRCODE:L]abc" with H gives "[QRCODE:H]abc"; a text with no prefix keeps all of its
    // text after the new one.
    return QrCodePrefix(level) + text.mid(prefix ? prefix->second : 0);
}

QString ExpandQrCodeContent(const QByteArray& body, int qsoCount, const QrLineExpander& expand)
{
    QStringList lines;
    const auto add = [&lines](const QString& line) {
        if (!line.isEmpty())
            lines << line;
    };
    QByteArray text = body;
    // CRLF pairs are turned into LF before lone CRs, so each break splits exactly once.
    text.replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith(kEachQsoMacro)) {
            add(expandRow(line, 0, expand));
            continue;
        }
        const QByteArray each = line.mid(kEachQsoMacro.size());
        // A qsoCount of zero or below still expands the line once, for row 0.
        for (int row = 0; row < std::max(qsoCount, 1); ++row)
            add(expandRow(each, row, expand));
    }
    return lines.join(QLatin1Char('\n'));
}

QString ShortQsoDate(const QString& printed)
{
    static const QRegularExpression date(
        QStringLiteral("^(\\d\\d)[ -]([A-Za-z]{3}|\\d\\d)[ -](\\d\\d)?(\\d\\d)$"));
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QRegularExpressionMatch match = date.match(printed);
    if (!match.hasMatch())
        return printed;
    QString month = match.captured(2);
    // The lookup is case-sensitive: "nov" is not found, is not a digit, and leaves the text
    // unchanged.
    const qsizetype named = months.indexOf(month);
    if (named >= 0)
        month = QStringLiteral("%1").arg(named + 1, 2, 10, QLatin1Char('0'));
    else if (!month.front().isDigit())
        return printed;
    // Day, month and the last two year digits; the century in group 3 is dropped.
    return match.captured(1) + u'.' + month + u'.' + match.captured(4);
}

QByteArray QrCodeBureauPreset()
{
    // The prefix is followed by CRLF, which ParseQrCodeText strips, so the body starts with the
    // "From:" line.
    return QrCodePrefix(QrErrorLevel::M) +
           "\r\nFrom: [STATION_CALLSIGN]\r\n[QSL_VIA:]\r\nTo: [CALL]\r\n" + kEachQsoMacro +
           kShortDateMacro + " [TIME_ON] " + kLowerBandMacro + " [MODE] [RST_SENT] [QSL]";
}

} // namespace vq
