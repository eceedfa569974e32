// An index from call signs (at most 20 bytes) to card numbers, for the card builder's hot path.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace vq {

// Open addressing with the calls kept inline, so a lookup usually reads one cache line: a
// million QSOs look their call up a million times.
class CallIndex
{
public:
    static constexpr qsizetype kMaxCall = 20;

    void clear();
    // The value stored for the call, or -1.
    int value(QByteArrayView call) const;
    void set(QByteArrayView call, int value);

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::int32_t value = 0;
        std::uint8_t length = 0;
        bool used = false;
        char call[kMaxCall] = {};
    };

    static std::uint32_t hashOf(QByteArrayView call);
    std::size_t find(QByteArrayView call, std::uint32_t hash) const;
    void grow();

    std::vector<Slot> mSlots;
    std::size_t mUsed = 0;
};

} // namespace vq
