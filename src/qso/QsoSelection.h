// Which QSOs of a log go onto cards: criteria on QSL_SENT, QSL_SENT_VIA, date, band, mode and
// station call, tested on each record's values as read.
#pragma once

#include "qso/QsoPreparation.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace vq {

// Bits of QsoSelection::qslSent: the QSL_SENT values a selection can name, "empty" for a QSO
// without one.
namespace qslsent {
inline constexpr std::uint8_t Y = 1 << 0;
inline constexpr std::uint8_t N = 1 << 1;
inline constexpr std::uint8_t R = 1 << 2;
inline constexpr std::uint8_t Q = 1 << 3;
inline constexpr std::uint8_t I = 1 << 4;
inline constexpr std::uint8_t Empty = 1 << 5;
inline constexpr std::uint8_t All = (1 << 6) - 1;
} // namespace qslsent

// Bits of QsoSelection::sentVia: the QSL_SENT_VIA values (bureau, direct, electronic, manager).
namespace sentvia {
inline constexpr std::uint8_t B = 1 << 0;
inline constexpr std::uint8_t D = 1 << 1;
inline constexpr std::uint8_t E = 1 << 2;
inline constexpr std::uint8_t M = 1 << 3;
inline constexpr std::uint8_t Empty = 1 << 4;
inline constexpr std::uint8_t All = (1 << 5) - 1;
} // namespace sentvia

// A default-constructed selection takes every QSO. Values are compared without regard to letter
// case; a QSO without a field counts as "empty" for that criterion. A set holding every value it
// can name takes also the values it cannot name (QSL_SENT "V"); a narrower set takes only its own.
struct QsoSelection
{
    std::uint8_t qslSent = qslsent::All;
    std::uint8_t sentVia = sentvia::All;
    bool noElectronic = false; // leaves out QSL_SENT_VIA E whatever sentVia says
    int fromDate = 0;          // QSO_DATE as YYYYMMDD, 0: open
    int toDate = 0;            // likewise, included
    // Bit per adifBandIndex; 0 takes every band. A QSO's band is its BAND, else the band of its
    // FREQ.
    std::uint64_t bands = 0;
    QList<QByteArray> modes; // upper case; empty takes every mode
    QByteArray stationCall;  // upper case; STATION_CALLSIGN, else OPERATOR; empty takes every one

    bool operator==(const QsoSelection&) const = default;

    bool selectsEverything() const { return *this == QsoSelection(); }
    // Whether the QSO of a record with these values (by QSO table field, as read) is selected.
    // Reads nothing else: several threads may ask at once.
    bool selects(const AdifRecordValues& values) const;

    // QSL_SENT R or Q.
    static QsoSelection requestedOrQueued();
    // QSL_SENT N, R, Q or none.
    static QsoSelection notSentYet();
};

// YYYYMMDD of a valid ADIF date text (eight digits of a real day), 0 otherwise.
int adifDateNumber(QByteArrayView text);

} // namespace vq
