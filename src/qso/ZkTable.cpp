// TZkTable: records, cursor, editing and value access.
#include "qso/ZkTable.h"

#include "qso/ZkNumberText.h"
#include "qso/ZkTableKeyBuffer.h"
#include "utils/Messages.h"

#include <cstring>
#include <limits>

namespace vq {
namespace {

// Copies through memcpy rather than casting, so a slot at any byte offset in a packed record can
// be read whatever its alignment.
template<typename T> T readSlot(const std::byte* slot)
{
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

// The counterpart of readSlot: writes the value's bytes at any offset, aligned or not.
template<typename T> void writeSlotValue(std::byte* slot, T value)
{
    std::memcpy(slot, &value, sizeof(T));
}

// Shows the message as an error with an OK button and returns; each caller then returns its own
// fallback value, so a refusal leaves the table unchanged.
void refuse(const char* message)
{
    MSG(QString::fromLatin1(message), kCaptionError, kMbOk);
}

} // namespace

TZkTable::TZkTable()
    : FFields(this)
{}

// SetAction(false) runs first so the key buffer's values are released while the layout still
// describes it; EmptyTable then drops the records and the whole value store at once.
TZkTable::~TZkTable()
{
    SetActive(false);
    EmptyTable();
}

// Activating rebuilds the layout, gives the key buffer a full-form record and puts the cursor on
// the first record. Deactivating keeps every stored record: it only drops the pending insert and
// the key buffer. With no records, First leaves CurrentRec at -1 with Bof and Eof both true.
void TZkTable::SetActive(bool active)
{
    if (active == FActive)
        return;
    if (active) {
        buildLayout();
        FKeyBuffer = std::make_unique<KeyBuffer>();
        FKeyBuffer->Data.reset(new std::byte[mLayout.fullSize()]);
        mLayout.initFull(FKeyBuffer->Data.get());
        FActive = true;
        FState = TZkState::vtsBrowise;
        First();
        return;
    }
    FBOF = true;
    FEOF = true;
    // The pending record is dropped before the key buffer, releasing the value handles of both
    // while mValues still holds them.
    dropPending();
    if (FKeyBuffer)
        ClearBuf(FKeyBuffer->Data.get());
    FKeyBuffer.reset();
    FActive = false;
    FState = TZkState::vtsNone;
}

// Returns true on an inactive table, so a loop that runs until Bof ends at once instead of
// reading.
bool TZkTable::Bof() const
{
    if (!FActive) {
        refuse("Can not read Bof on close Table!");
        return true;
    }
    return FBOF;
}

// Returns true on an inactive table, so a loop such as while (!Eof()) never starts.
bool TZkTable::Eof() const
{
    if (!FActive) {
        refuse("Can not read Eof on close Table!");
        return true;
    }
    return FEOF;
}

// Splits on both ',' and ';' and keeps empty names: "Call;;Band" gives "Call", "", "Band", and
// "A;" gives "A", "". An empty string gives an empty list. SortFields joins with ';', so "A,B"
// reads back as "A;B".
void TZkTable::SetSortFields(const QString& names)
{
    FSortFields.clear();
    QString name;
    for (QChar c : names) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            FSortFields << name;
            name.clear();
        } else {
            name += c;
        }
    }
    if (!names.isEmpty())
        FSortFields << name;
}

// On an active table the new options take effect at once: the table is sorted again by the stored
// field names, ignoring case when vsoCaseInsensitive is set.
void TZkTable::SetSortOptions(TZkSortOptions options)
{
    FSortOptions = options;
    if (FActive)
        Sort(SortFields(), (options & vsoCaseInsensitive) != 0);
}

// Every cursor move ends here, which clamps the target and sets Bof and Eof. With 3 records,
// position(5) puts the cursor on record 2 with Eof set, position(-1) puts it on record 0 with Bof
// set, and with 0 records the cursor becomes -1 with both flags set.
void TZkTable::position(int target)
{
    const int count = RecordCount();
    if (count == 0) {
        FCurrentRec = -1;
        FBOF = FEOF = true;
    } else if (target < 0) {
        FCurrentRec = 0;
        FBOF = true;
        FEOF = false;
    } else if (target < count) {
        FCurrentRec = target;
        FBOF = FEOF = false;
    } else {
        FCurrentRec = count - 1;
        FBOF = false;
        FEOF = true;
    }
}

