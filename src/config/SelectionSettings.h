// The settings of printing from a log: the last QSO selection and the via a printed QSO gets.
#pragma once

#include "qso/QsoSelection.h"

#include <QByteArray>
#include <QString>

namespace vq {

class TZkIniFile;

inline const QString kSectionSelection = QStringLiteral("Selection");
// Lists in the command line's form (qso/QsoSelectionText.h); empty or missing: everything.
inline const QString kKeySelectQslSent = QStringLiteral("QslSent");
inline const QString kKeySelectSentVia = QStringLiteral("SentVia");
inline const QString kKeySelectNoElectronic = QStringLiteral("NoElectronic");
inline const QString kKeySelectFrom = QStringLiteral("From"); // YYYY-MM-DD
inline const QString kKeySelectTo = QStringLiteral("To");
inline const QString kKeySelectBands = QStringLiteral("Bands");
inline const QString kKeySelectModes = QStringLiteral("Modes");
inline const QString kKeySelectStationCall = QStringLiteral("StationCall");
// QSL_SENT_VIA written into a printed QSO that has none; empty writes none.
inline const QString kKeyMarkSentVia = QStringLiteral("MarkSentVia");
inline const QString kDefaultMarkSentVia = QStringLiteral("B");

// The selection last used; a value that cannot be read leaves its criterion open.
QsoSelection readSelection(const TZkIniFile& ini);
void writeSelection(TZkIniFile& ini, const QsoSelection& selection);
QByteArray readMarkSentVia(const TZkIniFile& ini);

} // namespace vq
