// Cards for tests: a few fields laid out as the QSO table lays them out, filled by hand.
#pragma once

#include "render/CardSource.h"

#include <stdexcept>

namespace vq::test {

class FakeCards : public CardSource
{
public:
    FakeCards()
        : mFields(CardFields::fromNames({"QSOCount", "CALL", "QSO_DATE", "TIME_ON", "BAND",
                                         "COMMENT", "NAME", "QSL_RCVD", "AREA", "QSL_VIA",
                                         "COUNTRY", "DATETIMEQSO"}))
    {}

    // Adds a card; `values` maps field names to their texts (several QSOs joined with LF).
    FakeCards& add(int qsoCount, const QHash<QByteArray, QByteArray>& values)
    {
        CardRecord card;
        card.qsoCount = qsoCount;
        card.texts.resize(mFields.names.size());
        for (auto it = values.begin(); it != values.end(); ++it)
            card.texts[mFields.numbers.value(it.key())] = it.value();
        mCards.append(card);
        return *this;
    }

    int recordCount() const override { return int(mCards.size()); }
    const CardFields& fields() const override { return mFields; }
    CardRecord record(int index) const override
    {
        if (failing || index == failingAt)
            throw std::runtime_error("card store broken");
        return index >= 0 && index < mCards.size() ? mCards[index] : CardRecord();
    }

    bool failing = false; // record() throws, as a broken store would
    int failingAt = -1;   // record() of this card alone throws

private:
    CardFields mFields;
    QList<CardRecord> mCards;
};

} // namespace vq::test
