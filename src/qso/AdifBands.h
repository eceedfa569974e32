// The ADIF band table: band names and the frequencies (MHz) each band spans.
#pragma once

#include <QByteArrayView>

namespace vq {

// Index of the band named `name` in any letter case ("20m", "70CM"), -1 when it is no ADIF band.
int adifBandIndex(QByteArrayView name);
// The band's name as the table writes it (lower case); `index` from adifBandIndex.
const char* adifBandName(int index);
int adifBandCount();
// Index of the band whose range holds `mhz` (edges included), -1 outside every band.
int adifBandOfFrequency(double mhz);
// The band of an ADIF FREQ value (a decimal number of MHz with "."), -1 when it is no number or
// lies outside every band.
int adifBandOfFreqText(QByteArrayView freq);

} // namespace vq
