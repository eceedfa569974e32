// The text forms of selection criteria: comma-separated lists and dates, as the command line
// takes them and the settings file stores them.
#pragma once

#include "qso/QsoSelection.h"

#include <QString>

#include <optional>

namespace vq {

// Each parser takes a non-empty comma-separated list (blanks around items allowed, letter case
// free) and returns nullopt with `error` naming the value that is wrong ("an empty list" for
// none).
// QSL_SENT values: Y, N, R, Q, I, empty.
std::optional<std::uint8_t> parseQslSentList(QStringView text, QString* error);
// QSL_SENT_VIA values: B, D, E, M, empty.
std::optional<std::uint8_t> parseSentViaList(QStringView text, QString* error);
// ADIF band names (20m, 70cm).
std::optional<std::uint64_t> parseBandList(QStringView text, QString* error);
// Modes as written in logs; stored upper case.
std::optional<QList<QByteArray>> parseModeList(QStringView text, QString* error);
// A date YYYYMMDD or YYYY-MM-DD, as YYYYMMDD.
std::optional<int> parseSelectionDate(QStringView text, QString* error);

// The lists in the form the parsers take; an empty text for a set that takes everything.
QString qslSentListText(std::uint8_t set);
QString sentViaListText(std::uint8_t set);
QString bandListText(std::uint64_t bands);
QString modeListText(const QList<QByteArray>& modes);
// YYYY-MM-DD, empty for 0.
QString selectionDateText(int date);

// "N of M QSOs selected, on K cards", in the interface language.
QString SelectionCountText(int selected, int total, int cards);

} // namespace vq
