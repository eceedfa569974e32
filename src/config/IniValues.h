// Text forms of the typed values kept in ini files.
#pragma once

#include <QString>

#include <optional>

namespace vq {

// "1" is true and "0" false; any other number is true unless it is zero; "TRUE" and "FALSE" count
// in any letter case. nullopt for anything else.
std::optional<bool> parseIniBool(QStringView text);

// "True" or "False".
QString iniBoolText(bool value);

} // namespace vq
