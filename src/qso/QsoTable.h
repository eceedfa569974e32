// The QSO table: one record per card, with the 120 fields that hold a card's QSOs.
#pragma once

#include <QByteArrayView>

namespace vq {

class TZkTable;

// Field numbers of the QSO table.
namespace qsofield {
inline constexpr int QSOCount = 0;
inline constexpr int CALL = 1;
inline constexpr int QSO_DATE = 2;
inline constexpr int TIME_ON = 3;
inline constexpr int TIME_OFF = 4;
inline constexpr int FREQ = 5;
inline constexpr int MODE = 6;
inline constexpr int RST_RCVD = 7;
inline constexpr int RST_SENT = 8;
inline constexpr int IOTA = 9;
inline constexpr int FirstFurther = 10;
inline constexpr int LastFurther = 115;
inline constexpr int AREA = 116;
inline constexpr int QSL_VIA = 117;
inline constexpr int COUNTRY = 118;
inline constexpr int DATETIMEQSO = 119;
inline constexpr int Count = 120;
} // namespace qsofield

// Adds the QSO table's fields to an empty, inactive table and activates it.
void CreateQsoTable(TZkTable& table);

// The field name of a QSO table field number, as the table spells it.
const char* qsoFieldName(int fieldNo);

// The QSO table field filled from an ADIF field of this name (any letter case), or -1.
int qsoFieldForAdifName(QByteArrayView name);

} // namespace vq
