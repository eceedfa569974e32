// Number texts of the record table: strict decimal parsing and the locale's general decimal form.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace vq {

// Strict decimal integer (optional sign, digits, nothing else) within [min, max]; throws
// ZkConversionError otherwise, an empty text included.
std::int64_t parseZkInteger(QByteArrayView text, std::int64_t min, std::int64_t max);
// Locale-aware decimal number; throws ZkConversionError for anything else.
double parseZkFloat(QByteArrayView text);
// Boolean text: "True"/"False" in any case or a number (non-zero is true); throws otherwise.
bool parseZkBoolean(QByteArrayView text);

// Up to 15 significant digits with the locale's decimal separator, no grouping.
QByteArray formatZkFloat(double value);

} // namespace vq