void TZkTable::First()
{
    position(0);
}

void TZkTable::Last()
{
    position(RecordCount() - 1);
}

// Moves one record at a time, so position marks the boundary when it is reached. With 3 records
// and the cursor on 1, MoveBy(5) reaches 2 (moved 1); the next step clamps back to 2 with Eof set,
// so the loop stops and returns 1. A distance of 0 returns 0.
int TZkTable::MoveBy(int distance)
{
    if (FData.empty() || (distance > 0 && FEOF) || (distance < 0 && FBOF))
        return 0;
    const int step = distance > 0 ? 1 : -1;
    int moved = 0;
    for (int i = 0; i != distance; i += step) {
        position(FCurrentRec + step);
        if (step > 0 ? FEOF : FBOF)
            break;
        moved += step;
    }
    return moved;
}

// An index out of range returns false and leaves the cursor and the flags as they were.
bool TZkTable::GotoRec(int index)
{
    if (index < 0 || index >= RecordCount())
        return false;
    position(index);
    return true;
}

// The layout follows the fields; records made before fields changed are not read again in it.
void TZkTable::buildLayout()
{
    // When the buffers already exist and the record size has not changed, the layout and the
    // buffers are kept. Otherwise both buffers are allocated again at the new full size, because
    // their size follows the layout.
    if (mPendingBuffer && mLayout.recSize() == FRecSize)
        return;
    mLayout.build(FFields, FRecSize);
    mPendingBuffer.reset(new std::byte[mLayout.fullSize()]);
    mEditBuffer.reset(new std::byte[mLayout.fullSize()]);
}

// Any earlier pending insert is released first. The new record is built in mPendingBuffer and is
// not added to FData until Post.
void TZkTable::Insert()
{
    dropPending();
    buildLayout();
    FNewRec = mPendingBuffer.get();
    mLayout.initFull(FNewRec);
    FState = TZkState::vtsInsert;
}

// Allocates the largest stored size, packs into it, then returns the unused tail to the block. For
// example, with room 200 and 60 bytes packed, 140 bytes go back. A record reused from released
// ones keeps all its room, because shrinkLast only shrinks the last allocation of the block.
TZkTable::Record TZkTable::store(const std::byte* full)
{
    const std::size_t room = mLayout.maxStoredSize();
    Record record = mRecords.allocate(room);
    mRecords.shrinkLast(record, room, mLayout.pack(full, record));
    return record;
}

// On an empty table the state stays browsing, so canWrite refuses any later write.
void TZkTable::Edit()
{
    FState = FData.empty() ? TZkState::vtsBrowise : TZkState::vtsEdit;
}

// Only an insert stores anything. An edit has already been written into its stored record by
// writeCurrent, so Post just returns to browsing. FNewRec is cleared without releasing its values
// because the stored copy now holds those handles. The table stays marked sorted only when
// vsoInsertInOrder moves the new record into order.
void TZkTable::Post(TZkSortOptions sortOption)
{
    if (FState == TZkState::vtsInsert && FNewRec) {
        FData.push_back(store(FNewRec));
        FNewRec = nullptr;
        position(RecordCount() - 1);
        if (FSorted && (sortOption & vsoInsertInOrder))
            MoveInsertedToOrder();
        else
            FSorted = false;
    }
    FState = TZkState::vtsBrowise;
}

// Releases the values of a pending insert. Edits to a stored record were written at once, so
// Cancel cannot undo them.
void TZkTable::Cancel()
{
    dropPending();
    FState = TZkState::vtsBrowise;
}

// The record's values and bytes are released for reuse, and the cursor keeps its index, which now
// names the next record, or moves to the new last record. Deleting the only record leaves the
// cursor at -1. Bof and Eof are not changed here.
void TZkTable::Delete()
{
    if (FCurrentRec < 0 || FCurrentRec >= RecordCount())
        return;
    releaseStored(FData[std::size_t(FCurrentRec)]);
    FData.erase(FData.begin() + FCurrentRec);
    if (FCurrentRec >= RecordCount())
        FCurrentRec = RecordCount() - 1;
}

