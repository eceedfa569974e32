// The full and the stored form of a table record.
#include "qso/ZkRecordLayout.h"

#include <algorithm>

namespace vq {

// Fixed slots get their byte offset within the packed fixed part; pointer slots get their rank,
// which is their bit number. For example, Integer, String, SmallStr(20), String give fixed indexes
// 0 and 4 (25 fixed bytes) and pointer indexes 0 and 1. mByFieldNo grows to the largest field
// number.
void ZkRecordLayout::build(const TZkFields& fields, int recSize)
{
    mRecSize = recSize;
    mByFieldNo.clear();
    mInOrder.clear();
    mPointerSlots.clear();
    mFixedSlots.clear();
    mFixedBytes = 0;
    for (int i = 0; i < fields.Count(); ++i) {
        const TZkField* field = fields.Fields(i);
        Slot s;
        s.field = field;
        s.pointer = isPointerKind(field->DataType());
        s.offset = std::uint32_t(field->Offset());
        s.size = std::uint32_t(field->DataSize());
        // A string field's default run is capped at its size, so an absent value never reads
        // longer than the field; other kinds go up to kMaxLineFeedRun.
        s.maxLineFeeds = field->DataType() == TZkFieldType::vftString
                             ? std::uint32_t(field->Size())
                             : ZkValueStore::kMaxLineFeedRun;
        if (s.pointer) {
            s.index = std::uint32_t(mPointerSlots.size());
            mPointerSlots.push_back(s);
        } else {
            s.index = std::uint32_t(mFixedBytes);
            mFixedBytes += std::size_t(field->DataSize());
            mFixedSlots.push_back(s);
        }
        if (mByFieldNo.size() <= std::size_t(field->FieldNo()))
            mByFieldNo.resize(std::size_t(field->FieldNo()) + 1);
        mByFieldNo[std::size_t(field->FieldNo())] = s;
        mInOrder.push_back(s);
    }
    // The bitmap is rounded up to whole 64-bit words: 116 pointer fields take 16 bytes, and none
    // take 0.
    mBitBytes = 8 * ((mPointerSlots.size() + 63) / 64);
}

// Fields are compared by number, kind, size and offset, not by identity, so layouts built over
// different field objects can match.
bool ZkRecordLayout::sameAs(const ZkRecordLayout& other) const
{
    const auto sameSlot = [](const Slot& a, const Slot& b) {
        return a.pointer == b.pointer && a.index == b.index &&
               a.field->FieldNo() == b.field->FieldNo() &&
               a.field->DataType() == b.field->DataType() && a.field->Size() == b.field->Size() &&
               a.field->Offset() == b.field->Offset();
    };
    return mRecSize == other.mRecSize &&
           std::equal(mInOrder.begin(), mInOrder.end(), other.mInOrder.begin(),
                      other.mInOrder.end(), sameSlot);
}

// Only the first four bytes of each held slot are rewritten; a blob's length after the handle is
// left as it is.
void ZkRecordLayout::shiftHandles(std::byte* stored, std::uint32_t offset) const
{
    std::byte* at = stored + kHead + mBitBytes + mFixedBytes;
    for (std::size_t i = heldSlots(stored); i > 0; --i, at += kPointerSlot) {
        const std::uint32_t handle = ZkValueStore::shiftedHandle(readHandle(at), offset);
        std::memcpy(at, &handle, sizeof handle);
    }
}

// Bytes 0..3, the line feed count, stay 0. The flag word at offset 4 gets kFullRecord, which
// isFull tests.
void ZkRecordLayout::initFull(std::byte* record) const
{
    std::memset(record, 0, fullSize());
    std::memcpy(record + 4, &kFullRecord, sizeof kFullRecord);
}

// Only slots whose handle is 0 receive the default run; slots already written keep their values.
// The count is written last.
void ZkRecordLayout::setLineFeeds(std::byte* record, std::uint32_t lineFeeds) const
{
    for (const Slot& s : mPointerSlots) {
        std::byte* at = record + kHead + s.offset;
        if (readHandle(at) == 0)
            std::memcpy(at, defaultSlot(s, lineFeeds), s.size);
    }
    std::memcpy(record, &lineFeeds, sizeof lineFeeds);
}

std::size_t ZkRecordLayout::heldSlots(const std::byte* stored) const
{
    std::size_t held = 0;
    for (std::size_t w = 0; w < mBitBytes / 8; ++w)
        held += std::size_t(std::popcount(bitsOf(stored, w)));
    return held;
}

std::size_t ZkRecordLayout::sizeOf(const std::byte* stored) const
{
    return kHead + mBitBytes + mFixedBytes + kPointerSlot * heldSlots(stored);
}

// The flag word stays 0, so isFull is false. A pointer slot equal to the default for the record's
// count is left out. For example, with count 2, a string field of Size 1 is compared against the
// one-line-feed slot. Each held slot is zero-padded to 8 bytes and its bit set. The returned size
// equals what sizeOf computes.
std::size_t ZkRecordLayout::pack(const std::byte* full, std::byte* out) const
{
    const std::uint32_t lineFeeds = readWord(full);
    std::memset(out, 0, kHead + mBitBytes);
    std::memcpy(out, &lineFeeds, sizeof lineFeeds);
    std::byte* fixed = out + kHead + mBitBytes;
    for (const Slot& s : mFixedSlots)
        std::memcpy(fixed + s.index, full + kHead + s.offset, s.size);
    std::byte* next = fixed + mFixedBytes;
    for (const Slot& s : mPointerSlots) {
        if (holdsDefault(s, full, lineFeeds))
            continue;
        std::memset(next, 0, kPointerSlot);
        std::memcpy(next, full + kHead + s.offset, s.size);
        next += kPointerSlot;
        std::byte* word = out + kHead + 8 * (s.index / 64);
        std::uint64_t bits;
        std::memcpy(&bits, word, sizeof bits);
        bits |= std::uint64_t(1) << (s.index % 64);
        std::memcpy(word, &bits, sizeof bits);
    }
    return std::size_t(next - out);
}

// initFull sets the flag, then the stored head's first four bytes replace the count. For pointer
// slots the stored record lacks, slot() yields the default run, so the full form holds those runs.
void ZkRecordLayout::unpack(const std::byte* stored, std::byte* out) const
{
    initFull(out);
    std::memcpy(out, stored, 4); // the line feed count
    for (const std::vector<Slot>* list : {&mFixedSlots, &mPointerSlots})
        for (const Slot& s : *list)
            std::memcpy(out + kHead + s.field->Offset(), slot(*s.field, stored),
                        std::size_t(s.field->DataSize()));
}

} // namespace vq
