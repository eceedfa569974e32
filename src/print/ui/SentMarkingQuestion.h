// The question after printing from a log: mark the printed QSOs as sent in a new copy of it.
#pragma once

#include "print/PrintJob.h"
#include "qso/AdifSentMarking.h"

class QWidget;

namespace vq {

// What marking after a print job needs; every reference must outlive the preview.
struct SentMarkingInput
{
    QString logFile;
    QByteArrayView log; // the bytes the cards were read from
    const CardQsos* cardQsos = nullptr;
    const PrintDocument* document = nullptr;
    QByteArray via; // QSL_SENT_VIA for a QSO without one
};

// Asks "Mark the N printed QSOs as sent?" for the QSOs on pages `printed`; on Yes, a save dialog
// (suggesting the log's name with "-sent") and the new log written there. Failures are shown.
// Returns whether a log was written.
bool AskToMarkSent(QWidget* parent, const SentMarkingInput& input, PageRange printed);

} // namespace vq
