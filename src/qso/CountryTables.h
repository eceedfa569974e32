// The resolver's tables and the indexes built over them (internal to the resolver's sources).
#pragma once

#include "qso/CountryResolver.h"
#include "qso/KeyFilter.h"
#include "utils/CompiledMask.h"

#include <QByteArray>

#include <array>
#include <bitset>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vq {

struct CountryResolver::Tables
{
    std::vector<TCountryData> countries;
    std::vector<TPrefix_Record> prefixes;   // sorted by Pref after every file
    std::vector<TPrefix_Record> exactCalls; // likewise
    std::vector<TState_Record> states;
    int damagedLines = 0; // lines of the loaded files reported as not fitting their format

    // Lookup indexes, rebuilt after every file: the Pref texts as bytes, the compiled pattern of
    // every prefix that is not plain text, and those prefixes by their first character.
    std::vector<QByteArray> prefixKeys;
    std::vector<QByteArray> exactKeys;
    std::vector<int> maskOfPrefix; // index into masks, -1 for plain text
    std::vector<CompiledMask> masks;
    // What every pattern needs of the text's first characters (one set per single-character
    // item before anything else): a quick test before the pattern is matched.
    std::vector<std::vector<std::bitset<256>>> patternLeads; // by index into masks
    // The patterns of a block by the third and fourth characters they need, when each is one
    // known character, else by the first character alone.
    std::unordered_map<std::uint32_t, std::vector<int>> patternsByChars;
    std::array<std::vector<int>, 256> otherPatternsByFirstChar;
    // By every distinct key (viewing the key vectors above): the exact-call entry a bisection
    // for it reaches, and the plain prefixes equal to it as a search from its block finds them.
    std::unordered_map<std::string_view, int> exactHits;
    std::unordered_map<std::string_view, std::vector<int>> plainPrefixesByText;
    KeyFilter exactFilter;            // the keys of exactHits
    KeyFilter plainPrefixFilter;      // the keys of plainPrefixesByText
    qsizetype longestPlainPrefix = 0; // no text longer than this is a key of plainPrefixesByText

    void rebuildIndexes();
};

// The key of patternsByChars.
std::uint32_t patternBucket(unsigned char first, unsigned char third, unsigned char fourth);

// Whether a date (day number) lies in an entry's range; `open` is the answer for an entry
// without dates.
bool dateInRange(const TPrefix_Record& entry, int date, bool open);

} // namespace vq
