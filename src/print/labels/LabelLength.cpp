/*
 * Parses a catalogue length by splitting trailing letters off as the unit. The rest is read as a
 * C-locale number and scaled to millimetres.
 */
#include "LabelLength.h"

#include <QLocale>

#include <cmath>

namespace vq {
namespace {

constexpr double kMMPerInch = 25.4;

struct LengthUnit
{
    const char* name;
    double mm;
};

// The first entry doubles as the unit for a bare number, so points must stay first.
constexpr LengthUnit kUnits[] = {
    {"pt", kMMPerInch / 72}, {"in", kMMPerInch}, {"mm", 1}, {"cm", 10}, {"pc", kMMPerInch / 6},
};

// Millimetres per unit `name`; points for no name; nothing for an unknown unit.
std::optional<double> unitMM(QStringView name)
{
    if (name.isEmpty())
        return kUnits[0].mm;
    for (const LengthUnit& unit : kUnits) {
        if (name == QLatin1StringView(unit.name))
            return unit.mm;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ParseLabelLength(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    qsizetype end = trimmed.size();
    // Only trailing letters form the unit: in "1.5e2mm" just "mm" is taken, and the exponent's e
    // stays with the number.
    while (end > 0 && trimmed[end - 1].isLetter())
        --end;
    const std::optional<double> unit = unitMM(trimmed.sliced(end));
    const QStringView number = trimmed.first(end).trimmed();
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    // An empty number counts as 0, so "mm" alone or a blank text yields 0 mm.
    bool ok = number.isEmpty();
    const double value = ok ? 0 : c.toDouble(number, &ok);
    if (!ok || !unit || !std::isfinite(value) || value < 0)
        return std::nullopt;
    const double mm = value * *unit;
    if (mm > kMaxLabelLengthMM)
        return std::nullopt;
    return mm;
}

} // namespace vq
