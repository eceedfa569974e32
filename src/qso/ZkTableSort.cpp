// TZkTable: record comparison, sorting and ordered insertion.
#include "qso/ZkTable.h"

#include "utils/CodePage.h"

#include <QCollator>

#include <algorithm>
#include <cstring>
#include <future>

namespace vq {
namespace {

template<typename T> T slotValue(const std::byte* slot)
{
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

template<typename T> int order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int collate(QByteArrayView a, QByteArrayView b)
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = collator.compare(fromCodePage(a), fromCodePage(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Texts compare on their common length first; a text sorts before a longer one it begins with,
// and an empty text before every other.
int compareText(QByteArrayView a, QByteArrayView b, bool ignoreCase)
{
    const qsizetype la = a.size();
    const qsizetype lb = b.size();
    if (la == 0 || lb == 0)
        return int(la - lb);
    const qsizetype n = std::min(la, lb);
    int r = 0;
    if (ignoreCase) {
        r = collate(a.first(n), b.first(n));
    } else {
        for (qsizetype i = 0; i < n && r == 0; ++i)
            r = int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i]));
    }
    if (r == 0 && la != lb)
        r = la < lb ? -1 : 1;
    return r;
}

void appendBigEndian(QByteArray& key, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        key.append(char((value >> (8 * i)) & 0xFF));
}

// Whether records can be sorted by byte keys (ascending, case-sensitive, no memo fields).
bool hasByteKeys(const std::vector<const TZkField*>& fields)
{
    for (const TZkField* field : fields)
        if (field->DataType() == TZkFieldType::vftMemo ||
            field->DataType() == TZkFieldType::vftFmtMemo)
            return false;
    return true;
}

} // namespace

// Appends bytes that compare (unsigned, shorter first) as the record comparison compares the
// field: integers and doubles as order-preserving big-endian bits, texts with their zero bytes
// escaped and a terminator that sorts before every byte.
void TZkTable::appendSortKey(QByteArray& key, const TZkField& field, const std::byte* record) const
{
    switch (field.DataType()) {
    case TZkFieldType::vftSmallInt:
        appendBigEndian(
            key, std::uint64_t(slotValue<std::int16_t>(mLayout.slot(field, record))) ^ 0x8000u, 2);
        return;
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        appendBigEndian(
            key, std::uint32_t(slotValue<std::int32_t>(mLayout.slot(field, record))) ^ 0x80000000u,
            4);
        return;
    case TZkFieldType::vftLargeInt:
        appendBigEndian(
            key, std::uint64_t(slotValue<std::int64_t>(mLayout.slot(field, record))) ^ (1ull << 63),
            8);
        return;
    case TZkFieldType::vftBoolean:
        key.append(slotValue<std::int16_t>(mLayout.slot(field, record)) != 0 ? '\0' : '\1');
        return;
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime: {
        double value = slotValue<double>(mLayout.slot(field, record));
        if (value == 0)
            value = 0; // -0 equals 0
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendBigEndian(key, (bits >> 63) ? ~bits : bits | (1ull << 63), 8);
        return;
    }
    case TZkFieldType::vftSmallStr:
    case TZkFieldType::vftString:
        for (char c : textOf(field, record)) {
            key.append(c);
            if (c == '\0')
                key.append('\1');
        }
        key.append('\0').append('\0');
        return;
    default:
        return;
    }
}

// Records of one stretch of the table with their sort keys, in key order.
struct TZkTable::SortedRun
{
    struct Entry
    {
        std::uint64_t head; // the key's first eight bytes, big-endian, zero-padded
        qsizetype offset;
        qsizetype length;
        std::size_t record;
    };
    QByteArray keys;
    std::vector<Entry> entries;