// Records are not released one by one: clearing mValues frees every handle at once, so the key
// buffer is reset beforehand and keeps no handle into the cleared store.
void TZkTable::EmptyTable()
{
    FData.clear();
    dropPending();
    if (FKeyBuffer)
        mLayout.initFull(FKeyBuffer->Data.get());
    // Every separately held value belongs to a record, the pending one or the key buffer.
    mValues.clear();
    mRecords.clear();
    FCurrentRec = -1;
}

// Releases every value handle the buffer holds, as the layout finds them. It is used on the
// pending and key buffers and on stored records.
void TZkTable::ClearBuf(const std::byte* buffer)
{
    mLayout.forEachHandle(buffer, [this](std::uint32_t handle) { mValues.release(handle); });
}

void TZkTable::dropPending()
{
    if (!FNewRec)
        return;
    ClearBuf(FNewRec);
    FNewRec = nullptr;
}

// The size is read from the record before it is released, because mRecords reuses released records
// only for a request of that same size.
void TZkTable::releaseStored(Record record)
{
    ClearBuf(record);
    mRecords.release(record, mLayout.sizeOf(record));
}

// While inserting, the pending record is current wherever the cursor stands. Null when the cursor
// is on no record.
const std::byte* TZkTable::currentBuffer() const
{
    if (FState == TZkState::vtsInsert)
        return FNewRec;
    if (FCurrentRec >= 0 && FCurrentRec < RecordCount())
        return FData[std::size_t(FCurrentRec)];
    return nullptr;
}

QByteArrayView TZkTable::textOf(const TZkField& field, const std::byte* buffer) const
{
    return textOfSlot(field, mLayout.slot(field, buffer));
}

// A small string is held in the slot itself and ends at its first NUL or at Size bytes. Pointer
// kinds hold a 32-bit handle into mValues. Any other kind gives an empty view.
inline QByteArrayView TZkTable::textOfSlot(const TZkField& field, const std::byte* slot) const
{
    if (field.DataType() == TZkFieldType::vftSmallStr) {
        const char* text = reinterpret_cast<const char*>(slot);
        return QByteArrayView(text, qsizetype(::strnlen(text, std::size_t(field.Size()))));
    }
    if (isPointerKind(field.DataType()))
        return mValues.view(readSlot<std::uint32_t>(slot));
    return {};
}

// Unlike AsString, shows no message on an inactive table and just returns an empty view.
QByteArrayView TZkTable::TextView(const TZkField& field) const
{
    const std::byte* buffer = FActive ? currentBuffer() : nullptr;
    return buffer ? textOf(field, buffer) : QByteArrayView();
}

// Numbers are formatted from their slots. A boolean is an int16 in which any nonzero value reads
// "True"; SetAsString stores -1.
QByteArray TZkTable::AsString(const TZkField& field) const
{
    if (!FActive) {
        refuse("ZkTable: Can not work with not Active table");
        return {};
    }
    const std::byte* buffer = currentBuffer();
    if (!buffer)
        return {};
    const std::byte* slot = mLayout.slot(field, buffer);
    switch (field.DataType()) {
    case TZkFieldType::vftUnknown:
        return {};
    case TZkFieldType::vftSmallInt:
        return QByteArray::number(readSlot<std::int16_t>(slot));
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        return QByteArray::number(readSlot<std::int32_t>(slot));
    case TZkFieldType::vftLargeInt:
        return QByteArray::number(qint64(readSlot<std::int64_t>(slot)));
    case TZkFieldType::vftBoolean:
        return readSlot<std::int16_t>(slot) != 0 ? "True" : "False";
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime:
        return formatZkFloat(readSlot<double>(slot));
    default:
        return textOf(field, buffer).toByteArray();
    }
}

double TZkTable::AsNumber(const TZkField& field) const
{
    const std::byte* buffer = FActive ? currentBuffer() : nullptr;
    return buffer ? numberOf(field, buffer) : 0;
}

