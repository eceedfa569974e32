// Writing grouped QSOs into the QSO table, one record per card.
#pragma once

#include <QByteArrayView>

#include <vector>

namespace vq {

class PreparedQsos;
class TZkTable;
class TZkField;

// Which QSOs go on which card, decided in file order.
struct CardGrouping
{
    std::vector<int> firstQso; // per card, in the order the cards were opened
    std::vector<int> qsoCount; // per card
    std::vector<int> nextQso;  // per QSO, the next QSO of its card or -1
    int placed = 0;
};

// Appends cards to an active QSO table (CreateQsoTable). One writer per table: writers of
// different tables may run on different threads over the same QSOs and grouping.
class QsoCardWriter
{
public:
    // `qsoCountOnQsl` is the most QSOs a card of the grouping holds.
    QsoCardWriter(TZkTable& table, int qsoCountOnQsl);

    // Inserts and posts cards `first` to `last` - 1 of the grouping, in that order.
    void writeCards(const PreparedQsos& qsos, const CardGrouping& grouping, int first, int last);

private:
    void writeCard(const PreparedQsos& qsos, const CardGrouping& grouping, int card);
    void writeLines(int lineCount);
    const TZkField& field(int fieldNo) const { return *mFields[std::size_t(fieldNo)]; }

    TZkTable& mTable;
    std::vector<const TZkField*> mFields;
    std::vector<QByteArrayView> mLines;    // per-QSO field values of the card being written
    std::vector<std::size_t> mFilledLines; // where mLines holds a value
};

} // namespace vq
