// The text of a fractional spin field: how a value is shown and how typed text is read back.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace vq {

// `value` rounded to `decimals` places (halves to even) with the locale's decimal separator and
// no group separators; trailing zeros of the decimals are dropped, and the separator when none
// remain. With 0 decimals the whole number nearest to the value.
QString FloatSpinDisplayText(double value, int decimals, const QLocale& locale);

// Reads typed text: an empty text is 0; a text without the locale's decimal separator is read in
// the locale's number format ("1e3" is 1000); with the separator, the digits after it are cut
// (not rounded) to `decimals` places and the sign of the whole part ("-" alone too) is the
// number's. No value when the text is not a number.
std::optional<double> ParseFloatSpinText(const QString& text, int decimals, const QLocale& locale);

} // namespace vq