// Neither the range nor the active state is checked: the caller must keep 0 <= record <
// RecordCount().
QByteArrayView TZkTable::TextViewAt(int record, const TZkField& field) const
{
    return textOf(field, FData[std::size_t(record)]);
}

// A full-form record is read field by field. A stored one is walked once in the layout's slot
// order through three callbacks: one for a value handle, one for a field held as line feeds only,
// and one for an inline slot. Each callback writes the next view.
void TZkTable::TextViewsAt(int record, QByteArrayView* views) const
{
    const std::byte* data = FData[std::size_t(record)];
    if (ZkRecordLayout::isFull(data)) {
        for (int i = 0; i < FFields.Count(); ++i)
            *views++ = textOf(*FFields.Fields(i), data);
        return;
    }
    mLayout.forEachStoredSlot(
        data,
        [&](const TZkField&, const std::byte* slot) {
            *views++ = mValues.view(readSlot<std::uint32_t>(slot));
        },
        [&](const TZkField&, std::uint32_t lineFeeds) {
            *views++ = mValues.view(ZkValueStore::lineFeedRun(lineFeeds));
        },
        [&](const TZkField& field, const std::byte* slot) { *views++ = textOfSlot(field, slot); });
}

// Reading record 10 fetches the head of record 18, the value entries of 15 and the value bytes of
// 12. Record 18 thus has its head at step 10, its entries at step 13 and its bytes at step 16,
// each after the step it depends on. Full-form records are skipped.
void TZkTable::ReadAhead(int record) const
{
    // Three steps, each on memory the one before fetched a few records earlier: the record, the
    // entries of its values, the values' bytes.
    constexpr int kRecordsAhead = 8;
    constexpr int kEntriesAhead = 5;
    constexpr int kBytesAhead = 2;
    const auto storedAt = [&](int ahead) -> const std::byte* {
        const std::size_t at = std::size_t(record) + std::size_t(ahead);
        return at < FData.size() && !ZkRecordLayout::isFull(FData[at]) ? FData[at] : nullptr;
    };
    // Steps of 64 bytes up to one step past the head, since a record need not start on such a
    // boundary. A 70-byte head is fetched at 0, 64 and 128. The GCC/Clang builtin is only a hint
    // and does not fault.
    if (const std::byte* stored = storedAt(kRecordsAhead))
        for (std::size_t line = 0; line < mLayout.storedHeadSize() + 64; line += 64)
            __builtin_prefetch(stored + line);
    if (const std::byte* stored = storedAt(kEntriesAhead))
        mLayout.forEachHeldHandle(stored, [&](std::uint32_t h) { mValues.prefetchEntry(h); });
    if (const std::byte* stored = storedAt(kBytesAhead))
        mLayout.forEachHeldHandle(stored, [&](std::uint32_t h) { mValues.prefetchBytes(h); });
}

double TZkTable::NumberAt(int record, const TZkField& field) const
{
    return numberOf(field, FData[std::size_t(record)]);
}

// A boolean stored from text reads as -1 here, because writeSlot stores true as -1.
double TZkTable::numberOf(const TZkField& field, const std::byte* buffer) const
{
    const std::byte* slot = mLayout.slot(field, buffer);
    switch (field.DataType()) {
    case TZkFieldType::vftSmallInt:
    case TZkFieldType::vftBoolean:
        return readSlot<std::int16_t>(slot);
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        return readSlot<std::int32_t>(slot);
    case TZkFieldType::vftLargeInt:
        return double(readSlot<std::int64_t>(slot));
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime:
        return readSlot<double>(slot);
    default:
        return 0;
    }
}

void TZkTable::SetAsNumber(const TZkField& field, double value)
{
    writeCurrent([&](std::byte* buffer) { writeNumber(field, buffer, value); });
}

