// TZkTable: an in-memory table of typed records with a cursor, editing, sorting and key search.
#pragma once

#include "qso/ZkField.h"
#include "qso/ZkRecordLayout.h"
#include "qso/ZkRecordStore.h"
#include "qso/ZkTypes.h"
#include "qso/ZkValueStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace vq {

// A typed key value of Find.
using TZkKeyValue =
    std::variant<std::int32_t, bool, char, double, std::int64_t, QVariant, QByteArray>;

// Records are numbered from 0. Texts are 8-bit text in the code page. Refusals (inactive table,
// not editing) are shown through MSG and leave everything unchanged; numeric conversions of texts
// that are not numbers throw ZkConversionError.
class TZkTable
{
public:
    TZkTable();
    ~TZkTable();
    TZkTable(const TZkTable&) = delete;
    TZkTable& operator=(const TZkTable&) = delete;

    bool Active() const { return FActive; }
    void SetActive(bool active);
    TZkState State() const { return FState; }
    void SetState(TZkState state) { FState = state; }
    int RecSize() const { return FRecSize; }
    TZkFields& Fields() { return FFields; }
    const TZkFields& Fields() const { return FFields; }
    TZkField* FieldByName(const QString& name) const { return FFields.FieldByName(name); }
    TZkField* FieldByNumber(int fieldNo) const { return FFields.FieldByNumber(fieldNo); }
    int RecordCount() const { return int(FData.size()); }
    int RecNo() const { return FCurrentRec + 1; }
    int CurrentRec() const { return FCurrentRec; }
    bool Bof() const;
    bool Eof() const;
    bool Sorted() const { return FSorted; }
    QString SortFields() const { return FSortFields.join(QLatin1Char(';')); }
    void SetSortFields(const QString& names);
    TZkSortOptions SortOptions() const { return FSortOptions; }
    void SetSortOptions(TZkSortOptions options);

    // Navigation through the positioning step.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    bool GotoRec(int index);

    // Editing.
    void Insert();
    void Edit();
    void Post(TZkSortOptions sortOption = 0);
    void Cancel();
    void Delete();
    void EmptyTable();
    // Moves the records of `other`, an active table of the same fields, behind these, in their
    // order and without copying a value, and leaves `other` empty (a record it was inserting is
    // dropped). A moved record keeps its RecordIdentity and is read, edited and deleted as if
    // posted here. As posting them would, records coming in make the table unsorted and put
    // the cursor on the last record. False, and nothing changed, when either table is inactive,
    // the fields differ or `other` is this table.
    bool AppendRecordsOf(TZkTable& other);

    // Sorting.
    void Sort(const QString& fieldNames, bool ignoreCase);
    void MoveInsertedToOrder();
    // Puts the records, taken as posted in their present order, where posting each of them with
    // vsoInsertInOrder onto a table sorted by `fieldNames` would have put it (equal keys: the later
    // record first), in O(n log n), and marks the table sorted by them. For builders that append
    // many records and must not pay for ordered insertion record by record.
    void SortAsInsertedInOrder(const QString& fieldNames);
    // SortAsInsertedInOrder(fieldNames) followed by Sort(thenBy, false), in one sort.
    void SortAsInsertedInOrder(const QString& fieldNames, const QString& thenBy);

    // Key search: see the .cpp. Throws ZkDatabaseError for unknown or blob-kind key names.
    bool Find(const QString& keyFields, const std::vector<TZkKeyValue>& keyValues,
              bool fromFirstRec);

