// The resolver's tables and the indexes built over them (internal to the resolver's sources).
#pragma once

#include "qso/CountryResolver.h"
#include "utils/CompiledMask.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace vq {

struct CountryResolver::Tables
{
    std::vector<TCountryData> countries;
    std::vector<TPrefix_Record> prefixes;   // sorted by Pref after every file
    std::vector<TPrefix_Record> exactCalls; // likewise
    std::vector<TState_Record> states;

    // Lookup indexes, rebuilt after every file: the Pref texts as bytes, the compiled pattern of
    // every prefix that is not plain text, and those prefixes by their first character.
    std::vector<QByteArray> prefixKeys;
    std::vector<QByteArray> exactKeys;
    std::vector<int> maskOfPrefix; // index into masks, -1 for plain text
    std::vector<CompiledMask> masks;
    std::array<std::vector<int>, 256> patternsByFirstChar;

    void rebuildIndexes();
};

// Whether a date (day number) lies in an entry's range; `open` is the answer for an entry
// without dates.
bool dateInRange(const TPrefix_Record& entry, int date, bool open);

} // namespace vq
