/*
 * Builds the lookup tables for a card field layout from the ordered field names.
 */
#include "CardSource.h"

namespace vq {

CardFields CardFields::fromNames(const QList<QByteArray>& names)
{
    CardFields fields;
    fields.names = names;
    for (int i = 0; i < names.size(); ++i) {
        // With duplicate names, the first field number is kept: value() returns the stored number,
        // so later copies re-insert it unchanged.
        fields.numbers.insert(names[i], fields.numbers.value(names[i], i));
        fields.longestName = qMax(fields.longestName, names[i].size());
    }
    // Field 1 is the call only when there are at least two fields; otherwise -1.
    fields.call = names.size() > 1 ? 1 : -1;
    fields.country = fields.numbers.value("COUNTRY", -1);
    fields.qslVia = fields.numbers.value("QSL_VIA", -1);
    fields.qslRcvd = fields.numbers.value("QSL_RCVD", -1);
    return fields;
}

} // namespace vq
