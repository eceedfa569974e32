// Numbers and yes/no answers read from texts, with a default for texts that do not parse.
#pragma once

#include <QString>

#include <optional>

namespace vq {

// An integer as StrToIntDefault reads it; no value when the text does not parse.
std::optional<int> parseInt(QStringView text);

// An integer: optional leading blanks, an optional sign, then decimal digits or hexadecimal ones
// after "$" or "0x". Decimal values must fit 32 bits; hexadecimal ones may use all 32 bits and are
// taken as that bit pattern ("$FFFFFFFF" is -1), as colour values are written. Anything else,
// including trailing characters, gives `defaultValue`.
int StrToIntDefault(QStringView text, int defaultValue);

// A decimal number typed with either "," or "." as the separator: keeps "-" and the digits, takes
// ",", "." and the locale's separator as the decimal separator and drops every other character
// ("12,5 mm" is 12.5). A text that is empty or does not parse then gives `defaultValue`.
double TextToFloatDefault(QStringView text, double defaultValue);

// A yes/no value typed by the user: "ДА" (yes) and "НЕТ" (no) in any case, "TRUE"/"FALSE" in any
// case, or a number (non-zero is true). Any other text gives no value.
std::optional<bool> YesNoToBool(QStringView text);

} // namespace vq
