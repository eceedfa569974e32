// The cards of the QSO table as a card source for drawing.
#pragma once

#include "render/CardSource.h"

#include <QMutex>

namespace vq {

class TZkTable;

// Reads cards from a QSO table, which must outlive the source and not change while it is used.
// The table's cursor is shared, so reads are serialised; each read copies one card's texts,
// after which drawing needs no lock.
class TableCardSource : public CardSource
{
public:
    explicit TableCardSource(TZkTable& table);

    int recordCount() const override;
    const CardFields& fields() const override { return mFields; }
    CardRecord record(int index) const override;

private:
    TZkTable& mTable;
    CardFields mFields;
    mutable QMutex mMutex;
};

} // namespace vq
