// Where a record's field slots lie: every slot in a record being written, only the filled ones in
// a stored record.
#pragma once

#include "qso/ZkField.h"
#include "qso/ZkValueStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq {

// Two forms of a record, each starting with a head that tells them apart.
//
// Full: the head, then RecSize bytes with every field's slot at its Offset(). Records being
// inserted or edited and the key buffer have this form, so values are written in place.
//
// Stored: the head, a bit per string or blob field telling whether the record holds its slot,
// the slots of the other kinds as in the full form but packed together, then the held string and
// blob slots, eight bytes each, in field order. A string or blob field whose slot is not held
// reads as the record's line feed count of line feeds (a string field's cut to its size), empty
// when that count is 0: a card does not store the fields none of its QSOs has.
//
// Both forms are read with slot(); a stored record is read-only and made by pack().
class ZkRecordLayout
{
public:
    // Lays the slots out for `fields` and a full record of `recSize` bytes.
    void build(const TZkFields& fields, int recSize);
    int recSize() const { return mRecSize; }

    std::size_t fullSize() const { return kHead + std::size_t(mRecSize); }
    // The largest stored form.
    std::size_t maxStoredSize() const
    {
        return kHead + mBitBytes + mFixedBytes + kPointerSlot * mPointerSlots.size();
    }
    // Zero slots, line feed count 0.
    void initFull(std::byte* record) const;
    static bool isFull(const std::byte* record) { return readWord(record + 4) & kFullRecord; }

    // The field's slot bytes in either form (a shared read-only default when a stored record does
    // not hold it); the slot's size is the field's DataSize() (at most eight bytes for string and
    // blob fields). Inline: a card's fields are read a hundred at a time.
    const std::byte* slot(const TZkField& field, const std::byte* record) const
    {
        if (isFull(record))
            return record + kHead + field.Offset();
        const Slot& s = mByFieldNo[std::size_t(field.FieldNo())];
        if (!s.pointer)
            return fixedPart(record) + s.index;
        const std::size_t word = s.index / 64;
        const std::uint64_t bits = bitsOf(record, word);
        const std::uint64_t below = (std::uint64_t(1) << (s.index % 64)) - 1;
        if (!(bits & (below + 1)))
            return defaultSlot(s, readWord(record));
        std::size_t held = std::size_t(std::popcount(bits & below));
        for (std::size_t w = 0; w < word; ++w)
            held += std::size_t(std::popcount(bitsOf(record, w)));
        return fixedPart(record) + mFixedBytes + kPointerSlot * held;
    }
    // The slot in a full record.
    static std::byte* fullSlot(const TZkField& field, std::byte* record)
    {
        return record + kHead + field.Offset();
    }

    // Sets every string or blob slot of a full record that holds no value to `lineFeeds` line
    // feeds, and makes that the count a stored form leaves out. 0 <= lineFeeds <= 4096.
    void setLineFeeds(std::byte* record, std::uint32_t lineFeeds) const;

    // Writes the stored form of a full record into `out` (room for maxStoredSize()) and returns
    // its size. Value handles move along; no value is copied.
    std::size_t pack(const std::byte* full, std::byte* out) const;
    // The size of a stored record.
    std::size_t sizeOf(const std::byte* stored) const;
    // The full form of a stored record into `out` (fullSize() bytes).
    void unpack(const std::byte* stored, std::byte* out) const;

    // Whether records of `other` read the same in this layout: the same fields, kinds, sizes and
    // slots.
    bool sameAs(const ZkRecordLayout& other) const;
    // Renumbers the stored-value handles a stored record holds for a value store that took them
    // over with `offset` (ZkValueStore::takeValuesOf).
    void shiftHandles(std::byte* stored, std::uint32_t offset) const;

    // The slots of a stored record in the fields' order, in one pass over its bits and told
    // apart without reading the fields: held(field, slot) for a string or blob slot it holds,
    // absent(field, lineFeeds) for one it lacks (the record's count of line feeds, cut to a
    // string field's size: what slot() reads then), and other(field, slot) for the other kinds.
    template<typename Held, typename Absent, typename Other>
    void forEachStoredSlot(const std::byte* stored, Held&& held, Absent&& absent,
                           Other&& other) const
    {
        const std::byte* fixed = fixedPart(stored);
        const std::byte* heldAt = fixed + mFixedBytes;
        const std::uint32_t lineFeeds = readWord(stored);
        for (const Slot& s : mInOrder) {
            if (!s.pointer) {
                other(*s.field, fixed + s.index);
            } else if ((bitsOf(stored, s.index / 64) >> (s.index % 64)) & 1) {
                held(*s.field, heldAt);
                heldAt += kPointerSlot;
            } else {
                absent(*s.field, std::min(lineFeeds, s.maxLineFeeds));
            }
        }
    }

