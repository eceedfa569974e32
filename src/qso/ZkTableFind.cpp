// TZkTable: key search over the sorted or unsorted table.
#include "qso/ZkTable.h"

#include "qso/ZkNumberText.h"
#include "qso/ZkTableKeyBuffer.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstring>

namespace vq {
namespace {

// Days from 1 January of year 1 (day 1) to the table's day 0, 30 December 1899.
constexpr std::int64_t kDaysToDay0 = 693594;
constexpr std::int64_t kMsPerDay = 86400000;

// Copies at most the field's DataSize bytes of the value into the slot, so a wider value is cut to
// the slot's size and the rest of a wider slot keeps what the buffer already held.
void copyRaw(std::byte* slot, const TZkField& field, const void* value, std::size_t size)
{
    std::memcpy(slot, value, std::min(size, std::size_t(field.DataSize())));
}

// Text that does not parse as a whole integer after trimming, including empty text, gives 0 rather
// than an error.
std::int64_t integerOrZero(QByteArrayView text)
{
    bool ok = false;
    const qint64 value = text.toByteArray().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Parses with the default QLocale, so the decimal separator follows that locale; text that fails
// to parse gives 0.0.
double floatOrZero(QByteArrayView text)
{
    bool ok = false;
    const double value = QLocale().toDouble(QString::fromLatin1(text.trimmed()), &ok);
    return ok ? value : 0.0;
}

// A QByteArray is used as is, a char becomes a one-byte text, and a QVariant goes through its
// string form converted by toCodePage.
QByteArray keyText(const TZkKeyValue& value)
{
    if (const auto* text = std::get_if<QByteArray>(&value))
        return *text;
    if (const auto* c = std::get_if<char>(&value))
        return QByteArray(1, *c);
    return toCodePage(std::get<QVariant>(value).toString());
}

} // namespace

// Converts one key value between its kind and the field's type and writes it into the field's slot
// of a full-record buffer, so that compareRecords can compare that buffer with stored records.
void TZkTable::storeKeyValue(const TZkField& field, std::byte* buffer, const TZkKeyValue& value)
{
    std::byte* slot = ZkRecordLayout::fullSlot(field, buffer);
    const TZkFieldType type = field.DataType();
    const bool isText = std::holds_alternative<QByteArray>(value) ||
                        std::holds_alternative<char>(value) ||
                        std::holds_alternative<QVariant>(value);
    // An invalid QVariant writes nothing, so the slot keeps what the cleared and initialised
    // buffer gave it.
    if (const auto* variant = std::get_if<QVariant>(&value); variant && !variant->isValid())
        return;
    // A slot that refers to a separately held text only ever receives text, never raw bytes
    // that would be taken for a reference.
    if (!isText && isPointerKind(type)) {
        // For example, int32 42 becomes "42" and true becomes "True".
        QByteArray text;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            text = QByteArray::number(*i);
        else if (const auto* b = std::get_if<bool>(&value))
            text = *b ? "True" : "False";
        else if (const auto* l = std::get_if<std::int64_t>(&value))
            text = QByteArray::number(qint64(*l));
        else
            text = formatZkFloat(std::get<double>(value));
        writeSlot(field, buffer, text);
        return;
    }
    if (isText) {
        const QByteArray text = keyText(value);
        const QString wide = QString::fromLatin1(text);
        switch (type) {
        case TZkFieldType::vftSmallInt: {
            const auto v = std::int16_t(integerOrZero(text));
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftInteger:
        case TZkFieldType::vftAutoInc: {
            const auto v = std::int32_t(integerOrZero(text));
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftLargeInt: {
            const auto v = integerOrZero(text);
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        // The text counts as true when, uppercased after conversion from the code page, it is one
        // of the listed words or "1"; true is stored as -1 and anything else as 0.
        case TZkFieldType::vftBoolean: {
            const QString upper = fromCodePage(text).toUpper();
            const bool yes = upper == QLatin1String("TRUE") || upper == QString::fromUtf8("ДА") ||
                             upper == QLatin1String("YES") || upper == QLatin1String("T") ||
                             upper == QLatin1String("1");
            const std::int16_t v = yes ? -1 : 0;
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftDouble:
        case TZkFieldType::vftCurrency: {
            const double v = floatOrZero(text);
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        // Counts days with 1 January of year 1 as day 1: 2 January of year 1 gives daysTo 1, plus
        // 1, so 2 is stored. Text that is not in the locale's short date format stores 0.
        case TZkFieldType::vftDate: {
            const QDate date = QLocale().toDate(wide, QLocale::ShortFormat);
            const auto v = std::int32_t(date.isValid() ? QDate(1, 1, 1).daysTo(date) + 1 : 0);
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftTime: {
            const QTime time = QLocale().toTime(wide, QLocale::ShortFormat);
            // Milliseconds since midnight, so 01:00 stores 3600000.
            const auto v = std::int32_t(time.isValid() ? time.msecsSinceStartOfDay() : 0);
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftDateTime: {
            // Stored as the same day count as a date, times kMsPerDay, plus the time's
            // milliseconds, as a double.
            const QDateTime at = QLocale().toDateTime(wide, QLocale::ShortFormat);
            double v = 0;
            if (at.isValid())
                v = double((QDate(1, 1, 1).daysTo(at.date()) + 1) * kMsPerDay +
                           at.time().msecsSinceStartOfDay());
            copyRaw(slot, field, &v, sizeof v);
            return;
        }
        case TZkFieldType::vftSmallStr:
        case TZkFieldType::vftString:
            writeSlot(field, buffer, text);
            return;
        // Text gives nothing to other types, such as the blob kinds.
        default:
            return;
        }
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        copyRaw(slot, field, i, sizeof *i);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        const std::int16_t v = *b ? -1 : 0;
        copyRaw(slot, field, &v, sizeof v);
    } else if (const auto* l = std::get_if<std::int64_t>(&value)) {
        copyRaw(slot, field, l, sizeof *l);
    } else {
        // A double is read as days from day 0, and floor keeps the fraction non-negative: 1.25
        // gives day 1 and msOfDay 21600000, while -0.5 gives day -1 and msOfDay 43200000.
        const double d = std::get<double>(value);
        const double day = std::floor(d);
        const auto msOfDay = std::int32_t(std::llround((d - day) * double(kMsPerDay)));
        if (type == TZkFieldType::vftDate) {
            // Adding kDaysToDay0 moves to the text branch's count, so day 1 (31 December 1899) is
            // stored as 693595.
            const auto v = std::int32_t(std::int64_t(day) + kDaysToDay0);
            copyRaw(slot, field, &v, sizeof v);
        } else if (type == TZkFieldType::vftTime) {
            copyRaw(slot, field, &msOfDay, sizeof msOfDay);
        } else if (type == TZkFieldType::vftDateTime) {
            const double v = double((std::int64_t(day) + kDaysToDay0) * kMsPerDay + msOfDay);
            copyRaw(slot, field, &v, sizeof v);
        } else {
            copyRaw(slot, field, &d, sizeof d);
        }
    }
}

// Moves to the first record, at or after the start position, whose key fields equal keyValues. It
// returns false without moving when no record matches.
bool TZkTable::Find(const QString& keyFields, const std::vector<TZkKeyValue>& keyValues,
                    bool fromFirstRec)
{
    if (!FActive) {
        MSG(QStringLiteral("ZkTable: Can not work with not Active table"), kCaptionError, kMbOk);
        return false;
    }
    // The key buffer is rebuilt on each call, and its Fields and KeyFI lists are cleared first.
    KeyBuffer& key = *FKeyBuffer;
    ClearBuf(key.Data.get());
    mLayout.initFull(key.Data.get());
    key.Fields.clear();
    key.KeyFI.clear();
    // Names are split on ';' and trimmed. A name that is no field, or names a blob-kind field,
    // throws ZkDatabaseError after it has been put into key.Fields.
    QStringList names = keyFields.split(QLatin1Char(';'));
    for (QString& name : names) {
        name = name.trimmed();
        const TZkField* field = FFields.FieldByName(name);
        key.Fields.push_back(field);
        if (!field || isBlobKind(field->DataType()))
            throw ZkDatabaseError("InitKeyBuffer: Error fields type!");
        key.KeyFI.push_back(field);
    }
    // With fewer values than names, only the leading names are compared: names "A;B" with one
    // value compare on A alone. Every name is still checked above.
    key.FieldCount = int(std::min(keyValues.size(), key.KeyFI.size()));
    for (int i = 0; i < key.FieldCount; ++i)
        storeKeyValue(*key.KeyFI[std::size_t(i)], key.Data.get(), keyValues[std::size_t(i)]);
    const std::vector<const TZkField*> fields(key.KeyFI.begin(),
                                              key.KeyFI.begin() + key.FieldCount);

    // Without fromFirstRec the search includes the current record itself; a negative current
    // record starts the search at 0.
    const int start = fromFirstRec ? 0 : std::max(FCurrentRec, 0);
    const bool descending = (FSortOptions & vsoDescendSort) != 0;
    // Bisection is used only when the table is sorted and its first FieldCount sort fields equal
    // the key names in order, compared as strings; otherwise the records are scanned one by one.
    bool bisect = FSorted && FSortFields.size() >= key.FieldCount;
    for (int i = 0; bisect && i < key.FieldCount; ++i)
        bisect = FSortFields[i] == names[i];

    int found = -1;
    if (bisect) {
        int lo = start;
        int hi = RecordCount() - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // The comparison is made without case folding and without descending; the test below
            // flips for a descending table instead. On a match the search goes on to the left, so
            // found ends at the first match: for keys 1,2,2,3 and key 2, mid 1 matches, then mid 0
            // is smaller, which leaves 1.
            const int r =
                compareRecords(FData[std::size_t(mid)], key.Data.get(), fields, false, false);
            if (descending ? r > 0 : r < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (r == 0)
                    found = mid;
            }
        }
    } else {
        // Stops at the first equal record at or after start.
        for (int i = start; i < RecordCount() && found < 0; ++i)
            if (compareRecords(FData[std::size_t(i)], key.Data.get(), fields, false, false) == 0)
                found = i;
    }
    if (found < 0)
        return false;
    position(found);
    return true;
}

} // namespace vq
