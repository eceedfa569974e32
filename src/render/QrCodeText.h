// QR code figures: a figure text that begins with "[QRCODE]" stands for a QR code of the rest of
// the text with its macros expanded per card. Template files keep them as plain texts, so older
// readers show the text.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

// Error correction of a QR code: about 7, 15, 25 or 30 percent of it may be damaged.
enum class QrErrorLevel : quint8 { L, M, Q, H };

// The prefixes that make a figure a QR code: "[QRCODE]" for level M (the default),
// "[QRCODE:L]", "[QRCODE:Q]" and "[QRCODE:H]" for the others.
QByteArray QrCodePrefix(QrErrorLevel level);

// A QR code figure's text, split: its error level and the content lines after the prefix (the
// text after a prefix that ends its line starts on the next line).
struct QrCodeText
{
    QrErrorLevel level = QrErrorLevel::M;
    QByteArray body;
};

// The QR code of `text`; nothing when the text does not begin with a prefix.
std::optional<QrCodeText> ParseQrCodeText(const QByteArray& text);

// `text` with its prefix replaced by the one of `level`; a text without a prefix gets one.
QByteArray WithQrErrorLevel(const QByteArray& text, QrErrorLevel level);

// A line of content that begins with this is repeated once per QSO of the card.
inline const QByteArray kEachQsoMacro = QByteArrayLiteral("[EACH_QSO]");
// Macros of QR contents only: the QSO date as DD.MM.YY and the band in lower case.
inline const QByteArray kShortDateMacro = QByteArrayLiteral("[QSO_DATE_DDMMYY]");
inline const QByteArray kLowerBandMacro = QByteArrayLiteral("[BAND_LOWER]");

// Expands one line of figure text for a QSO row, as the renderer draws it.
using QrLineExpander = std::function<QString(const QByteArray& line, int row)>;

// The content of a QR code: every line of `body` expanded for row 0, a line that begins with
// [EACH_QSO] once for each of `qsoCount` rows instead; [QSO_DATE_DDMMYY] and [BAND_LOWER] are
// the date and band of the row in their short forms. Lines that come out empty are left out (a
// missing via leaves no blank line); the rest are joined by line feeds.
QString ExpandQrCodeContent(const QByteArray& body, int qsoCount, const QrLineExpander& expand);

// A date as the log's date format prints it ("09 Nov 2011", "09-11-2011", "09-11-11") as
// "09.11.11"; any other text as it is.
QString ShortQsoDate(const QString& printed);

// The editor's ready content: sender, via when there is one, receiver, then a line per QSO with
// date, time, band, mode, report sent and TNX or PSE. A proposal for sorting at the bureaus, not
// an official format.
QByteArray QrCodeBureauPreset();

} // namespace vq
