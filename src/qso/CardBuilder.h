// The card builder: puts prepared QSOs onto the cards of the QSO table and orders the cards.
#pragma once

#include "qso/CardWriter.h"

#include <QString>

namespace vq {

class PreparedQsos;
class TZkTable;

// Builds the cards of one conversion in an active QSO table (CreateQsoTable). The QSOs are
// grouped onto cards first and every card is then written once (a large log's cards by two
// threads), so a million QSOs cost O(n log n) and read memory mostly in order.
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
    CardGrouping groupQsos(const PreparedQsos& qsos) const;
    void writeCards(const PreparedQsos& qsos);

    TZkTable& mTable;
    CardGrouping mGrouping;
    int mSortOption;
    int mQsoCountOnQsl;
};

} // namespace vq
