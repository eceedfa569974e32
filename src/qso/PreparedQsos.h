// QSOs read, formatted and resolved, kept compactly in file order until they go onto cards.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vq {

// What the card builder needs of one QSO: where its record stands in the log, the date and time
// a card it opens gets, and its non-empty values by QSO table field number (CALL, the per-QSO
// fields as formatted, QSL_VIA, and AREA and COUNTRY as resolved).
class PreparedQso
{
public:
    struct Value
    {
        int field;
        QByteArrayView text;
    };

    qint64 recordStart() const { return mHeader.recordStart; }
    qint64 recordEnd() const { return mHeader.recordEnd; }
    // False when the date or time cannot be encoded: such a QSO cannot open a card.
    bool dateTimeValid() const { return mHeader.dateTimeValid; }
    double dateTime() const { return mHeader.dateTime; }
    // True when AREA and COUNTRY come from a valid QSL via (they then also apply to a card the
    // QSO is added to).
    bool viaResolved() const { return mHeader.viaResolved; }

    // Calls f(field, text) for every value, in the order they were added.
    template<typename F> void forEachValue(F&& f) const
    {
        const std::byte* at = mValues;
        for (std::uint32_t i = 0; i < mHeader.valueCount; ++i) {
            const Value value = valueAt(at);
            f(value.field, value.text);
            at += kValueHead + std::size_t(value.text.size());
        }
    }
    // The value of a field, empty when the QSO has none.
    QByteArrayView valueOf(int field) const;

    struct Header
    {
        qint64 recordStart = 0;
        qint64 recordEnd = 0;
        double dateTime = 0;
        std::uint32_t valueCount = 0;
        bool dateTimeValid = false;
        bool viaResolved = false;
    };

    // A value is stored as its field number (one byte), its length (four bytes) and its bytes.
    static constexpr std::size_t kValueHead = 5;

private:
    friend class PreparedQsos;
    explicit PreparedQso(const std::byte* data);
    static Value valueAt(const std::byte* at)
    {
        std::uint32_t length;
        std::memcpy(&length, at + 1, sizeof length);
        return {int(at[0]),
                QByteArrayView(reinterpret_cast<const char*>(at + kValueHead), qsizetype(length))};
    }

    Header mHeader;
    const std::byte* mValues;
};

// Prepared QSOs in large blocks: adding one costs no allocation of its own.
class PreparedQsos
{
public:
    PreparedQsos();
    ~PreparedQsos();
    PreparedQsos(PreparedQsos&&) noexcept;
    PreparedQsos& operator=(PreparedQsos&&) noexcept;

    // Starts a QSO; values follow with addValue(), and finishQso() ends it.
    void startQso();
    void addValue(int field, QByteArrayView text);
    void finishQso(const PreparedQso::Header& header);
    // Drops a QSO started and not finished.
    void cancelQso();

    int size() const { return int(mQsos.size()); }
    // QSOs read but not selected (QsoSelection), which were not added.
    void countLeftOut() { ++mLeftOut; }
    int leftOutCount() const { return mLeftOut; }
    PreparedQso at(int index) const { return PreparedQso(mQsos[std::size_t(index)]); }
    // Moves the QSOs of `other` behind these.
    void append(PreparedQsos&& other);

private:
    std::byte* reserve(std::size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> mBlocks;
    std::size_t mBlockUsed = 0;
    std::size_t mBlockSize = 0;
    std::vector<const std::byte*> mQsos;
    std::vector<std::byte> mPending; // the QSO being added
    std::uint32_t mPendingValues = 0;
    int mLeftOut = 0;
};

} // namespace vq
