// Parsing and writing the lists of selection criteria.
#include "qso/QsoSelectionText.h"

#include "config/TranslateText.h"
#include "qso/AdifBands.h"
#include "utils/QuotedInput.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace vq {
namespace {

// This word names the "no value" member in lists; parsing accepts it in any letter case, and lists
// are written with it as it stands here.
const QString kEmptyName = QStringLiteral("empty");

// The items of a list, trimmed; nullopt with `error` set for an empty list or an empty item.
std::optional<QStringList> listItems(QStringView text, QString* error)
{
    // Every comma-separated piece is kept, trimmed.
    QStringList items;
    for (const QStringView item : text.split(QLatin1Char(',')))
        items << item.trimmed().toString();
    // An empty text splits into a single empty item, so this check comes first and reports "an
    // empty list" rather than an empty item; "Y,,N" fails on the empty item.
    if (text.trimmed().isEmpty()) {
        *error = QStringLiteral("an empty list");
        return std::nullopt;
    }
    if (items.contains(QString())) {
        *error = QStringLiteral("an empty item in ") + quotedInput(text);
        return std::nullopt;
    }
    return items;
}

// A set of one-letter values (bit i for letters[i]) and "empty" (`emptyBit`).
std::optional<std::uint8_t> parseLetterSet(QStringView text, QLatin1StringView letters,
                                           std::uint8_t emptyBit, QString* error)
{
    const std::optional<QStringList> items = listItems(text, error);
    if (!items)
        return std::nullopt;
    std::uint8_t set = 0;
    for (const QString& item : *items) {
        // Only one-character items are looked up, ignoring case: "r" finds index 2 and sets bit R.
        // Repeated items set the same bit again.
        const qsizetype at =
            item.size() == 1 ? QString(letters).indexOf(item, 0, Qt::CaseInsensitive) : -1;
        if (at >= 0) {
            set |= std::uint8_t(1 << at);
        } else if (item.compare(kEmptyName, Qt::CaseInsensitive) == 0) {
            set |= emptyBit;
        } else {
            // The error message lists the accepted letters in table order, followed by "empty".
            QStringList names;
            for (const char letter : letters)
                names << QString(QLatin1Char(letter));
            *error = QStringLiteral("unknown value %1 (one of %2, empty)")
                         .arg(quotedInput(item), names.join(QStringLiteral(", ")));
            return std::nullopt;
        }
    }
    return set;
}

QString letterSetText(std::uint8_t set, std::uint8_t all, QLatin1StringView letters,
                      std::uint8_t emptyBit)
{
    // A full set is written as empty text, meaning no criterion; otherwise the letters come in
    // table order, then "empty", so R|Q gives "R,Q". Parsing every letter plus "empty" gives the
    // full set, which writes back as empty.
    if (set == all)
        return {};
    QStringList items;
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (set & (1 << i))
            items << QString(letters[i]);
    if (set & emptyBit)
        items << kEmptyName;
    return items.join(QLatin1Char(','));
}

} // namespace

std::optional<std::uint8_t> parseQslSentList(QStringView text, QString* error)
{
    return parseLetterSet(text, QLatin1StringView("YNRQI"), qslsent::Empty, error);
}

std::optional<std::uint8_t> parseSentViaList(QStringView text, QString* error)
{
    return parseLetterSet(text, QLatin1StringView("BDEM"), sentvia::Empty, error);
}

std::optional<std::uint64_t> parseBandList(QStringView text, QString* error)
{
    const std::optional<QStringList> items = listItems(text, error);
    if (!items)
        return std::nullopt;
    std::uint64_t bands = 0;
    for (const QString& item : *items) {
        const int band = adifBandIndex(item.toLatin1());
        if (band < 0) {
            *error = QStringLiteral("unknown band ") + quotedInput(item);
            return std::nullopt;
        }
        // Each band sets its adifBandIndex bit; the written text lists bands in index order, not
        // input order.
        bands |= std::uint64_t(1) << band;
    }
    return bands;
}

std::optional<QList<QByteArray>> parseModeList(QStringView text, QString* error)
{
    const std::optional<QStringList> items = listItems(text, error);
    if (!items)
        return std::nullopt;
    QList<QByteArray> modes;
    for (const QString& item : *items)
        modes << item.toUpper().toLatin1();
    return modes;
}

std::optional<int> parseSelectionDate(QStringView text, QString* error)
{
    const QString trimmed = text.trimmed().toString();
    // Both spellings give the same number: "20240305" and "2024-03-05" each return 20240305.
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        *error = quotedInput(text) + QStringLiteral(" is not a date (YYYYMMDD or YYYY-MM-DD)");
        return std::nullopt;
    }
    // The result is the YYYYMMDD integer that QsoSelection compares with adifDateNumber().
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QString qslSentListText(std::uint8_t set)
{
    return letterSetText(set, qslsent::All, QLatin1StringView("YNRQI"), qslsent::Empty);
}

QString sentViaListText(std::uint8_t set)
{
    return letterSetText(set, sentvia::All, QLatin1StringView("BDEM"), sentvia::Empty);
}

QString bandListText(std::uint64_t bands)
{
    QStringList items;
    for (int i = 0; i < adifBandCount(); ++i)
        if (bands & (std::uint64_t(1) << i))
            items << QString::fromLatin1(adifBandName(i));
    return items.join(QLatin1Char(','));
}

QString modeListText(const QList<QByteArray>& modes)
{
    QStringList items;
    for (const QByteArray& mode : modes)
        items << QString::fromLatin1(mode);
    return items.join(QLatin1Char(','));
}

QString selectionDateText(int date)
{
    // 0 stands for an open bound and is written as empty text; other values are written as ISO
    // dates, so 20240305 becomes "2024-03-05".
    if (date == 0)
        return {};
    return QDate(date / 10000, date / 100 % 100, date % 100).toString(Qt::ISODate);
}

QString SelectionCountText(int selected, int total, int cards)
{
    // The translated text is filled in order with selected, total and cards.
    return TranslateText(QStringLiteral("%1 of %2 QSOs selected, on %3 cards"))
        .arg(selected)
        .arg(total)
        .arg(cards);
}

} // namespace vq
