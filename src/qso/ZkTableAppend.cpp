// TZkTable: taking over the records of another table of the same fields.
#include "qso/ZkTable.h"

#include "qso/ZkTableKeyBuffer.h"

namespace vq {

bool TZkTable::AppendRecordsOf(TZkTable& other)
{
    if (&other == this || !FActive || !other.FActive || !mLayout.sameAs(other.mLayout))
        return false;
    // Only stored records move: what else held values of `other` lets them go first.
    other.dropPending();
    other.ClearBuf(other.FKeyBuffer->Data.get());
    // Value handles index the value store's entries; those of `other` now follow these.
    const std::uint32_t offset = mValues.takeValuesOf(other.mValues);
    mRecords.takeBlocksOf(other.mRecords);
    for (Record record : other.FData)
        mLayout.shiftHandles(record, offset);
    FData.insert(FData.end(), other.FData.begin(), other.FData.end());
    if (!other.FData.empty()) {
        FSorted = false;
        position(RecordCount() - 1);
    }
    other.EmptyTable();
    return true;
}

} // namespace vq
