// Translation of a mask text of the pattern language into the item program the matcher runs.
#pragma once

#include <QString>

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

enum class MaskOp : std::uint8_t {
    Literal,      // one character, exactly
    AnyChar,      // ?
    Letter,       // @ : "A" to "Z"
    Digit,        // $ : "0" to "9"
    Star,         // * : any run of characters, shortest first
    Class,        // [ ] and { } : one character of a set
    ScanChar,     // %c
    SkipPast,     // %C : up to and including a target character
    Int,          // %d
    UInt,         // %D
    Long,         // %l
    ULong,        // %L
    Float,        // %f
    Text,         // %s
    Word,         // %w
    SetRun,       // %y[ ]
    Search,       // %S : skip past a text
    Alternatives, // %( | )
    Blanks,       // %p
    Skip,         // %z
};

// One item of a compiled mask. Sets and texts live in side tables of the program so that items
// stay small; `data` indexes them.
struct MaskItem
{
    MaskOp op = MaskOp::Literal;
    bool bounded = false; // %s: has a terminator; %w: more mask follows it
    char16_t ch = 0;      // Literal: the character; %s: the terminator; %C: the target
    int count = 0;        // the number written between "%" and the letter, 0 when none
    int data = 0;         // Class, SetRun: set; Search: search text; Alternatives: first text
    int dataCount = 0;    // Alternatives: number of texts
};

// The accepted characters of a set item, indexed by the low 8 bits of a character code.
using MaskCharSet = std::bitset<256>;

// The text of a %S item (low 8 bits per character) and, for each length k of a prefix of it, the
// length of the longest proper prefix that is also a suffix of those k + 1 bytes.
struct MaskSearchText
{
    std::string bytes;
    std::vector<int> border;
};

struct MaskProgram
{
    std::vector<MaskItem> items;
    std::vector<MaskCharSet> sets;
    std::vector<std::string> texts;       // %( ) alternatives, low 8 bits per character
    std::vector<MaskSearchText> searches; // %S texts
};

// Longest text of a %S item and longest alternative list of a %( ) item (separators included).
inline constexpr int kMaxSearchText = 256;
inline constexpr int kMaxAlternativesText = 255;

// Compiles `mask`; no value for an empty or invalid mask (an unclosed "[", "{", "%(" or "%S[",
// a class element of the wrong length, "%C" without its target, an over-long %S or %( ) text).
std::optional<MaskProgram> CompileMask(const QString& mask);

} // namespace vq