    // Calls f(handle) for every string or blob slot's value handle a record holds.
    template<typename F> void forEachHandle(const std::byte* record, F&& f) const
    {
        if (!isFull(record)) {
            forEachHeldHandle(record, f);
            return;
        }
        for (const Slot& s : mPointerSlots)
            f(readHandle(slot(*s.field, record)));
    }
    // Calls f(handle) for the string and blob slots a stored record holds (the others hold line
    // feed runs, which have no storage).
    template<typename F> void forEachHeldHandle(const std::byte* stored, F&& f) const
    {
        std::size_t held = 0;
        for (std::size_t w = 0; w < mBitBytes / 8; ++w)
            held += std::size_t(std::popcount(bitsOf(stored, w)));
        const std::byte* at = fixedPart(stored) + mFixedBytes;
        for (std::size_t i = 0; i < held; ++i, at += kPointerSlot)
            f(readHandle(at));
    }
    // The bytes a stored record takes before its held slots: what the first look at it reads.
    std::size_t storedHeadSize() const { return kHead + mBitBytes + mFixedBytes; }

private:
    // The head: the line feed count, then flags.
    static constexpr std::size_t kHead = 8;
    static constexpr std::uint32_t kFullRecord = 1;
    static constexpr std::size_t kPointerSlot = 8;

    // Slots of `count` line feeds for every count: the run's handle, then its length (which a
    // blob slot holds).
    struct LineFeedSlot
    {
        std::uint32_t handle;
        std::uint32_t length;
    };
    static constexpr auto kLineFeedSlots = [] {
        std::array<LineFeedSlot, ZkValueStore::kMaxLineFeedRun + 1> made{};
        for (std::uint32_t count = 0; count <= ZkValueStore::kMaxLineFeedRun; ++count)
            made[count] = {ZkValueStore::lineFeedRun(count), count};
        return made;
    }();

    // What a record's walk over its slots needs of a field, at hand without reading the field.
    struct Slot
    {
        const TZkField* field = nullptr;
        bool pointer = false;
        std::uint32_t index = 0;  // among the string and blob fields, or offset among the others
        std::uint32_t offset = 0; // the field's Offset() in a full record
        std::uint32_t size = 0;   // its DataSize()
        std::uint32_t maxLineFeeds = 0; // the line feeds the field can hold: a string's size
    };

    static std::uint32_t readWord(const std::byte* at)
    {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    static std::uint32_t readHandle(const std::byte* slot) { return readWord(slot); }
    // The slot bytes a stored record's string or blob field reads when the record lacks it.
    static const std::byte* defaultSlot(const Slot& s, std::uint32_t lineFeeds)
    {
        return reinterpret_cast<const std::byte*>(
            &kLineFeedSlots[std::min(lineFeeds, s.maxLineFeeds)]);
    }
    static bool holdsDefault(const Slot& s, const std::byte* full, std::uint32_t lineFeeds)
    {
        const std::byte* at = full + kHead + s.offset;
        const LineFeedSlot& fallback = kLineFeedSlots[std::min(lineFeeds, s.maxLineFeeds)];
        return readWord(at) == fallback.handle &&
               (s.size == 4 || readWord(at + 4) == fallback.length);
    }
    static std::uint64_t bitsOf(const std::byte* stored, std::size_t word)
    {
        std::uint64_t bits;
        std::memcpy(&bits, stored + kHead + 8 * word, sizeof bits);
        return bits;
    }
    // The number of string and blob slots a stored record holds.
    std::size_t heldSlots(const std::byte* stored) const;
    const std::byte* fixedPart(const std::byte* stored) const { return stored + kHead + mBitBytes; }

    int mRecSize = 0;
    std::size_t mBitBytes = 0;   // bitmap of held string and blob slots, whole 64-bit words
    std::size_t mFixedBytes = 0; // the other kinds' slots
    std::vector<Slot> mByFieldNo;
    std::vector<Slot> mInOrder;
    std::vector<Slot> mPointerSlots;
    std::vector<Slot> mFixedSlots;
};

} // namespace vq
