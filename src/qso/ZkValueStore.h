// Storage of the table's separately held texts and byte blocks, addressed by 32-bit handles.
#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

// Values are copied into large chunks; a released value becomes garbage that is reclaimed by
// compaction once it outweighs the live data, so storing a value costs no allocation of its own.
// A value made of line feeds only (a card whose QSOs all lack a field) is encoded in the handle
// itself and takes no storage. Handle 0 is "no value".
class ZkValueStore
{
public:
    ZkValueStore();
    ~ZkValueStore();
    ZkValueStore(const ZkValueStore&) = delete;
    ZkValueStore& operator=(const ZkValueStore&) = delete;

    // Stores a copy of `bytes` and returns its handle (0 for an empty text). `room` more bytes
    // are kept free behind it for appendLine.
    std::uint32_t add(QByteArrayView bytes, std::size_t room = 0);
    // Appends a line feed and `line` to a stored value in the room kept behind it; false (and
    // nothing changed) when the handle holds no stored value or the room is too small.
    bool appendLine(std::uint32_t handle, QByteArrayView line);
    void release(std::uint32_t handle);
    // The handle of the value plus one line feed, cut to `maxLength`, when the value is empty or
    // line feeds only (no storage involved); 0 otherwise.
    static std::uint32_t withLineFeed(std::uint32_t handle, std::uint32_t maxLength);
    // The handle of `count` line feeds (at most kMaxLineFeedRun), which takes no storage; 0 for
    // none.
    static constexpr std::uint32_t lineFeedRun(std::uint32_t count)
    {
        return count == 0 ? 0 : kLineFeedRun | count;
    }
    // Whether a handle refers to stored bytes (release() has work to do).
    static bool isStored(std::uint32_t handle) { return handle != 0 && !(handle & kLineFeedRun); }
    static constexpr std::uint32_t kMaxLineFeedRun = 4096;
    // The bytes of a handle; valid until the next add() or clear(). Inline: a card's fields are
    // read a hundred at a time.
    QByteArrayView view(std::uint32_t handle) const
    {
        if (handle == 0)
            return {};
        if (handle & kLineFeedRun)
            return QByteArrayView(kLineFeedText.data(), handle & ~kLineFeedRun);
        const Entry& stored = entry(handle - 1);
        return QByteArrayView(stored.data, stored.length);
    }
    // Hints that view(handle) follows soon: the handle's entry is fetched into the cache first,
    // and its bytes once the entry has had time to arrive.
    void prefetchEntry(std::uint32_t handle) const
    {
        if (isStored(handle))
            __builtin_prefetch(&entry(handle - 1));
    }
    void prefetchBytes(std::uint32_t handle) const
    {
        if (isStored(handle))
            __builtin_prefetch(entry(handle - 1).data);
    }
    void clear();
    // Moves every value of `other` into this store without copying a value byte, and leaves
    // `other` empty. A stored value's handle h of `other` becomes h + the returned offset here;
    // handles that hold no storage (0, line feed runs) stay as they are (see shiftedHandle).
    std::uint32_t takeValuesOf(ZkValueStore& other);
    // The handle `handle` of a store whose values were taken with offset `offset`.
    static std::uint32_t shiftedHandle(std::uint32_t handle, std::uint32_t offset)
    {
        return isStored(handle) ? handle + offset : handle;
    }

private:
    // Handles with this bit hold a run of line feeds whose length is the remaining bits.
    static constexpr std::uint32_t kLineFeedRun = 0x80000000u;
    // The bytes every such run reads.
    static constexpr auto kLineFeedText = [] {
        std::array<char, kMaxLineFeedRun> text{};
        text.fill('\n');
        return text;
    }();

    struct Entry
    {
        char* data = nullptr;
        std::uint32_t length = 0;
        std::uint32_t capacity = 0;
    };

    // Entries lie in pages that never move: the entries of a large table grow without copies
    // and another store's pages are taken over whole.
    static constexpr std::uint32_t kPageBits = 12;
    static constexpr std::uint32_t kPageEntries = 1u << kPageBits;

    Entry& entry(std::uint32_t index) { return mPages[index >> kPageBits][index % kPageEntries]; }
    const Entry& entry(std::uint32_t index) const
    {
        return mPages[index >> kPageBits][index % kPageEntries];
    }
    std::uint32_t newEntry();
    char* allocate(std::size_t length);
    void compact();

    std::vector<std::unique_ptr<Entry[]>> mPages;
    std::uint32_t mEntryCount = 0; // entries handed out so far, free ones included
    std::vector<std::uint32_t> mFreeEntries;
    std::vector<std::unique_ptr<char[]>> mChunks;
    std::size_t mChunkUsed = 0;
    std::size_t mChunkSize = 0;
    std::size_t mLiveBytes = 0;
    std::size_t mGarbageBytes = 0;
};

} // namespace vq
