/*
 * Turns a spin field's double into display text and reads typed text back into a double.
 * FloatSpinDisplayText rounds with roundToDecimals before the locale formats the value, so halves
 * are settled here and not by the formatter. ParseFloatSpinText checks the parts around the
 * decimal separator with allDigits and builds the value itself, cutting extra decimals. The two
 * share only the locale's decimal point and keep no state.
 */
#include "FloatSpinText.h"

#include <cmath>

namespace vq {
namespace {

// Beyond this magnitude a double has no fractional digits left to round.
constexpr long double kNoFraction = 1e15L;

// Rounds half to even at `decimals` places in long double: 0.125 with 2 decimals scales to 12.5,
// floor 12 is even, so 0.12; 0.375 scales to 37.5, floor 37 is odd, so 38 and 0.38.
long double roundToDecimals(long double value, int decimals)
{
    const long double factor = std::pow(10.0L, decimals);
    const long double scaled = value * factor;
    // Scaled values of 1e15 or more come back unrounded.
    if (std::fabs(scaled) >= kNoFraction)
        return value;
    long double rounded = std::floor(scaled);
    const long double fraction = scaled - rounded;
    // The fraction is always in [0, 1) because floor rounds down, so negatives work too: -0.125
    // gives -12.5, floor -13, fraction 0.5, -13 is odd, so -12 and -0.12.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(rounded, 2.0L) != 0))
        rounded += 1;
    return rounded / factor;
}

bool allDigits(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

QString FloatSpinDisplayText(double value, int decimals, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const long double rounded = roundToDecimals(value, decimals);
    // The 'f' format would round on its own; because the value is already rounded, ties have gone
    // to even before it does.
    QString text = plain.toString(double(rounded), 'f', decimals);
    const QString separator = plain.decimalPoint();
    // Zeros are stripped only after a separator, so "100" with 0 decimals keeps its zeros; "1.50"
    // becomes "1.5" and "2.00" becomes "2." and then "2".
    if (decimals > 0 && text.contains(separator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    // Keeps a zero from showing a minus sign once its decimals are stripped.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

std::optional<double> ParseFloatSpinText(const QString& text, int decimals, const QLocale& locale)
{
    // Clearing the field is a valid entry and means 0, not a parse failure.
    if (text.isEmpty())
        return 0.0;
    const QString separator = locale.decimalPoint();
    // Only the first separator splits the text; a second one lands in the tail and fails the digit
    // check.
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        bool ok = false;
        const double value = locale.toDouble(text, &ok);
        if (!ok)
            return std::nullopt;
        return value;
    }
    // The sign is taken off by hand because the whole part must be digits only; "-,5" leaves an
    // empty whole part, so 0.5 is negated to -0.5.
    QStringView whole = QStringView(text).left(at);
    const bool negative = whole.startsWith(QLatin1Char('-'));
    if (negative || whole.startsWith(QLatin1Char('+')))
        whole = whole.mid(1);
    const QStringView tail = QStringView(text).mid(at + separator.size());
    // The whole part is limited to 15 digits; the tail may be any number of digits, but only its
    // first `decimals` count, so "1,239" with 2 decimals is 1 + 23/100 = 1.23.
    if (!allDigits(whole) || !allDigits(tail) || whole.size() > 15)
        return std::nullopt;
    // With 0 decimals the fraction is empty and every digit after the separator is ignored.
    const QStringView fraction = tail.left(decimals);
    long double value = whole.isEmpty() ? 0 : whole.toString().toLongLong();
    if (!fraction.isEmpty())
        value += fraction.toString().toLongLong() / std::pow(10.0L, fraction.size());
    return double(negative ? -value : value);
}

} // namespace vq
