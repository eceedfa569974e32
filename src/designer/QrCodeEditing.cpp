/*
 * Supplies the QR entries of the text editor's list and the text each choice leaves in the text
 * box. It reads and swaps the error-level prefix of a QR code text, and turns a Square, Label or
 * Group Field into a QR code holding the bureau preset. Editor texts are recognised through
 * ParseQrCodeText on their first 16 characters only.
 */
#include "designer/QrCodeEditing.h"

#include "designer/EditorRules.h"
#include "utils/CodePage.h"

namespace vq {

const QStringList& EditorQrEntries()
{
    // The list is built once, on first use, and shared by every later call.
    static const QStringList kEntries{QStringLiteral("QRCODE"), QStringLiteral("EACH_QSO"),
                                      QStringLiteral("QSO_DATE_DDMMYY"),
                                      QStringLiteral("BAND_LOWER"), kQrPresetEntry};
    return kEntries;
}

QString TextAfterListEntry(const QString& text, const QString& entry)
{
    if (entry == kQrPresetEntry)
        return QString::fromLatin1(QrCodeBureauPreset())
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString macro = MacroText(entry);
    // Only the first entry, [QRCODE], goes in front of the text; every other macro is appended.
    if (entry != EditorQrEntries().first())
        return text + macro;
    if (QrLevelOfText(text))
        return text;
    // "ABC" becomes "[QRCODE]\nABC"; an empty text becomes just "[QRCODE]".
    return text.isEmpty() ? macro : macro + u'\n' + text;
}

std::optional<QrErrorLevel> QrLevelOfText(const QString& text)
{
    const std::optional<QrCodeText> code = ParseQrCodeText(text.left(16).toLatin1());
    return code ? std::optional(code->level) : std::nullopt;
}

QString TextWithQrLevel(const QString& text, QrErrorLevel level)
{
    const std::optional<QrCodeText> code = ParseQrCodeText(text.left(16).toLatin1());
    if (!code)
        return text;
    const qsizetype prefixLength = QrCodePrefix(code->level).size();
    // The old level's prefix length is cut off the text, and the prefix for the new level is put
    // in front.
    return QString::fromLatin1(QrCodePrefix(level)) + text.mid(prefixLength);
}

bool CanHoldQrCode(const TFigureObj& figure)
{
    return figure.FType == TFigureType::ftSquare || figure.FType == TFigureType::ftLabel ||
           figure.FType == TFigureType::ftField;
}

bool StartQrCodeFigure(TFigureObj& figure)
{
    // A kind outside the three, or a text already parsed as a QR code, is left unchanged.
    if (!CanHoldQrCode(figure) || ParseQrCodeText(figure.Text))
        return false;
    figure.Text = QrCodeBureauPreset();
    return true;
}

} // namespace vq
