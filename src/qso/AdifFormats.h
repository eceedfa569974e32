// Value formats applied to ADIF dates, times and frequencies when a log is read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vq {

// YYYYMMDD as "09 Nov 2011" (0), "09-11-2011" (1) or "09-11-11" (2); another length gives
// "WRONG DATE"; another format, or a month that is not a number 1-12 with format 0, the text
// unchanged.
QByteArray FormatAdifDate(QByteArrayView text, int dateFormat);
// HHMM or HHMMSS as HH:MM; any other length gives an empty text.
QByteArray FormatAdifTime(QByteArrayView text);
// Megahertz with three decimals (0), one decimal (1), or below 7 one decimal and else the whole
// megahertz (2), with the locale's decimal separator; another format gives the text as read.
// Throws ZkConversionError when the text is not a number; an empty text stays empty.
QByteArray FormatAdifFreq(QByteArrayView text, int freqFormat);

// The same into a buffer that is reused from call to call (no allocation once it is big enough).
void formatAdifDateInto(QByteArrayView text, int dateFormat, QByteArray& out);
void formatAdifTimeInto(QByteArrayView text, QByteArray& out);
void formatAdifFreqInto(QByteArrayView text, int freqFormat, QByteArray& out);

} // namespace vq
