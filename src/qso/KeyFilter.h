// A quick "certainly not there" test in front of a hash table that most lookups miss.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vq {

// One bit per hash value: a key that was added always passes; most others are turned away by a
// single read of a small bit table that stays in the cache.
class KeyFilter
{
public:
    void clear() { mBits.assign(kWords, 0); }
    void add(std::string_view key)
    {
        const std::uint32_t h = hashOf(key);
        mBits[h / 64] |= std::uint64_t(1) << (h % 64);
    }
    bool mayContain(std::string_view key) const
    {
        if (mBits.empty())
            return false;
        const std::uint32_t h = hashOf(key);
        return (mBits[h / 64] >> (h % 64)) & 1;
    }

private:
    static constexpr std::uint32_t kBits = std::uint32_t(1) << 20; // 128 KB
    static constexpr std::size_t kWords = kBits / 64;

    static std::uint32_t hashOf(std::string_view key)
    {
        std::uint32_t h = 2166136261u;
        for (char c : key)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return (h ^ (h >> 13)) % kBits;
    }

    std::vector<std::uint64_t> mBits;
};

} // namespace vq
