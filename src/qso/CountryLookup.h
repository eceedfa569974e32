// The resolver's lookups on 8-bit call texts, without building result texts.
#pragma once

#include "qso/CountryTables.h"

#include <QByteArrayView>

namespace vq {

// A call split by AnalyzeCall; the calls are parts of the analysed text.
struct CallParts
{
    bool valid = false;
    bool validForDxcc = true;
    QByteArrayView homeCall;
    QByteArrayView flashCall;
    char digit = 0; // the single digit written after "/", 0 when none
};

// A country found, with the zone overrides of the entry that found it.
struct CountryMatch
{
    int country = -1;
    std::uint16_t waz = 0;
    std::uint16_t itu = 0;
    bool district = false;
};

// The station prefix built from a call (BuildPrefix).
class PrefixText
{
public:
    QByteArrayView prefix() const { return QByteArrayView(mText, mLength); }
    // The prefix when a digit was given, otherwise the call itself.
    QByteArrayView searchText(QByteArrayView call) const { return mDigitGiven ? prefix() : call; }

private:
    friend PrefixText buildPrefixText(QByteArrayView call, char digit);
    char mText[40] = {};
    qsizetype mLength = 0;
    bool mDigitGiven = false;
};

PrefixText buildPrefixText(QByteArrayView call, char digit);

class CountryLookup
{
public:
    explicit CountryLookup(const CountryResolver::Tables& tables)
        : mTables(tables)
    {}

    CallParts analyze(QByteArrayView call, int date, bool checkShape) const;
    CountryMatch findExact(QByteArrayView call, int date) const;
    CountryMatch findPrefix(QByteArrayView text, int date) const;
    // FindCountry once the call is analysed and valid: the exact call, else its prefix.
    CountryMatch findCountry(QByteArrayView call, const CallParts& parts, int date) const;

private:
    CountryMatch matchOf(const TPrefix_Record& entry, bool district) const;

    const CountryResolver::Tables& mTables;
};

} // namespace vq
