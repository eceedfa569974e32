// Read access to the cards that fill the macros: one record of the QSO table per card.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

namespace vq {

// The field layout of the cards: field 0 is the QSO count, field 1 the call, the last field
// the date and time of the first QSO; every other field holds 8-bit text.
struct CardFields
{
    QList<QByteArray> names;        // by field number
    QHash<QByteArray, int> numbers; // field number by name
    qsizetype longestName = 0;      // no text longer than this is a key of `numbers`
    int call = -1;
    int country = -1;
    int qslVia = -1;
    int qslRcvd = -1;

    // Fills `numbers`, `longestName` and the well-known field numbers from `names`.
    static CardFields fromNames(const QList<QByteArray>& names);
};

// The texts of one card, by field number (empty where a field is not text).
struct CardRecord
{
    int qsoCount = 0;
    QList<QByteArray> texts;

    QByteArray text(int field) const
    {
        return field >= 0 && field < texts.size() ? texts[field] : QByteArray();
    }
};

// A source of cards. `record` may be called from several threads at once.
class CardSource
{
public:
    virtual ~CardSource() = default;
    virtual int recordCount() const = 0;
    virtual const CardFields& fields() const = 0;
    // The card at `index` (0 to recordCount() - 1); an empty record outside that range.
    virtual CardRecord record(int index) const = 0;
};

} // namespace vq
