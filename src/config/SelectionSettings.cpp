// Reading and writing the selection section of the settings file.
#include "config/SelectionSettings.h"

#include "config/ZkIniFile.h"
#include "qso/QsoSelectionText.h"

namespace vq {
namespace {

// The stored list parsed by `parse`, nullopt when missing, empty or bad.
template<typename Parse> auto storedList(const TZkIniFile& ini, const QString& key, Parse parse)
{
    // The parser's error text is not used: a list that does not parse gives an empty optional, and
    // the caller's value_or leaves that criterion open.
    QString error;
    const QString text = ini.ReadString(kSectionSelection, key);
    // A blank or whitespace-only value skips the parser and yields an empty optional of the
    // parser's own return type, so "  " counts as missing rather than as bad.
    return text.trimmed().isEmpty() ? decltype(parse(text, &error))() : parse(text, &error);
}

} // namespace

QsoSelection readSelection(const TZkIniFile& ini)
{
    QsoSelection selection;
    // Each criterion takes the fallback given to value_or when its text is missing, blank or does
    // not parse.
    selection.qslSent = storedList(ini, kKeySelectQslSent, parseQslSentList).value_or(qslsent::All);
    selection.sentVia = storedList(ini, kKeySelectSentVia, parseSentViaList).value_or(sentvia::All);
    // A value ReadBool cannot read keeps false.
    selection.noElectronic = ini.ReadBool(kSectionSelection, kKeySelectNoElectronic, false);
    selection.fromDate = storedList(ini, kKeySelectFrom, parseSelectionDate).value_or(0);
    selection.toDate = storedList(ini, kKeySelectTo, parseSelectionDate).value_or(0);
    selection.bands = storedList(ini, kKeySelectBands, parseBandList).value_or(0);
    selection.modes = storedList(ini, kKeySelectModes, parseModeList).value_or(QList<QByteArray>());
    // Trimmed and upper-cased before the conversion to bytes, so " q0abc " is read as "Q0ABC".
    selection.stationCall =
        ini.ReadString(kSectionSelection, kKeySelectStationCall).trimmed().toUpper().toLatin1();
    return selection;
}

void writeSelection(TZkIniFile& ini, const QsoSelection& selection)
{
    // Each list is written in the text form its parser in readSelection reads.
    ini.WriteString(kSectionSelection, kKeySelectQslSent, qslSentListText(selection.qslSent));
    ini.WriteString(kSectionSelection, kKeySelectSentVia, sentViaListText(selection.sentVia));
    ini.WriteBool(kSectionSelection, kKeySelectNoElectronic, selection.noElectronic);
    ini.WriteString(kSectionSelection, kKeySelectFrom, selectionDateText(selection.fromDate));
    ini.WriteString(kSectionSelection, kKeySelectTo, selectionDateText(selection.toDate));
    ini.WriteString(kSectionSelection, kKeySelectBands, bandListText(selection.bands));
    ini.WriteString(kSectionSelection, kKeySelectModes, modeListText(selection.modes));
    // The call is kept as Latin-1 bytes; fromLatin1 turns it back into the text the store holds.
    ini.WriteString(kSectionSelection, kKeySelectStationCall,
                    QString::fromLatin1(selection.stationCall));
}

QByteArray readMarkSentVia(const TZkIniFile& ini)
{
    // Only a missing key gives the default "B"; a key present but empty stays empty, since
    // ReadString returns stored empty values. " e " is read as "E".
    return ini.ReadString(kSectionSelection, kKeyMarkSentVia, kDefaultMarkSentVia)
        .trimmed()
        .toUpper()
        .toLatin1();
}

} // namespace vq