    // Byte order, a key before a longer one it begins with; most keys differ in their heads.
    static bool less(const SortedRun& ra, const Entry& a, const SortedRun& rb, const Entry& b)
    {
        if (a.head != b.head)
            return a.head < b.head;
        const qsizetype common = std::min(a.length, b.length);
        const int r = std::memcmp(ra.keys.constData() + a.offset, rb.keys.constData() + b.offset,
                                  std::size_t(common));
        return r != 0 ? r < 0 : a.length < b.length;
    }
};

namespace {

std::uint64_t keyHead(QByteArrayView key)
{
    std::uint64_t head = 0;
    for (qsizetype i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

} // namespace

TZkTable::SortedRun TZkTable::sortedRun(const std::vector<const TZkField*>& fields,
                                        std::size_t from, std::size_t to) const
{
    SortedRun run;
    run.entries.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
        const qsizetype offset = run.keys.size();
        for (const TZkField* field : fields)
            appendSortKey(run.keys, *field, FData[i]);
        run.entries.push_back({0, offset, run.keys.size() - offset, i});
    }
    for (SortedRun::Entry& entry : run.entries)
        entry.head = keyHead(QByteArrayView(run.keys.constData() + entry.offset, entry.length));
    std::stable_sort(run.entries.begin(), run.entries.end(),
                     [&run](const SortedRun::Entry& a, const SortedRun::Entry& b) {
                         return SortedRun::less(run, a, run, b);
                     });
    return run;
}

void TZkTable::sortByKeys(const std::vector<const TZkField*>& fields)
{
    // Large tables are sorted in two halves on two threads, then merged; equal keys keep their
    // order, as the first half's records come first.
    const std::size_t count = FData.size();
    const std::size_t half = count >= kParallelSortFrom ? count / 2 : count;
    std::future<SortedRun> secondHalf =
        std::async(half < count ? std::launch::async : std::launch::deferred,
                   [&] { return sortedRun(fields, half, count); });
    const SortedRun first = sortedRun(fields, 0, half);
    const SortedRun second = secondHalf.get();
    std::vector<Record> sorted;
    sorted.reserve(count);
    auto a = first.entries.begin();
    auto b = second.entries.begin();
    while (a != first.entries.end() || b != second.entries.end()) {
        const bool takeSecond =
            a == first.entries.end() ||
            (b != second.entries.end() && SortedRun::less(second, *b, first, *a));
        sorted.push_back(FData[(takeSecond ? b++ : a++)->record]);
    }
    FData.swap(sorted);
}

std::vector<const TZkField*> TZkTable::resolveFields(const QStringList& names) const
{
    std::vector<const TZkField*> fields;
    for (const QString& name : names) {
        const TZkField* field = FFields.FieldByName(name.trimmed());
        if (field && !isBlobKind(field->DataType()))
            fields.push_back(field);
    }
    return fields;
}

int TZkTable::compareField(const TZkField& field, const std::byte* a, const std::byte* b,
                           bool ignoreCase) const
{
    switch (field.DataType()) {
    case TZkFieldType::vftSmallInt:
        return order(slotValue<std::int16_t>(mLayout.slot(field, a)),
                     slotValue<std::int16_t>(mLayout.slot(field, b)));
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
        return order(slotValue<std::int32_t>(mLayout.slot(field, a)),
                     slotValue<std::int32_t>(mLayout.slot(field, b)));
    case TZkFieldType::vftLargeInt:
        return order(slotValue<std::int64_t>(mLayout.slot(field, a)),
                     slotValue<std::int64_t>(mLayout.slot(field, b)));
    case TZkFieldType::vftBoolean: {
        const bool ta = slotValue<std::int16_t>(mLayout.slot(field, a)) != 0;
        const bool tb = slotValue<std::int16_t>(mLayout.slot(field, b)) != 0;
        return ta == tb ? 0 : (ta ? -1 : 1);
    }
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftDateTime:
        return order(slotValue<double>(mLayout.slot(field, a)),
                     slotValue<double>(mLayout.slot(field, b)));
    case TZkFieldType::vftSmallStr:
        return compareText(textOf(field, a), textOf(field, b), ignoreCase);
    case TZkFieldType::vftString:
    case TZkFieldType::vftMemo:
    case TZkFieldType::vftFmtMemo: {
        const bool pa = slotValue<std::uint32_t>(mLayout.slot(field, a)) != 0;
        const bool pb = slotValue<std::uint32_t>(mLayout.slot(field, b)) != 0;
        if (!pa || !pb)
            return int(pa) - int(pb);
        const QByteArrayView ta = textOf(field, a);
        const QByteArrayView tb = textOf(field, b);
        if (field.DataType() != TZkFieldType::vftString && (ta.isEmpty() || tb.isEmpty()))
            return int(ta.size() - tb.size());
        return compareText(ta, tb, ignoreCase);
    }
    default:
        return 0;
    }
}

int TZkTable::compareRecords(const std::byte* a, const std::byte* b,
                             const std::vector<const TZkField*>& fields, bool ignoreCase,
                             bool descending) const
{
    for (const TZkField* field : fields) {
        const int r = compareField(*field, a, b, ignoreCase);
        if (r != 0)
            return descending ? -r : r;
    }
    return 0;
}

void TZkTable::Sort(const QString& fieldNames, bool ignoreCase)
{
    if (fieldNames.isEmpty()) {
        FSorted = false;
        return;
    }
    const std::vector<const TZkField*> fields = resolveFields(fieldNames.split(QLatin1Char(';')));
    if (fields.empty())
        return;
    const bool descending = (FSortOptions & vsoDescendSort) != 0;
    // Stable, so records with equal keys keep their order and the result is reproducible.
    if (!ignoreCase && !descending && hasByteKeys(fields))
        sortByKeys(fields);
    else
        std::stable_sort(FData.begin(), FData.end(), [&](const Record a, const Record b) {
            return compareRecords(a, b, fields, ignoreCase, descending) < 0;
        });
    FSorted = true;
    FIgnoreCase = ignoreCase;
    SetSortFields(fieldNames);
}

void TZkTable::SortAsInsertedInOrder(const QString& fieldNames)
{
    // Ordered insertion puts a record before every record with an equal key: a stable sort of
    // the reversed records gives that order.
    if (resolveFields(fieldNames.split(QLatin1Char(';'))).empty())
        return;
    std::reverse(FData.begin(), FData.end());
    Sort(fieldNames, false);
    position(0);
}

void TZkTable::SortAsInsertedInOrder(const QString& fieldNames, const QString& thenBy)
{
    const QString inserted =
        resolveFields(fieldNames.split(QLatin1Char(';'))).empty() ? QString() : fieldNames;
    const bool byFinal =
        !thenBy.isEmpty() && !resolveFields(thenBy.split(QLatin1Char(';'))).empty();
    if (!byFinal || (FSortOptions & vsoDescendSort) != 0) {
        if (!inserted.isEmpty())
            SortAsInsertedInOrder(inserted);
        if (!thenBy.isEmpty())
            Sort(thenBy, false);
        return;
    }
    // Two stable sorts compose into one by the second key, then the first: records equal in
    // both keep the reversed order that ordered insertion gives them.
    if (!inserted.isEmpty())
        std::reverse(FData.begin(), FData.end());
    Sort(inserted.isEmpty() ? thenBy : thenBy + QLatin1Char(';') + inserted, false);
    SetSortFields(thenBy);
    position(0);
}

void TZkTable::MoveInsertedToOrder()
{
    if (FSortFields.isEmpty() || !FSorted || FData.empty())
        return;
    const std::vector<const TZkField*> fields = resolveFields(FSortFields);
    const bool descending = (FSortOptions & vsoDescendSort) != 0;
    const std::byte* inserted = FData.back();
    // Bisect for the first record that does not sort before the new one, so the new record
    // lands before records with equal keys.
    int lo = 0;
    int hi = RecordCount() - 2;
    int found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int r = compareRecords(FData[std::size_t(mid)], inserted, fields, false, false);
        if (descending ? r > 0 : r < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            found = mid;
        }
    }
    if (found < 0)
        return;
    std::rotate(FData.begin() + found, FData.end() - 1, FData.end());
    position(found);
}

} // namespace vq
