// Block storage of table records.
#include "qso/ZkRecordStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vq {
namespace {

constexpr std::size_t kBlockBytes = std::size_t(4) << 20;

} // namespace

std::byte* ZkRecordStore::allocate(std::size_t size)
{
    size = std::max<std::size_t>(size, 1);
    if (size == mReleasedSize && !mReleased.empty()) {
        std::byte* record = mReleased.back();
        mReleased.pop_back();
        std::memset(record, 0, size);
        return record;
    }
    if (mBlocks.empty() || mBlockUsed + size > mBlockSize) {
        mBlockSize = std::max(kBlockBytes, size);
        mBlocks.push_back(std::make_unique<std::byte[]>(mBlockSize));
        mBlockUsed = 0;
    }
    std::byte* record = mBlocks.back().get() + mBlockUsed;
    mBlockUsed += size;
    return record;
}

void ZkRecordStore::release(std::byte* record, std::size_t size)
{
    size = std::max<std::size_t>(size, 1);
    if (size != mReleasedSize) {
        mReleased.clear();
        mReleasedSize = size;
    }
    mReleased.push_back(record);
}

void ZkRecordStore::shrinkLast(std::byte* record, std::size_t allocated, std::size_t used)
{
    allocated = std::max<std::size_t>(allocated, 1);
    used = std::max<std::size_t>(used, 1);
    // A reused record of the same size is not at the end of the block.
    if (!mBlocks.empty() && record + allocated == mBlocks.back().get() + mBlockUsed &&
        used <= allocated)
        mBlockUsed -= allocated - used;
}

void ZkRecordStore::takeBlocksOf(ZkRecordStore& other)
{
    // The other store's block being filled becomes this store's: it is the last one moved.
    if (!other.mBlocks.empty()) {
        std::move(other.mBlocks.begin(), other.mBlocks.end(), std::back_inserter(mBlocks));
        mBlockUsed = other.mBlockUsed;
        mBlockSize = other.mBlockSize;
    }
    // Released records of another size than these stay unused, as a release of a new size
    // leaves them.
    if (mReleased.empty())
        mReleasedSize = other.mReleasedSize;
    if (other.mReleasedSize == mReleasedSize)
        mReleased.insert(mReleased.end(), other.mReleased.begin(), other.mReleased.end());
    other.clear();
}

void ZkRecordStore::clear()
{
    mBlocks.clear();
    mBlockUsed = 0;
    mBlockSize = 0;
    mReleased.clear();
    mReleasedSize = 0;
}

} // namespace vq