    // Values of the current record (the pending one while inserting).
    QByteArray AsString(const TZkField& field) const;
    void SetAsString(const TZkField& field, QByteArrayView text);
    // The value of a numeric field (integer, boolean, double and date kinds) without going
    // through its text; 0 for other kinds and when nothing can be read. Writing checks as
    // SetAsString does; integer kinds take the value truncated.
    double AsNumber(const TZkField& field) const;
    void SetAsNumber(const TZkField& field, double value);
    // Appends LF and `value` to a string or blob field of the current record (a string field is
    // then cut to its size), checked as SetAsString.
    void AppendLine(const TZkField& field, QByteArrayView value);
    // Sets a string or blob field of the current record to the lines joined by line feeds, as
    // SetAsString of the first line and AppendLine of every further one would.
    void SetLines(const TZkField& field, const QByteArrayView* lines, int lineCount);
    // Sets every string or blob field of the current record that holds no value to `lineFeeds`
    // line feeds (a string field's cut to its size), as SetLines with that many empty lines and
    // one more would; later writes replace them as usual. A stored record keeps no slot for such
    // a field. Refused without effect outside 0..ZkValueStore::kMaxLineFeedRun.
    void SetAbsentLineFeeds(int lineFeeds);
    // The current record's text of a string, small-string or blob field without a copy; valid
    // until the next write. Empty for other kinds and when nothing can be read.
    QByteArrayView TextView(const TZkField& field) const;
    // TextView and AsNumber of record `record` (0 <= record < RecordCount()) of an active table,
    // without moving the cursor: several threads may read the table at once.
    QByteArrayView TextViewAt(int record, const TZkField& field) const;
    double NumberAt(int record, const TZkField& field) const;
    // TextViewAt of every field of record `record` in the order of Fields(), into `views`
    // (Fields().Count() entries), in one pass over the record.
    void TextViewsAt(int record, QByteArrayView* views) const;
    // For passes that read the records in order of their numbers (several threads may each make
    // one): called before reading record `record`, it fetches the memory of the records a few
    // numbers ahead into the cache, so reading a table sorted out of its memory order does not
    // wait for memory record by record.
    void ReadAhead(int record) const;
    // What tells record `record` apart from every other record of the table. It stays with the
    // record when the table is sorted; an edit that makes the record grow changes it.
    const void* RecordIdentity(int record) const { return FData[std::size_t(record)]; }

private:
    friend class TZkFields;
    struct KeyBuffer;

    // One record in one of mLayout's forms: the pending record and the key buffer are full
    // (every slot, written in place), stored records hold only their filled slots and are kept
    // in mRecords.
    using Record = std::byte*;

    void position(int target);
    const std::byte* currentBuffer() const;
    bool canWrite() const;
    // Runs write(full record) on the current record: the pending one in place, a stored one
    // through its full form, stored again afterwards.
    template<typename Write> void writeCurrent(Write&& write);
    void buildLayout();
    void ClearBuf(const std::byte* buffer);
    void dropPending();
    void releaseStored(Record record);
    Record store(const std::byte* full);
    void writeSlot(const TZkField& field, std::byte* buffer, QByteArrayView text);
    static void writeNumber(const TZkField& field, std::byte* buffer, double value);
    void appendLineTo(const TZkField& field, std::byte* buffer, QByteArrayView value);
    QByteArrayView textOf(const TZkField& field, const std::byte* buffer) const;
    QByteArrayView textOfSlot(const TZkField& field, const std::byte* slot) const;
    double numberOf(const TZkField& field, const std::byte* buffer) const;

    std::vector<const TZkField*> resolveFields(const QStringList& names) const;
    int compareRecords(const std::byte* a, const std::byte* b,
                       const std::vector<const TZkField*>& fields, bool ignoreCase,
                       bool descending) const;
    int compareField(const TZkField& field, const std::byte* a, const std::byte* b,
                     bool ignoreCase) const;
    void appendSortKey(QByteArray& key, const TZkField& field, const std::byte* record) const;
    struct SortedRun;
    // Tables of at least this many records are sorted by two threads.
    static constexpr std::size_t kParallelSortFrom = 50000;
    SortedRun sortedRun(const std::vector<const TZkField*>& fields, std::size_t from,
                        std::size_t to) const;
    void sortByKeys(const std::vector<const TZkField*>& fields);
    void storeKeyValue(const TZkField& field, std::byte* buffer, const TZkKeyValue& value);

    bool FActive = false;
    TZkState FState = TZkState::vtsNone;
    Record FNewRec = nullptr;
    std::vector<Record> FData;
    int FRecSize = 0;
    int FCurrentRec = -1;
    TZkFields FFields;
    bool FSorted = false;
    bool FIgnoreCase = false;
    QStringList FSortFields;
    TZkSortOptions FSortOptions = 0;
    std::unique_ptr<KeyBuffer> FKeyBuffer;
    bool FBOF = true;
    bool FEOF = true;
    ZkRecordLayout mLayout;
    std::unique_ptr<std::byte[]> mPendingBuffer; // FNewRec while inserting
    std::unique_ptr<std::byte[]> mEditBuffer;    // a stored record's full form while written
    std::vector<std::byte> mPacked;              // its stored form before it is put back
    ZkRecordStore mRecords;
    mutable ZkValueStore mValues;
    QByteArray mScratch;
};

} // namespace vq
