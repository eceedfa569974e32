// Marking the printed QSOs of an ADIF log as sent, in a new copy of the log.
#pragma once

#include "qso/CardQsos.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace vq {

// What a printed QSO gets: QSL_SENT Y, QSLSDATE `date`, and QSL_SENT_VIA `via` where it had none.
struct SentMark
{
    QDate date;
    QByteArray via = "B";
};

// The log with every record of `records` (spans of this log, as CardQsos gives them) marked: a
// field the record has is rewritten in place (its name's spelling and type indicator kept, the
// new length and value), a missing one is added before the record's <EOR>. Every other byte stays
// as it was. nullopt with `reason` when a span is not a sound record of this log (the log is not
// the one that was read).
std::optional<QByteArray> markSentRecords(QByteArrayView log, std::vector<LogSpan> records,
                                          const SentMark& mark, QString* reason);

// Writes markSentRecords of `log` (the bytes read from `inputFile`) to `outputFile` through a
// temporary file, so an existing output is replaced only by a complete new log. Refuses an
// output that is the input file by any name. False with `reason`; shows no message.
bool writeSentLog(const QString& outputFile, const QString& inputFile, QByteArrayView log,
                  const std::vector<LogSpan>& records, const SentMark& mark, QString* reason);

// The name suggested for the marked copy: the log's name with "-sent" before its extension.
QString sentLogName(const QString& inputFile);

} // namespace vq
