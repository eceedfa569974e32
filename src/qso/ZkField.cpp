// Field descriptors and the field collection of the record table.
#include "qso/ZkField.h"

#include "qso/ZkNumberText.h"
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <cmath>
#include <limits>

namespace vq {

// Small strings hold their text inline, plus one byte (size 20 gives 21 bytes). Strings hold a
// 4-byte handle. Blobs, doubles and other unlisted kinds take 8 bytes.
int zkSlotSize(TZkFieldType type, std::uint16_t size)
{
    switch (type) {
    case TZkFieldType::vftUnknown:
    case TZkFieldType::vftSmallStr:
        return size + 1;
    case TZkFieldType::vftSmallInt:
    case TZkFieldType::vftBoolean:
        return 2;
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftDate:
    case TZkFieldType::vftTime:
    case TZkFieldType::vftAutoInc:
    case TZkFieldType::vftString:
        return 4;
    default:
        return 8;
    }
}

// The size is kept only for small strings and pointer kinds; for other kinds it is 0. Numeric
// kinds align right, everything else left.
TZkField::TZkField(TZkTable* table, TZkFields* fields, const QString& name, TZkFieldType type,
                   std::uint16_t size)
    : FZkTable(table)
    , FZkFields(fields)
    , FFieldName(name)
    , FDataType(type)
    , FSize(type == TZkFieldType::vftSmallStr || isPointerKind(type) ? size : 0)
    , FDataSize(zkSlotSize(type, size))
{
    switch (type) {
    case TZkFieldType::vftSmallInt:
    case TZkFieldType::vftInteger:
    case TZkFieldType::vftLargeInt:
    case TZkFieldType::vftDouble:
    case TZkFieldType::vftCurrency:
    case TZkFieldType::vftAutoInc:
        FAlign = TZkAlign::Right;
        break;
    default:
        FAlign = TZkAlign::Left;
    }
}

TZkField::~TZkField() = default;

QByteArray TZkField::AsString() const
{
    return FZkTable->AsString(*this);
}

void TZkField::SetAsString(QByteArrayView text)
{
    FZkTable->SetAsString(*this, text);
}

std::int32_t TZkField::AsInteger() const
{
    // The value passes through the table's text form. Text that is non-numeric, empty or outside
    // int32 range throws ZkConversionError.
    return std::int32_t(parseZkInteger(AsString(), std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()));
}

void TZkField::SetAsInteger(std::int32_t value)
{
    SetAsString(QByteArray::number(value));
}

std::uint32_t TZkField::AsLongWord() const
{
    // The bits of the int32 are reinterpreted, so "-1" reads as 4294967295, while "4294967295"
    // itself throws because it exceeds the int32 maximum.
    return std::uint32_t(AsInteger());
}

void TZkField::SetAsLongWord(std::uint32_t value)
{
    SetAsString(QByteArray::number(value));
}

std::int64_t TZkField::AsLargeInt() const
{
    return parseZkInteger(AsString(), std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
}

void TZkField::SetAsLargeInt(std::int64_t value)
{
    SetAsString(QByteArray::number(qint64(value)));
}

double TZkField::AsFloat() const
{
    return parseZkFloat(AsString());
}

void TZkField::SetAsFloat(double value)
{
    SetAsString(formatZkFloat(value));
}

double TZkField::AsCurrency() const
{
    // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    return std::round(AsFloat() * 10000.0) / 10000.0;
}

bool TZkField::AsBoolean() const
{
    const QByteArray text = AsString();
    // Only the first character counts: "Yes" and "true" read true, and empty text reads false.
    return !text.isEmpty() && QByteArrayView("TYty").contains(text.front());
}

void TZkField::SetAsBoolean(bool value)
{
    SetAsString(value ? "-1" : "0");
}

QVariant TZkField::AsVariant() const
{
    return QVariant(AsString());
}

TZkFields::TZkFields(TZkTable* table)
    : FZkTable(table)
{}

TZkFields::~TZkFields() = default;

// A string of size 35 or less becomes an inline small string. The QSO table's CALL of 20, for
// example, takes 21 bytes in the record. The returned field stays owned by the collection.
TZkField* TZkFields::AddField(const QString& fieldName, TZkFieldType fieldType, std::uint16_t size)
{
    if (FZkTable->Active()) {
        MSG(QStringLiteral("Can not add field when ZkTable is active!"), kCaptionError, kMbOk);
        return nullptr;
    }
    if (fieldType == TZkFieldType::vftString && size <= 35)
        fieldType = TZkFieldType::vftSmallStr;
    auto field = std::make_unique<TZkField>(FZkTable, this, fieldName, fieldType, size);
    TZkField* added = field.get();
    Add(std::move(field));
    return added;
}

// The new field's number is its position and its offset is the current record size; the record
// then grows by the slot. For example, an Integer first gets offset 0 (RecSize 4), and a 20-byte
// small string next gets offset 4 (RecSize 25).
void TZkFields::Add(std::unique_ptr<TZkField> field)
{
    field->FZkFields = this;
    field->FFieldNo = Count();
    field->FOffset = FZkTable->FRecSize;
    FZkTable->FRecSize += field->FDataSize;
    FList.push_back(std::move(field));
    changed();
}

// The record size and the other fields' numbers and offsets stay as they are. After a removal,
// numbers can differ from positions, which is why FieldByNumber falls back to a search.
void TZkFields::Remove(TZkField* field)
{
    const int index = IndexOf(field);
    if (index < 0)
        return;
    FList.erase(FList.begin() + index);
    changed();
}

int TZkFields::IndexOf(const TZkField* field) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == field)
            return int(i);
    return -1;
}

// Deactivating first lets AddField accept fields again, and resetting the record size makes the
// next field start at offset 0.
void TZkFields::ClearFields()
{
    FZkTable->SetActive(false);
    while (!FList.empty())
        FList.pop_back();
    FZkTable->FRecSize = 0;
    changed();
}

TZkField* TZkFields::FieldByName(const QString& fieldName) const
{
    for (const auto& field : FList)
        if (field->FFieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TZkField* TZkFields::FieldByNumber(int fieldNo) const
{
    // Numbers follow list positions unless fields were removed.
    if (fieldNo >= 0 && fieldNo < Count() && FList[std::size_t(fieldNo)]->FFieldNo == fieldNo)
        return FList[std::size_t(fieldNo)].get();
    for (const auto& field : FList)
        if (field->FFieldNo == fieldNo)
            return field.get();
    return nullptr;
}

// FOnChange runs after every Add, Remove and ClearFields, but only when it is set.
void TZkFields::changed()
{
    if (FOnChange)
        FOnChange(*this);
}

} // namespace vq
