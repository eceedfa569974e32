// Testing a record's values against the selection criteria.
#include "qso/QsoSelection.h"

#include "qso/AdifBands.h"
#include "qso/QsoTable.h"

#include <QDate>

#include <array>

namespace vq {
namespace {

// The field numbers are looked up by ADIF name once, at static initialisation.
const int kBand = qsoFieldForAdifName("BAND");
const int kQslSent = qsoFieldForAdifName("QSL_SENT");
const int kQslSentVia = qsoFieldForAdifName("QSL_SENT_VIA");
const int kStationCallsign = qsoFieldForAdifName("STATION_CALLSIGN");
const int kOperator = qsoFieldForAdifName("OPERATOR");

// The bit of a one-letter value in `letters` (bit i for letters[i]), `emptyBit` for no value,
// 0 for any other value.
std::uint8_t valueBit(QByteArrayView value, QByteArrayView letters, std::uint8_t emptyBit)
{
    // The value is trimmed first, so a value of only blanks counts as empty.
    value = value.trimmed();
    if (value.isEmpty())
        return emptyBit;
    if (value.size() != 1)
        return 0;
    // Clearing bit 0x20 folds a lower-case letter to upper case: "y" finds 'Y' at index 0 and
    // gives bit 0. A longer value such as "YES" gives 0, which only a full set takes.
    const qsizetype at = letters.indexOf(char(value[0] & ~0x20));
    return at >= 0 ? std::uint8_t(1 << at) : 0;
}

// A set that holds every value it can name takes any value.
bool inSet(std::uint8_t set, std::uint8_t all, std::uint8_t bit)
{
    // A full set takes even bit 0, an unnamed value such as QSL_SENT "V"; a narrower set never
    // matches 0.
    return set == all || (set & bit) != 0;
}

int bandOf(const AdifRecordValues& values)
{
    const QByteArrayView band = values[std::size_t(kBand)].trimmed();
    // BAND wins; only a blank BAND falls back to the band of the FREQ text. A negative result,
    // meaning unknown, is rejected by selects() whenever bands are set.
    return band.isEmpty() ? adifBandOfFreqText(values[qsofield::FREQ]) : adifBandIndex(band);
}

bool equalNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool modeSelected(const QList<QByteArray>& modes, QByteArrayView mode)
{
    mode = mode.trimmed();
    // Cards print USB and LSB as SSB, so SSB takes them too.
    const bool sideband = mode == "USB" || mode == "LSB";
    for (const QByteArray& wanted : modes)
        if (equalNoCase(wanted, mode) || (sideband && wanted == "SSB"))
            return true;
    return false;
}

bool dateSelected(const QsoSelection& selection, QByteArrayView date)
{
    // With neither bound set, the date is not read at all, so even an unreadable date passes. With
    // any bound set, an unreadable date (0) is rejected.
    if (selection.fromDate == 0 && selection.toDate == 0)
        return true;
    const int day = adifDateNumber(date);
    return day != 0 && (selection.fromDate == 0 || day >= selection.fromDate) &&
           (selection.toDate == 0 || day <= selection.toDate);
}

} // namespace

int adifDateNumber(QByteArrayView text)
{
    text = text.trimmed();
    if (text.size() != 8)
        return 0;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    // The eight digits must also name a real day: "20240229" is kept, and "20230229" gives 0.
    return QDate(number / 10000, number / 100 % 100, number % 100).isValid() ? number : 0;
}

bool QsoSelection::selects(const AdifRecordValues& values) const
{
    // The via bit is computed once because both the sentVia set and the noElectronic rule test it.
    const std::uint8_t via = valueBit(values[std::size_t(kQslSentVia)], "BDEM", sentvia::Empty);
    if (!inSet(qslSent, qslsent::All,
               valueBit(values[std::size_t(kQslSent)], "YNRQI", qslsent::Empty)) ||
        !inSet(sentVia, sentvia::All, via) || (noElectronic && via == sentvia::E))
        return false;
    if (!dateSelected(*this, values[qsofield::QSO_DATE]))
        return false;
    if (bands != 0) {
        const int band = bandOf(values);
        if (band < 0 || (bands & (std::uint64_t(1) << band)) == 0)
            return false;
    }
    if (!modes.isEmpty() && !modeSelected(modes, values[qsofield::MODE]))
        return false;
    // The station is STATION_CALLSIGN, else OPERATOR; a QSO with neither gives an empty text,
    // which never equals a non-empty stationCall.
    if (!stationCall.isEmpty()) {
        QByteArrayView station = values[std::size_t(kStationCallsign)].trimmed();
        if (station.isEmpty())
            station = values[std::size_t(kOperator)].trimmed();
        if (!equalNoCase(station, stationCall))
            return false;
    }
    return true;
}

QsoSelection QsoSelection::requestedOrQueued()
{
    QsoSelection selection;
    // Only QSL_SENT is narrowed; every other criterion keeps its default, which takes every QSO.
    selection.qslSent = qslsent::R | qslsent::Q;
    return selection;
}

QsoSelection QsoSelection::notSentYet()
{
    QsoSelection selection;
    selection.qslSent = qslsent::N | qslsent::R | qslsent::Q | qslsent::Empty;
    return selection;
}

} // namespace vq
