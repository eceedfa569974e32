// Value formats of ADIF dates, times and frequencies.
#include "qso/AdifFormats.h"

#include "qso/ZkNumberText.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace vq {
namespace {

// Indexed by month number minus one.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Month number of two characters; 0 when they are not a number.
int monthNumber(QByteArrayView text)
{
    int month = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), month);
    // The whole text must be a number: "1a" and "" both give 0, and the caller then treats 0 as no
    // month.
    return error == std::errc() && ptr == text.data() + text.size() ? month : 0;
}

QChar decimalPoint()
{
    // Read from the default locale once, on the first call; later changes to the default locale
    // are not seen.
    static const QChar point = QLocale().decimalPoint().front();
    return point;
}

// A plain decimal number ("-" digits, one point, digits) parsed without the locale machinery;
// nullopt-like false for anything else.
bool parsePlainNumber(QByteArrayView text, double& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool digit = false;
    for (const char* p = begin; p != end; ++p)
        digit = digit || (*p >= '0' && *p <= '9');
    if (!digit)
        return false;
    // Example: "14.074" parses to 14.074, while "14,074" fails because from_chars must consume the
    // whole text.
    const auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    return error == std::errc() && ptr == end;
}

double parseFrequency(QByteArrayView text)
{
    double value = 0;
    if (parsePlainNumber(text, value))
        return value;
    // Fallback path: each '.' becomes the locale's decimal point before the text goes to
    // parseZkFloat, which throws for text that is no number.
    QByteArray local = text.toByteArray();
    local.replace('.', QString(decimalPoint()).toLatin1());
    return parseZkFloat(local);
}

void appendFixed(double value, int decimals, QByteArray& out)
{
    char buffer[64];
    const auto [ptr, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // When to_chars fails, for example because the buffer is too small, the value is formatted
    // with the C locale instead.
    if (error != std::errc()) {
        out.append(QLocale::c().toString(value, 'f', decimals).toLatin1());
        return;
    }
    const qsizetype start = out.size();
    out.append(buffer, ptr - buffer);
    // The point is swapped for the locale's only in the bytes appended by this call, from `start`
    // onward.
    if (decimalPoint() != QLatin1Char('.'))
        for (qsizetype i = start; i < out.size(); ++i)
            if (out[i] == '.')
                out[i] = char(decimalPoint().toLatin1());
}

} // namespace

void formatAdifDateInto(QByteArrayView text, int dateFormat, QByteArray& out)
{
    // Clears `out` while keeping its capacity, so a reused buffer does not allocate again.
    out.resize(0);
    if (text.size() != 8) {
        out.append("WRONG DATE");
        return;
    }
    const QByteArrayView year = text.first(4);
    const QByteArrayView month = text.sliced(4, 2);
    const QByteArrayView day = text.sliced(6, 2);
    switch (dateFormat) {
    // Example: "20111109" gives "09 Nov 2011"; a month of "13" or "ab" gives the text unchanged.
    case 0: {
        const int number = monthNumber(month);
        if (number < 1 || number > 12) {
            out.append(text);
            return;
        }
        out.append(day).append(' ').append(kMonths[number - 1]).append(' ').append(year);
        return;
    }
    case 1:
        out.append(day).append('-').append(month).append('-').append(year);
        return;
    case 2:
        // Keeps only the last two year digits: "20111109" gives "09-11-11".
        out.append(day).append('-').append(month).append('-').append(year.sliced(2));
        return;
    default:
        out.append(text);
    }
}

void formatAdifTimeInto(QByteArrayView text, QByteArray& out)
{
    out.resize(0);
    // Seconds are dropped ("123456" gives "12:34"), and any other length leaves `out` empty.
    if (text.size() == 4 || text.size() == 6)
        out.append(text.first(2)).append(':').append(text.sliced(2, 2));
}

void formatAdifFreqInto(QByteArrayView text, int freqFormat, QByteArray& out)
{
    out.resize(0);
    if (text.isEmpty())
        return;
    if (freqFormat < 0 || freqFormat > 2) {
        out.append(text);
        return;
    }
    const double value = parseFrequency(text);
    // Examples for "14.074": format 0 gives "14.074" and format 1 gives "14.1". Format 2 gives
    // "14", because std::trunc cuts rather than rounds, so "14.9" also gives "14". With format 2,
    // "3.573" gives "3.6" because it is below 7.
    if (freqFormat == 0)
        appendFixed(value, 3, out);
    else if (freqFormat == 1 || value < 7)
        appendFixed(value, 1, out);
    else
        appendFixed(std::trunc(value), 0, out);
}

// These wrappers allocate a fresh buffer on every call; the Into forms reuse one.
QByteArray FormatAdifDate(QByteArrayView text, int dateFormat)
{
    QByteArray out;
    formatAdifDateInto(text, dateFormat, out);
    return out;
}

QByteArray FormatAdifTime(QByteArrayView text)
{
    QByteArray out;
    formatAdifTimeInto(text, out);
    return out;
}

QByteArray FormatAdifFreq(QByteArrayView text, int freqFormat)
{
    QByteArray out;
    formatAdifFreqInto(text, freqFormat, out);
    return out;
}

} // namespace vq
