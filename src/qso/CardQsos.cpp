// Following the cards through the final sort to the QSOs they hold.
#include "qso/CardQsos.h"

#include "qso/CardBuilder.h"
#include "qso/PreparedQsos.h"
#include "qso/ZkTable.h"

#include <algorithm>

namespace vq {

std::vector<LogSpan> CardQsos::spansOfCards(int first, int last) const
{
    // Clipping may leave first above last, which yields no spans.
    first = std::max(first, 0);
    last = std::min(last, cardCount() - 1);
    std::vector<LogSpan> spans;
    // mFirst holds one more entry than there are cards, so card + 1 always indexes it.
    for (int card = first; card <= last; ++card)
        spans.insert(spans.end(), mSpans.begin() + mFirst[std::size_t(card)],
                     mSpans.begin() + mFirst[std::size_t(card) + 1]);
    // The QSOs of different cards interleave in the log, so sorting by start gives log order.
    std::sort(spans.begin(), spans.end(),
              [](const LogSpan& a, const LogSpan& b) { return a.start < b.start; });
    return spans;
}

CardQsosCollector::CardQsosCollector(const TZkTable& table, const QsoCardBuilder& builder,
                                     const PreparedQsos& qsos, qint64 offset)
{
    // Runs while the table still holds the cards in the order the builder wrote them, so record
    // number and card number agree.
    const int cards = table.RecordCount();
    mWritten.reserve(std::size_t(cards));
    for (int card = 0; card < cards; ++card) {
        mWritten.emplace_back(table.RecordIdentity(card), card);
        builder.forEachQsoOfCard(card, [&](int q) {
            const PreparedQso qso = qsos.at(q);
            mByWriting.mSpans.push_back({qso.recordStart() + offset, qso.recordEnd() + offset});
        });
        // mFirst starts as {0}, and each card appends the point where its spans end.
        mByWriting.mFirst.push_back(int(mByWriting.mSpans.size()));
    }
    std::sort(mWritten.begin(), mWritten.end());
}

std::shared_ptr<const CardQsos> CardQsosCollector::collect(const TZkTable& table) const
{
    auto cards = std::make_shared<CardQsos>();
    cards->mSpans.reserve(mByWriting.mSpans.size());
    for (int record = 0; record < table.RecordCount(); ++record) {
        const void* identity = table.RecordIdentity(record);
        const auto found =
            std::lower_bound(mWritten.begin(), mWritten.end(), std::make_pair(identity, 0));
        if (found != mWritten.end() && found->first == identity) {
            const std::size_t written = std::size_t(found->second);
            cards->mSpans.insert(cards->mSpans.end(),
                                 mByWriting.mSpans.begin() + mByWriting.mFirst[written],
                                 mByWriting.mSpans.begin() + mByWriting.mFirst[written + 1]);
        }
        // A record the builder did not write gets no spans but still gets its entry, so card
        // numbers keep matching table rows.
        cards->mFirst.push_back(int(cards->mSpans.size()));
    }
    return cards;
}

} // namespace vq
