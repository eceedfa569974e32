// Parsing and writing of boolean ini values.
#include "IniValues.h"

#include <cmath>

namespace vq {

std::optional<bool> parseIniBool(QStringView text)
{
    if (text == u"1")
        return true;
    if (text == u"0")
        return false;
    const QString upper = text.toString().toUpper();
    bool isNumber = false;
    const double number = upper.toDouble(&isNumber);
    // Numbers are tried before the words, so "2.5" is true and "-0.0" false. A non-finite result
    // falls through to the word checks and ends as nullopt.
    if (isNumber && std::isfinite(number))
        return number != 0.0;
    if (upper == u"TRUE")
        return true;
    if (upper == u"FALSE")
        return false;
    return std::nullopt;
}

QString iniBoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace vq
