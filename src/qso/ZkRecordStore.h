// The record buffers of a table, carved from large blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vq {

// Records follow each other in memory in the order they were made, so passes over a table in
// that order read memory in order, and a record costs no allocation of its own. A released
// record is kept for the next one of the same size.
class ZkRecordStore
{
public:
    // A zero-filled buffer of `size` bytes (never null), valid until release() or clear().
    std::byte* allocate(std::size_t size);
    void release(std::byte* record, std::size_t size);
    // Gives back the end of the buffer allocate(allocated) returned last, of which only `used`
    // bytes are kept (the rest stays zero): for records whose size is known once written.
    void shrinkLast(std::byte* record, std::size_t allocated, std::size_t used);
    void clear();
    // Moves the blocks of `other` behind these without copying a record: its records stay where
    // they are and now belong to this store. `other` is left empty.
    void takeBlocksOf(ZkRecordStore& other);

private:
    std::vector<std::unique_ptr<std::byte[]>> mBlocks;
    std::size_t mBlockUsed = 0;
    std::size_t mBlockSize = 0;
    std::vector<std::byte*> mReleased;
    std::size_t mReleasedSize = 0;
};

} // namespace vq