// Writes into the full form only: writeCurrent makes one for a stored record. Integer kinds take
// the value truncated toward zero, so 2.9 is stored as 2, and a boolean stores int16(value), so
// 1.0 is stored as 1.
void TZkTable::writeNumber(const TZkField& field, std::byte* buffer, double value)
{
    std::byte* slot = ZkRecordLayout::fullSlot(field, buffer);
    switch (field.DataType()) {
    case TZkFieldType::vftSmallInt:
    case TZkFieldType::vftBoolean:
        writeSlotValue(slot, std::int16_t(value));
        return;
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        writeSlotValue(slot, std::int32_t(value));
        return;
    case TZkFieldType::vftLargeInt:
        writeSlotValue(slot, std::int64_t(value));
        return;
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime:
        writeSlotValue(slot, value);
        return;
    default:
        return;
    }
}

// Also false, without a message, when there is no current record, for example in edit state after
// the last record was deleted.
bool TZkTable::canWrite() const
{
    if (!FActive) {
        refuse("Can not make this operation on not Active ZkTable!");
        return false;
    }
    if (FState != TZkState::vtsInsert && FState != TZkState::vtsEdit) {
        refuse("DataBase not in Edit or Insert mode!");
        return false;
    }
    return currentBuffer() != nullptr;
}

// A stored record is unpacked into mEditBuffer, written, then packed into mPacked. When the packed
// form is larger than the old one, the old bytes are released and new ones allocated, which
// changes RecordIdentity: 40 old bytes against 56 new gives a new record. When it is not larger,
// the bytes are copied in place.
template<typename Write> void TZkTable::writeCurrent(Write&& write)
{
    if (!canWrite())
        return;
    if (FState == TZkState::vtsInsert) {
        write(FNewRec);
        return;
    }
    Record& stored = FData[std::size_t(FCurrentRec)];
    std::byte* full = mEditBuffer.get();
    mLayout.unpack(stored, full);
    write(full);
    // In place when the record does not grow.
    const std::size_t size = mLayout.sizeOf(stored);
    mPacked.resize(mLayout.maxStoredSize());
    const std::size_t packed = mLayout.pack(full, mPacked.data());
    if (packed > size) {
        mRecords.release(stored, size);
        stored = mRecords.allocate(packed);
    }
    std::memcpy(stored, mPacked.data(), packed);
}

void TZkTable::SetAsString(const TZkField& field, QByteArrayView text)
{
    writeCurrent([&](std::byte* buffer) { writeSlot(field, buffer, text); });
}

void TZkTable::AppendLine(const TZkField& field, QByteArrayView value)
{
    writeCurrent([&](std::byte* buffer) { appendLineTo(field, buffer, value); });
}

// Joins the lines into mScratch and writes once, so "a", "b", "c" becomes "a\nb\nc". writeSlot
// cuts a string field to its Size.
void TZkTable::SetLines(const TZkField& field, const QByteArrayView* lines, int lineCount)
{
    if (lineCount < 1)
        return;
    if (lineCount == 1) {
        SetAsString(field, lines[0]);
        return;
    }
    mScratch.resize(0);
    mScratch.append(lines[0]);
    for (int j = 1; j < lineCount; ++j)
        mScratch.append('\n').append(lines[j]);
    SetAsString(field, mScratch);
}

void TZkTable::SetAbsentLineFeeds(int lineFeeds)
{
    // Zero is accepted; anything outside the range changes nothing.
    if (lineFeeds < 0 || std::uint32_t(lineFeeds) > ZkValueStore::kMaxLineFeedRun)
        return;
    writeCurrent(
        [&](std::byte* buffer) { mLayout.setLineFeeds(buffer, std::uint32_t(lineFeeds)); });
}

