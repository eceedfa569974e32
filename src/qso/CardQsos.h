// Which QSOs of the log each card holds, by where their records stand in the log.
#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

namespace vq {

class PreparedQsos;
class QsoCardBuilder;
class TZkTable;

// A record's text in the log file: from its first byte to its <EOR> (excluded).
struct LogSpan
{
    qint64 start = 0;
    qint64 end = 0;
    bool operator==(const LogSpan&) const = default;
};

// The cards in table order, each with the spans of its QSOs.
class CardQsos
{
public:
    int cardCount() const { return int(mFirst.size()) - 1; }
    // The QSOs of cards `first` to `last` (both included, clipped to the cards), in log order.
    std::vector<LogSpan> spansOfCards(int first, int last) const;

private:
    friend class CardQsosCollector;
    std::vector<int> mFirst{0}; // per card, where its spans start in mSpans; one more at the end
    std::vector<LogSpan> mSpans;
};

// Notes the QSOs of each card while the table holds the cards as the builder wrote them, and
// finds the cards again once the table is in its final order.
class CardQsosCollector
{
public:
    // `offset` is added to every record's position (a byte-order mark the reader skipped).
    CardQsosCollector(const TZkTable& table, const QsoCardBuilder& builder,
                      const PreparedQsos& qsos, qint64 offset);
    // The cards in the table's present order.
    std::shared_ptr<const CardQsos> collect(const TZkTable& table) const;

private:
    std::vector<std::pair<const void*, int>> mWritten; // record identity, card as written
    CardQsos mByWriting;
};

} // namespace vq
