// Which cards the printed pages of a document hold.
#pragma once

#include "print/PrintJob.h"

namespace vq {

// Zero-based card numbers (table records), both included; empty when last < first.
struct CardRange
{
    int first = 0;
    int last = -1;
};

// The cards drawn on the pages of `range`: one per QSL card page, the filled cells of label
// sheets (the first sheet starting at StartLabel), the rows of log pages.
CardRange CardsOnPages(const PrintDocument& document, PageRange range);

} // namespace vq