// Kinds without a value handle rebuild their whole text and write it through writeSlot, so a
// numeric field parses the joined text.
void TZkTable::appendLineTo(const TZkField& field, std::byte* buffer, QByteArrayView value)
{
    if (!isPointerKind(field.DataType())) {
        mScratch.resize(0);
        mScratch.append(textOf(field, buffer)).append('\n').append(value);
        writeSlot(field, buffer, mScratch);
        return;
    }
    std::byte* slot = ZkRecordLayout::fullSlot(field, buffer);
    const bool isString = field.DataType() == TZkFieldType::vftString;
    const qsizetype maxLength = isString ? qsizetype(field.Size()) : qsizetype(0xFFFFFFFFu);
    const std::uint32_t handle = readSlot<std::uint32_t>(slot);
    // A card whose QSOs all lack the field holds line feeds only: counted in the handle.
    if (value.isEmpty()) {
        // A zero result means the line feed cannot be counted in the handle, and the empty line is
        // then stored as an ordinary value below.
        const std::uint32_t lineFeeds =
            ZkValueStore::withLineFeed(handle, std::uint32_t(maxLength));
        if (lineFeeds != 0) {
            writeSlotValue(slot, lineFeeds);
            // A blob slot also holds the value's length in the 4 bytes after the handle.
            if (!isString)
                writeSlotValue(slot + 4, std::uint32_t(mValues.view(lineFeeds).size()));
            return;
        }
    }
    // Read before any append. For "ab" plus "cd", joined counts the separator: 2 + 1 + 2 = 5.
    const QByteArrayView old = mValues.view(handle);
    const qsizetype joined = old.size() + 1 + value.size();
    // The room kept behind a value takes the line without copying what the card already holds.
    if (joined > maxLength || !mValues.appendLine(handle, value)) {
        mScratch.resize(0);
        mScratch.append(old).append('\n').append(value);
        const QByteArrayView cut = QByteArrayView(mScratch).first(qMin(joined, maxLength));
        // Room for as many lines again, so a card's lines are copied O(1) times each on average.
        const std::size_t room =
            std::size_t(qMin(qMax(cut.size(), qsizetype(16)), maxLength - cut.size()));
        // For a string of Size 20 cut to 10 bytes, room is min(max(10, 16), 10) = 10; for a
        // 10-byte blob it is 16.
        mValues.release(handle);
        writeSlotValue(slot, mValues.add(cut, room));
    }
    // The blob's stored length is capped exactly as its value was.
    if (!isString)
        writeSlotValue(slot + 4, std::uint32_t(qMin(joined, maxLength)));
}

// Text is parsed or cut for each kind and written into the full form. A value held by handle has
// its old handle released and a new one added.
void TZkTable::writeSlot(const TZkField& field, std::byte* buffer, QByteArrayView text)
{
    std::byte* slot = ZkRecordLayout::fullSlot(field, buffer);
    switch (field.DataType()) {
    case TZkFieldType::vftUnknown:
        return;
    case TZkFieldType::vftSmallInt:
        writeSlotValue(slot, std::int16_t(parseZkInteger(text, -32768, 32767)));
        return;
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        writeSlotValue(slot,
                       std::int32_t(parseZkInteger(text, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())));
        return;
    case TZkFieldType::vftLargeInt:
        writeSlotValue(slot, parseZkInteger(text, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()));
        return;
    case TZkFieldType::vftBoolean:
        writeSlotValue(slot, std::int16_t(parseZkBoolean(text) ? -1 : 0));
        return;
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime:
        writeSlotValue(slot, parseZkFloat(text));
        return;
    case TZkFieldType::vftSmallStr: {
        const QByteArrayView cut = text.first(qMin(text.size(), qsizetype(field.Size())));
        // The whole DataSize is zeroed first, so shorter text ends at a NUL. Text of exactly Size
        // bytes has no NUL, and textOfSlot's strnlen stops it at Size.
        std::memset(slot, 0, std::size_t(field.DataSize()));
        if (!cut.isEmpty())
            std::memcpy(slot, cut.data(), std::size_t(cut.size()));
        return;
    }
    case TZkFieldType::vftString: {
        const QByteArrayView cut = text.first(qMin(text.size(), qsizetype(field.Size())));
        mValues.release(readSlot<std::uint32_t>(slot));
        writeSlotValue(slot, mValues.add(cut));
        return;
    }
    default:
        mValues.release(readSlot<std::uint32_t>(slot));
        writeSlotValue(slot, mValues.add(text));
        // A blob keeps its length beside the handle, as appendLineTo does.
        writeSlotValue(slot + 4, std::uint32_t(text.size()));
        return;
    }
}

} // namespace vq
