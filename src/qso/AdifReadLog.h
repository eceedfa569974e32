// What reading a log gives the card builder: the QSOs, and where and why reading stopped.
#pragma once

#include "qso/PreparedQsos.h"

#include <QByteArray>
#include <QString>

namespace vq {

// Where and why reading stopped early. In the tagged form the record is given as offsets in the
// log; in ADX as its first line, with the reason.
struct AdifReadFailure
{
    bool failed = false;
    qsizetype recordStart = 0;
    qsizetype recordEnd = 0;
    QString reason; // ADX only
};

struct AdifReadLog
{
    PreparedQsos qsos;
    AdifReadFailure failure;
    QByteArray programId;      // the header's PROGRAMID, else the first record's
    QByteArray programVersion; // likewise PROGRAMVERSION
};

} // namespace vq
