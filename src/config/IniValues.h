// Text forms of the typed values kept in ini files.
#pragma once

#include <QString>

#include <optional>

namespace vq {

// A 32-bit signed integer: leading blanks, an optional sign, then decimal digits or hexadecimal
// ones after "$" or "0x"; nothing may follow. Hexadecimal texts give the 32-bit pattern they
// spell ("$FFFFFFFF" is -1). nullopt for anything else or a value out of range.
std::optional<int> parseIniInteger(QStringView text);

// "1" is true and "0" false; any other number is true unless it is zero; "TRUE" and "FALSE" count
// in any letter case. nullopt for anything else.
std::optional<bool> parseIniBool(QStringView text);

// "True" or "False".
QString iniBoolText(bool value);

} // namespace vq
