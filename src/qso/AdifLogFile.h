// Reads a log of either ADIF form into plain fields, for converting it to the other form.
#pragma once

#include "qso/AdifLog.h"

#include <QByteArrayView>

namespace vq {

// The header and the records of the log (the form chosen by content). Values are decoded as the
// card conversion decodes them: ADX as its XML encoding says, the tagged form as UTF-8 when it
// is valid UTF-8 with multi-byte characters, else in the code page. Returns false with the reason
// (and the record or line) when the log cannot be read whole: its damaged records would
// otherwise be lost without a word.
bool readAdifLog(QByteArrayView text, AdifLog& log, QString& error);

} // namespace vq
