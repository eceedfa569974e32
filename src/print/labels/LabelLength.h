// Lengths of the label makers' catalogue: a number with an optional unit, turned into millimetres.
#pragma once

#include <QStringView>

#include <optional>

namespace vq {

// The longest length the catalogue may give, in millimetres: far beyond any sheet, so that a
// damaged value is refused instead of turned into a page that cannot exist.
inline constexpr double kMaxLabelLengthMM = 5000;

// `text` as millimetres: a decimal number (a dot as separator, an exponent allowed), optional
// blanks, then "pt", "in", "mm", "cm", "pc" or nothing (points); a unit without a number, or an
// empty text, is 0 (the installed catalogue has such values). Nothing for any other text, a
// negative value, or one above kMaxLabelLengthMM.
std::optional<double> ParseLabelLength(QStringView text);

} // namespace vq
