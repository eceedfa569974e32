/*
 * Adapts a QSO table to CardSource. The field names are read once at construction into CardFields.
 * Each record() call moves the table's shared cursor and copies the card out while holding the
 * mutex.
 */
#include "TableCardSource.h"

#include "qso/ZkTable.h"

namespace vq {
namespace {

QList<QByteArray> fieldNames(const TZkTable& table)
{
    QList<QByteArray> names;
    for (int i = 0; i < table.Fields().Count(); ++i)
        names << table.Fields().Fields(i)->FieldName().toLatin1();
    return names;
}

} // namespace

TableCardSource::TableCardSource(TZkTable& table)
    : mTable(table)
    , mFields(CardFields::fromNames(fieldNames(table)))
{}

int TableCardSource::recordCount() const
{
    return mTable.RecordCount();
}

CardRecord TableCardSource::record(int index) const
{
    // The lock covers both the cursor move and every read, so another thread cannot move the
    // cursor between them.
    QMutexLocker lock(&mMutex);
    CardRecord card;
    // A record the cursor cannot reach gives an empty card with the default qsoCount.
    if (!mTable.GotoRec(index))
        return card;
    const TZkFields& fields = mTable.Fields();
    card.texts.resize(fields.Count());
    // Field 0 is read as a number for qsoCount, and its text slot stays empty; the texts start at
    // field 1.
    if (fields.Count() > 0)
        card.qsoCount = int(mTable.AsNumber(*fields.Fields(0)));
    for (int i = 1; i < fields.Count(); ++i)
        card.texts[i] = mTable.TextView(*fields.Fields(i)).toByteArray();
    return card;
}

} // namespace vq
