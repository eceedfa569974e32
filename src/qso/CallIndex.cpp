// The card builder's index of calls.
#include "qso/CallIndex.h"

#include <cstring>

namespace vq {

void CallIndex::clear()
{
    mSlots.clear();
    mUsed = 0;
}

std::uint32_t CallIndex::hashOf(QByteArrayView call)
{
    // FNV-1a over the bytes; the final xor folds high bits into the low ones, the only bits find
    // uses for the start slot.
    std::uint32_t h = 2166136261u;
    for (char c : call)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 15);
}

std::size_t CallIndex::find(QByteArrayView call, std::uint32_t hash) const
{
    // The slot count is a power of two (1024, doubled by grow), so the mask wraps the probe. The
    // loop ends because set keeps at least half the slots unused.
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = mSlots[i];
        if (!slot.used || (slot.hash == hash && QByteArrayView(slot.call, slot.length) == call))
            return i;
    }
}

int CallIndex::value(QByteArrayView call) const
{
    if (mSlots.empty() || call.size() > kMaxCall)
        return -1;
    const Slot& slot = mSlots[find(call, hashOf(call))];
    return slot.used ? slot.value : -1;
}

void CallIndex::set(QByteArrayView call, int value)
{
    if (call.size() > kMaxCall)
        return;
    // Keeps the load at most one half. With 1024 slots, adding the 513th call gives 513 * 2 = 1026
    // > 1024, so the table grows to 2048. An empty table gets its first 1024 slots here.
    if ((mUsed + 1) * 2 > mSlots.size())
        grow();
    const std::uint32_t hash = hashOf(call);
    Slot& slot = mSlots[find(call, hash)];
    // Setting -1 leaves the slot used, and value then answers -1.
    if (!slot.used) {
        slot.used = true;
        slot.hash = hash;
        slot.length = std::uint8_t(call.size());
        if (!call.isEmpty())
            if (!call.isEmpty())
                std::memcpy(slot.call, call.data(), std::size_t(call.size()));
        ++mUsed;
    }
    slot.value = value;
}

void CallIndex::grow()
{
    std::vector<Slot> old(mSlots.empty() ? 1024 : mSlots.size() * 2);
    old.swap(mSlots);
    const std::size_t mask = mSlots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.used)
            continue;
        // Stored calls are distinct, so reinsertion only probes for a free slot from the kept
        // hash.
        std::size_t i = slot.hash & mask;
        while (mSlots[i].used)
            i = (i + 1) & mask;
        mSlots[i] = slot;
    }
}

} // namespace vq
