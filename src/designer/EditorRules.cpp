// The editor's macro list, its values for a figure and what OK writes back.
#include "designer/EditorRules.h"

#include "utils/CodePage.h"

namespace vq {
namespace {

// An alignment index of a three-entry radio group; -1 for a value outside it.
int radioIndex(int value)
{
    return value >= 0 && value <= 2 ? value : -1;
}

} // namespace

const QStringList& EditorMacroNames()
{
    // Built once from one list split on single spaces, keeping the list's order. A doubled space
    // in the list would add an empty entry.
    static const QStringList kNames =
        QString::fromLatin1(
            "CALL QSO_DATE TIME_ON BAND FREQ MODE SUBMODE RST_SENT RST_RCVD NAME QTH QSL OPERATOR "
            "ADDRESS ADIF_VER AGE A_INDEX ANT_AZ ANT_EL ANT_PATH ARRL_SECT BAND_RX CHECK CLASS "
            "CNTY COMMENT CONT CONTACTED_OP CONTEST_ID COUNTRY CQZ CREDIT_SUBMITTED "
            "CREDIT_GRANTED DISTANCE DXCC EMAIL EQ_CALL EQSL_QSLRDATE EQSL_QSLSDATE EQSL_QSL_RCVD "
            "EQSL_QSL_SENT FORCE_INIT FREQ_RX GRIDSQUARE GUEST_OP IOTA IOTA_ISLAND_ID ITUZ "
            "K_INDEX LAT LON LOTW_QSLRDATE LOTW_QSLSDATE LOTW_QSL_RCVD LOTW_QSL_SENT MAX_BURSTS "
            "MS_SHOWER MY_ANTENNA MY_CITY MY_CNTY MY_COUNTRY MY_CQ_ZONE MY_GRIDSQUARE MY_IOTA "
            "MY_IOTA_ISLAND_ID MY_ITU_ZONE MY_LAT MY_LON MY_NAME MY_POSTAL_CODE MY_RIG MY_SIG "
            "MY_SIG_INFO MY_STATE MY_STREET MY_WFF NOTES NR_BURSTS NR_PINGS OWNER_CALLSIGN PFX "
            "PRECEDENCE PROGRAMID PROGRAMVERSION PROP_MODE PUBLIC_KEY QSLMSG QSLRDATE QSLSDATE "
            "QSL_RCVD QSL_RCVD_VIA QSL_SENT QSL_SENT_VIA QSL_VIA QSO_COMPLETE QSO_DATE_OFF "
            "QSO_RANDOM RIG RX_PWR SAT_MODE SAT_NAME SFI SIG SIG_INFO SRX SRX_STRING STATE "
            "STATION_CALLSIGN STX STX_STRING SWL TEN_TEN TIME_OFF TX_PWR VE_PROV WEB WFF")
            .split(u' ');
    return kNames;
}

QString MacroText(const QString& macro)
{
    // For example, CALL gives [CALL].
    return u'[' + macro + u']';
}

EditorValues EditorValuesOf(const TFigureObj& figure)
{
    EditorValues values;
    // The text is decoded from the stored code page, and CRLF becomes LF for the edit box.
    values.text = fromCodePage(figure.Text);
    values.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A stored alignment outside 0 to 2 shows as -1, with no radio button checked.
    values.vAlign = radioIndex(int(figure.VAlign));
    values.hAlign = radioIndex(int(figure.HAlign));
    values.leftLine = figure.LeftLine;
    values.rightLine = figure.RightLine;
    values.topLine = figure.TopLine;
    values.bottomLine = figure.BottomLine;
    return values;
}

void ApplyEditorValues(TFigureObj& figure, const EditorValues& values)
{
    QString text = values.text;
    // Line endings are made LF first, then each LF becomes CRLF, so mixed endings are stored
    // uniformly. For example, "a\nb\r\nc" becomes "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    figure.Text = toCodePage(text);
    // An alignment of -1 (none chosen) keeps the figure's current value.
    if (radioIndex(values.vAlign) >= 0)
        figure.VAlign = TVAlign(values.vAlign);
    if (radioIndex(values.hAlign) >= 0)
        figure.HAlign = THAlign(values.hAlign);
    figure.LeftLine = values.leftLine;
    figure.RightLine = values.rightLine;
    figure.TopLine = values.topLine;
    figure.BottomLine = values.bottomLine;
}

EditorLayout EditorLayoutFor(TFigureType kind)
{
    EditorLayout layout;
    // Every type but a label gets the format tab. Only a round rectangle has its sides disabled,
    // and only a field has vertical alignment disabled.
    layout.formatTab = kind != TFigureType::ftLabel;
    layout.sidesEnabled = kind != TFigureType::ftRoundRect;
    layout.vAlignEnabled = kind != TFigureType::ftField;
    return layout;
}

} // namespace vq
