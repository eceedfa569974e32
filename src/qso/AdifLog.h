// A log in either ADIF form as plain fields, for converting between the forms.
#pragma once

#include <QList>
#include <QString>

namespace vq {

// One field as the tagged form names it: "CALL", "APP_MONOLOG_COMPRESSION", "USERDEF1" (a
// header definition, its value "NAME" or "NAME,{enumeration or range}"), or the name a USERDEF
// definition gives. `type` is the data type indicator, empty when the field has none.
struct AdifField
{
    QString name;
    QString type;
    QString value;

    bool operator==(const AdifField&) const = default;
};

using AdifFields = QList<AdifField>;

struct AdifLog
{
    AdifFields header;
    QList<AdifFields> records;
};

} // namespace vq
