// Field descriptors of the record table and their ordered collection.
#pragma once

#include "qso/ZkTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vq {

class TZkTable;
class TZkFields;

enum class TZkAlign : std::uint8_t { Left, Right };

// One field: its name, kind and slot within the record buffer. The value accessors act on the
// owning table's current record and report refusals as the table does.
class TZkField
{
public:
    TZkField(TZkTable* table, TZkFields* fields, const QString& name, TZkFieldType type,
             std::uint16_t size);
    ~TZkField();

    const QString& FieldName() const { return FFieldName; }
    int FieldNo() const { return FFieldNo; }
    TZkFieldType DataType() const { return FDataType; }
    int Size() const { return FSize; }
    int DataSize() const { return FDataSize; }
    int Offset() const { return FOffset; }
    TZkAlign Align() const { return FAlign; }

    QByteArray AsString() const;
    void SetAsString(QByteArrayView text);
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t value);
    std::uint32_t AsLongWord() const;
    void SetAsLongWord(std::uint32_t value);
    std::int64_t AsLargeInt() const;
    void SetAsLargeInt(std::int64_t value);
    double AsFloat() const;
    void SetAsFloat(double value);
    double AsDateTime() const { return AsFloat(); }
    void SetAsDateTime(double value) { SetAsFloat(value); }
    double AsCurrency() const;
    void SetAsCurrency(double value) { SetAsFloat(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant&) {} // writing a variant has no effect

private:
    friend class TZkFields;

    TZkTable* FZkTable;
    TZkFields* FZkFields;
    QString FFieldName;
    TZkFieldType FDataType;
    int FSize;
    int FDataSize;
    int FOffset = 0;
    int FFieldNo = 0;
    TZkAlign FAlign;
};

// The table's fields in the order they were added; owns them.
class TZkFields
{
public:
    explicit TZkFields(TZkTable* table);
    ~TZkFields();
    TZkFields(const TZkFields&) = delete;
    TZkFields& operator=(const TZkFields&) = delete;

    // Adds a field at the end of the record; refused (message, nullptr) while the table is active.
    TZkField* AddField(const QString& fieldName, TZkFieldType fieldType, std::uint16_t size);
    void Add(std::unique_ptr<TZkField> field);
    // Removes and destroys the field.
    void Remove(TZkField* field);
    int IndexOf(const TZkField* field) const;
    // Deactivates the table and removes every field.
    void ClearFields();

    TZkField* FieldByName(const QString& fieldName) const;
    TZkField* FieldByNumber(int fieldNo) const;
    int Count() const { return int(FList.size()); }
    TZkField* Fields(int index) const { return FList[std::size_t(index)].get(); }

    std::function<void(TZkFields&)> FOnChange;

private:
    void changed();

    TZkTable* FZkTable;
    std::vector<std::unique_ptr<TZkField>> FList;
};

// Slot bytes of a kind within the record buffer.
int zkSlotSize(TZkFieldType type, std::uint16_t size);

} // namespace vq
