// The card builder: turns QSOs into the cards of the QSO table and keeps them in order.
#pragma once

#include "qso/AdifQso.h"
#include "qso/CallIndex.h"

#include <QByteArray>

#include <vector>

namespace vq {

class CountryResolver;
class RegionList;
class TZkTable;
class TZkField;

// Builds the cards of one conversion in an active QSO table (CreateQsoTable). The table is
// filled in file order while reading and put into the order that ordered insertion gives by
// finishReading(), so a million QSOs cost O(n log n), not a shift of the table per QSO.
class QsoCardBuilder
{
public:
    // The QSO count per card is held to 1..15, as the setup dialog allows.
    QsoCardBuilder(TZkTable& table, const CountryResolver& resolver, const RegionList& regions,
                   int sortOption, int qsoCountOnQsl, int today);

    // Fixes the order the cards are kept in (the table is empty).
    void InitialCardOrder();
    // Adds one QSO to a card of its call that has room, or opens a new card. Throws
    // ZkConversionError when a new card's date and time cannot be encoded; that card is dropped.
    void PlaceQso(const AdifQso& qso);
    // Puts the cards into the order fixed by InitialCardOrder.
    void finishReading();
    // Sorts the cards by the final key of the sort option.
    void FinalCardOrder();

    static QString initialSortKey(int sortOption, int qsoCountOnQsl);
    static QString finalSortKey(int sortOption);

private:
    void InsertQsoCard(const AdifQso& qso);
    void AppendQsoToCard(const AdifQso& qso);
    void setAreaAndCountry(QByteArrayView call, bool viaPath);
    const TZkField& field(int fieldNo) const { return *mFields[std::size_t(fieldNo)]; }

    TZkTable& mTable;
    const CountryResolver& mResolver;
    const RegionList& mRegions;
    int mSortOption;
    int mQsoCountOnQsl;
    int mToday;
    std::vector<const TZkField*> mFields;
    // For every call (as stored) the one card of it that has room, if any: a new card is opened
    // only when every card of the call is full, so there is never more than one.
    CallIndex mOpenCard;
};

} // namespace vq
