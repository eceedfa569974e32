// The search key buffer of TZkTable (internal to the table's sources).
#pragma once

#include "qso/ZkTable.h"

namespace vq {

// A record-layout buffer holding the key values, and the fields they belong to.
struct TZkTable::KeyBuffer
{
    std::unique_ptr<std::byte[]> Data;   // a full record, held apart from the records
    std::vector<const TZkField*> KeyFI;  // key fields that exist and are not of a blob kind
    std::vector<const TZkField*> Fields; // the field looked up for every key name, or nullptr
    int FieldCount = 0;
};

} // namespace vq
