// The cards of a page range, by the page type's layout.
#include "print/PrintedCards.h"

#include <algorithm>

namespace vq {

CardRange CardsOnPages(const PrintDocument& document, PageRange range)
{
    const PageDocument& page = document.page;
    qint64 perPage = 1;
    qint64 skipped = 0; // empty cells in front of the first card
    if (page.pageType == PageType::Labels) {
        perPage = qint64(page.LabelColumns) * page.LabelRows;
        skipped = document.StartLabel;
    } else if (page.pageType == PageType::Log) {
        perPage = page.QSOCountOnPaper;
    }
    if (perPage <= 0 || range.last < range.first)
        return {};
    const qint64 first = std::max<qint64>(0, range.first * perPage - skipped);
    const qint64 last =
        std::min<qint64>(document.RecordCount, (range.last + 1) * perPage - skipped) - 1;
    if (last < first)
        return {};
    return {int(first), int(last)};
}

} // namespace vq
