// Field kinds, states, sort options and errors of the in-memory record table.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <stdexcept>

namespace vq {

enum class TZkFieldType : std::uint8_t {
    vftUnknown = 0,
    vftSmallInt = 1,
    vftInteger = 2,
    vftLargeInt = 3,
    vftBoolean = 4,
    vftDouble = 5,
    vftCurrency = 6,
    vftDate = 7,
    vftTime = 8,
    vftDateTime = 9,
    vftAutoInc = 10,
    vftSmallStr = 11,
    vftString = 12,
    vftBlob = 13,
    vftMemo = 14,
    vftFmtMemo = 15,
    vftGraphic = 16,
};

enum class TZkState : std::uint8_t { vtsInsert = 0, vtsEdit = 1, vtsBrowise = 2, vtsNone = 3 };

// Bits of the sort option set.
using TZkSortOptions = unsigned;
inline constexpr TZkSortOptions vsoCaseInsensitive = 1;
inline constexpr TZkSortOptions vsoDescendSort = 2;
inline constexpr TZkSortOptions vsoInsertInOrder = 4;

// Kinds whose slot refers to a value held outside the record (vftString up to vftGraphic).
constexpr bool isPointerKind(TZkFieldType type)
{
    return type >= TZkFieldType::vftString;
}
// Kinds whose slot holds a byte block with its length (vftBlob up to vftGraphic).
constexpr bool isBlobKind(TZkFieldType type)
{
    return type >= TZkFieldType::vftBlob;
}

// A text that is not a number where one is needed (the standard conversion error).
class ZkConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A key search over fields that cannot serve as keys.
class ZkDatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace vq
