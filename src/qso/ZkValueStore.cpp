// Chunked storage of separately held table values.
#include "qso/ZkValueStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vq {
namespace {

// Chunks hold 4 MiB, and a block larger than a quarter of that gets a chunk of its own.
constexpr std::size_t kChunkBytes = std::size_t(4) << 20;
// Compaction waits until released bytes pass 64 MiB and also outnumber the live bytes.
constexpr std::size_t kCompactThreshold = std::size_t(64) << 20;

// A value made only of line feeds, no longer than kMaxLineFeedRun, is encoded in the handle itself
// and never stored.
bool isLineFeedRun(QByteArrayView bytes)
{
    if (bytes.size() > qsizetype(ZkValueStore::kMaxLineFeedRun))
        return false;
    for (char c : bytes)
        if (c != '\n')
            return false;
    return true;
}

} // namespace

ZkValueStore::ZkValueStore() = default;
ZkValueStore::~ZkValueStore() = default;

// Small blocks are cut from the last chunk, whose fill state mChunkUsed and mChunkSize describe,
// so the chunk being filled must stay last.
char* ZkValueStore::allocate(std::size_t length)
{
    if (length > kChunkBytes / 4) {
        mChunks.push_back(std::make_unique<char[]>(length));
        char* own = mChunks.back().get();
        // Keep filling the previous chunk: move the big block before it.
        if (mChunks.size() > 1)
            std::swap(mChunks[mChunks.size() - 1], mChunks[mChunks.size() - 2]);
        return own;
    }
    // When the block does not fit in the rest of the last chunk, a new chunk starts and the old
    // one's remaining bytes stay unused.
    if (mChunks.empty() || mChunkUsed + length > mChunkSize) {
        mChunks.push_back(std::make_unique<char[]>(kChunkBytes));
        mChunkSize = kChunkBytes;
        mChunkUsed = 0;
    }
    char* at = mChunks.back().get() + mChunkUsed;
    mChunkUsed += length;
    return at;
}

// Returns 0 for an empty value, a flagged count for a line-feed run, and otherwise the entry index
// plus one, so handle 0 names no entry and the first entry gives 1. room reserves spare bytes for
// appendLine, and capacity is capped at the 32-bit maximum.
std::uint32_t ZkValueStore::add(QByteArrayView bytes, std::size_t room)
{
    if (bytes.isEmpty())
        return 0;
    if (isLineFeedRun(bytes))
        return kLineFeedRun | std::uint32_t(bytes.size());
    if (mGarbageBytes > kCompactThreshold && mGarbageBytes > mLiveBytes)
        compact();
    Entry entry;
    entry.length = std::uint32_t(bytes.size());
    entry.capacity = std::uint32_t(std::min<std::size_t>(entry.length + room, 0xFFFFFFFFu));
    entry.data = allocate(entry.capacity);
    std::memcpy(entry.data, bytes.data(), entry.length);
    mLiveBytes += entry.capacity;
    const std::uint32_t index = newEntry();
    this->entry(index) = entry;
    return index + 1;
}

// Freed indices are reused last-freed first; otherwise a page of kPageEntries entries is added
// once every page is full.
std::uint32_t ZkValueStore::newEntry()
{
    if (!mFreeEntries.empty()) {
        const std::uint32_t index = mFreeEntries.back();
        mFreeEntries.pop_back();
        return index;
    }
    if (mEntryCount == mPages.size() * kPageEntries)
        mPages.push_back(std::make_unique<Entry[]>(kPageEntries));
    return mEntryCount++;
}

// Appends a line feed and the line in place, within the capacity reserved by add. It returns
// false, changing nothing, when the result would not fit or isStored rejects the handle.
bool ZkValueStore::appendLine(std::uint32_t handle, QByteArrayView line)
{
    if (!isStored(handle))
        return false;
    Entry& entry = this->entry(handle - 1);
    const std::size_t length = std::size_t(entry.length) + 1 + std::size_t(line.size());
    if (length > entry.capacity)
        return false;
    entry.data[entry.length] = '\n';
    if (!line.isEmpty())
        std::memcpy(entry.data + entry.length + 1, line.data(), std::size_t(line.size()));
    entry.length = std::uint32_t(length);
    return true;
}

// The entry's capacity counts as garbage until compact, which skips the emptied entry because it
// has no data; its index goes to the free list.
void ZkValueStore::release(std::uint32_t handle)
{
    if (!isStored(handle))
        return;
    Entry& entry = this->entry(handle - 1);
    mLiveBytes -= entry.capacity;
    mGarbageBytes += entry.capacity;
    entry = Entry{};
    mFreeEntries.push_back(handle - 1);
}

std::uint32_t ZkValueStore::withLineFeed(std::uint32_t handle, std::uint32_t maxLength)
{
    // Handle 0 or a line-feed run gives a run one feed longer, capped at maxLength: kLineFeedRun|3
    // becomes kLineFeedRun|4. It returns 0 for a stored entry, for a zero length, or past
    // kMaxLineFeedRun.
    if (handle != 0 && !(handle & kLineFeedRun))
        return 0;
    const std::uint32_t length = std::min((handle & ~kLineFeedRun) + 1, maxLength);
    return length == 0 || length > kMaxLineFeedRun ? 0 : kLineFeedRun | length;
}

void ZkValueStore::compact()
{
    // The old chunks stay alive in `old` until the function returns, since every entry is copied
    // out of them. Only length bytes are copied, while capacity bytes are reserved.
    std::vector<std::unique_ptr<char[]>> old;
    old.swap(mChunks);
    mChunkUsed = 0;
    mChunkSize = 0;
    for (std::uint32_t index = 0; index < mEntryCount; ++index) {
        Entry& entry = this->entry(index);
        if (!entry.data)
            continue;
        char* moved = allocate(entry.capacity);
        std::memcpy(moved, entry.data, entry.length);
        entry.data = moved;
    }
    mGarbageBytes = 0;
}

// The indices of `other` shift by whole pages: with 2 pages the offset is 2 × kPageEntries, so its
// index 0 becomes that offset. Handles pointing into `other` must be shifted by the returned
// offset.
std::uint32_t ZkValueStore::takeValuesOf(ZkValueStore& other)
{
    // The entries left in this store's last page are handed out later; the pages of `other`
    // follow it.
    const auto offset = std::uint32_t(mPages.size() * kPageEntries);
    for (std::uint32_t index = mEntryCount; index < offset; ++index)
        mFreeEntries.push_back(index);
    std::move(other.mPages.begin(), other.mPages.end(), std::back_inserter(mPages));
    mEntryCount = offset + other.mEntryCount;
    for (std::uint32_t index : other.mFreeEntries)
        mFreeEntries.push_back(index + offset);
    // The other store's chunk being filled becomes this store's: it is the last one moved.
    if (!other.mChunks.empty()) {
        // This store's previously filled chunk is no longer last, so its remaining room stays
        // unused.
        std::move(other.mChunks.begin(), other.mChunks.end(), std::back_inserter(mChunks));
        mChunkUsed = other.mChunkUsed;
        mChunkSize = other.mChunkSize;
    }
    mLiveBytes += other.mLiveBytes;
    mGarbageBytes += other.mGarbageBytes;
    other.clear();
    return offset;
}

void ZkValueStore::clear()
{
    mPages.clear();
    mEntryCount = 0;
    mFreeEntries.clear();
    mChunks.clear();
    mChunkUsed = 0;
    mChunkSize = 0;
    mLiveBytes = 0;
    mGarbageBytes = 0;
}

} // namespace vq
