// Writing a log in either ADIF form.
#pragma once

#include "qso/AdifLog.h"

#include <QByteArray>

namespace vq {

// The ADIF version both writers declare.
inline constexpr char kWrittenAdifVersion[] = "3.1.4";

// The tagged form in UTF-8: a line of text, the header with ADIF_VER first, <EOH>, then one
// record per line. Lengths count bytes, as the card conversion reads them. False with the reason
// when a field name is empty or holds ":", "<" or ">", which end a tag's name.
bool writeAdi(const AdifLog& log, QByteArray& out, QString& error);

// ADX in UTF-8 as the ADIF 3.1.4 schema has it: field elements in upper case, APP_ fields as
// APP elements with PROGRAMID, FIELDNAME and TYPE, USERDEF definitions with FIELDID, TYPE and
// ENUM or RANGE, fields so defined as USERDEF elements with FIELDNAME. A field whose name is no
// XML name (logs hold such names as "Seq (S)") is written as a USERDEF element naming it, the
// one form that keeps any name. Carriage returns are written as references so that a reader gets
// them back. False with the reason when a name or value holds a character XML cannot carry.
bool writeAdx(const AdifLog& log, QByteArray& out, QString& error);

} // namespace vq
