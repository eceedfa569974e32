// The card builder: puts prepared QSOs onto the cards of the QSO table and orders the cards.
#pragma once

#include <QString>

#include <vector>

namespace vq {

class PreparedQsos;
class TZkTable;
class TZkField;

// Builds the cards of one conversion in an active QSO table (CreateQsoTable). The QSOs are
// grouped onto cards first and every card is then written once, so a million QSOs cost
// O(n log n) and read memory mostly in order.
class QsoCardBuilder
{
public:
    // The QSO count per card is held to 1..15, as the setup dialog allows.
    QsoCardBuilder(TZkTable& table, int sortOption, int qsoCountOnQsl);

    // Puts the QSOs onto cards in file order: a QSO joins the card of its call that has room,
    // else opens a new card. Stops before the first QSO that has to open a card but whose date
    // and time cannot be encoded, and returns the number of QSOs placed.
    int BuildCards(const PreparedQsos& qsos);
    // The number of cards BuildCards would write, and in `placed` the QSOs it would place.
    int CountCards(const PreparedQsos& qsos, int& placed) const;
    // Calls f(qso) for the index of every QSO of card `card` (in the order BuildCards wrote the
    // cards), in file order.
    template<typename F> void forEachQsoOfCard(int card, F&& f) const
    {
        for (int q = mGrouping.firstQso[std::size_t(card)]; q >= 0;
             q = mGrouping.nextQso[std::size_t(q)])
            f(q);
    }
    // Puts the cards into their final order: where ordered insertion by the initial key would
    // have put them, then sorted by the final key of the sort option.
    void OrderCards();

    static QString initialSortKey(int sortOption, int qsoCountOnQsl);
    static QString finalSortKey(int sortOption);

private:
    struct Grouping
    {
        std::vector<int> firstQso; // per card, in the order the cards were opened
        std::vector<int> qsoCount; // per card
        std::vector<int> nextQso;  // per QSO, the next QSO of its card or -1
        int placed = 0;
    };

    Grouping groupQsos(const PreparedQsos& qsos) const;
    void writeCard(const PreparedQsos& qsos, const Grouping& grouping, int card);
    void writeLines(int lineCount);
    const TZkField& field(int fieldNo) const { return *mFields[std::size_t(fieldNo)]; }

    TZkTable& mTable;
    Grouping mGrouping;
    int mSortOption;
    int mQsoCountOnQsl;
    std::vector<const TZkField*> mFields;
    std::vector<QByteArrayView> mLines;    // per-QSO field values of the card being written
    std::vector<std::size_t> mFilledLines; // where mLines holds a value
};

} // namespace vq
