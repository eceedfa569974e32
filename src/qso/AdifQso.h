// One QSO as the ADIF reader hands it to the card builder.
#pragma once

#include "qso/QsoTable.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace vq {

// Normalised items (8-bit texts) and the record's values as read, by QSO table field number.
// The buffers are reused from record to record.
struct AdifQso
{
    QByteArray call;
    QByteArray rawDate;
    QByteArray date;
    QByteArray timeOn;
    QByteArray timeOff;
    QByteArray freq;
    QByteArray mode;
    QByteArray rstRcvd;
    QByteArray rstSent;
    QByteArray via;
    QByteArray iota;
    std::array<QByteArrayView, qsofield::Count> fields; // the further fields as read
};

} // namespace vq
