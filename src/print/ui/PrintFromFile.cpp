/*
 * Drives printing from a log. It asks for the start label on label sheets, reads the file into a
 * snapshot, optionally shows the selection dialog with live counts, converts the log with progress
 * and reports empty results. It then builds the PrintDocument and runs the preview modally, with
 * pagesPrinted connected to the offer to mark QSOs sent. The snapshot, card source, document and
 * marking input are locals of PrintFromFile that outlive preview.exec(), and the preview and
 * marking depend on that.
 */
#include "PrintFromFile.h"

#include "config/SelectionSettings.h"
#include "print/PrintComposition.h"
#include "print/ui/AdifLoading.h"
#include "print/ui/PreviewForm.h"
#include "print/ui/PrintFromLabelForm.h"
#include "print/ui/QsoSelectionForm.h"
#include "print/ui/SentMarkingQuestion.h"
#include "qso/AdifReader.h"
#include "qso/QsoSelectionText.h"
#include "render/TableCardSource.h"
#include "utils/FileSnapshot.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QFileInfo>

namespace vq {
namespace {

PrintDocument previewDocument(const PrintFromFileInput& input, const CardSource& cards,
                              const AdifConversionResult& converted, int startLabel)
{
    // The macros come from the settings, plus the converted cards and the program id and version
    // recorded by the conversion.
    MacroContext macros = MacroContextFromSettings(input.settings);
    macros.cards = &cards;
    macros.AdifProgramId = converted.programId;
    macros.AdifProgramVersion = converted.programVersion;
    macros.replacePageMacros = true; // "[PAGENUM]" and "[PAGES]" only while previewed
    PrintDocument document =
        MakePrintDocument(*input.page, input.settings.DrawEmptyLines, macros, input.screenDpi);
    document.StartLabel = startLabel;
    document.calibrationFor = input.calibrationFor;
    return document;
}

// The selection dialog with counts of `log`; nullopt when cancelled. The choice is remembered.
std::optional<QsoSelection> chooseSelection(QByteArrayView log, const PrintFromFileInput& input,
                                            AdifConversionSettings settings, QWidget* parent)
{
    // `settings` is a copy, so the counting callback's changes to its selection pointer affect
    // only this copy. That pointer refers to the callback's argument and is used at once by
    // countSelection.
    const QsoSelection last = input.ini ? readSelection(*input.ini) : QsoSelection();
    TQsoSelectionForm dialog(
        last,
        [&](const QsoSelection& selection) {
            settings.selection = &selection;
            const SelectionCounts counts = countSelection(log, *input.resolver, settings);
            return SelectionCountText(counts.selected, counts.total, counts.cards);
        },
        parent);
    // A dialog accepted without a selection counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || !dialog.selection())
        return std::nullopt;
    if (input.ini)
        writeSelection(*input.ini, *dialog.selection());
    return dialog.selection();
}

void reportUnreadable(const QString& fileName, const QString& reason)
{
    MSG(QStringLiteral("Cannot open file \"%1\".").arg(QFileInfo(fileName).absoluteFilePath()) +
            QStringLiteral("\r\n") + reason,
        kCaptionError, kMbIconError);
}

} // namespace

int PrintFromFile(const QString& fileName, const PrintFromFileInput& input, QWidget* parent)
{
    // The check comes before any dialog, so a second request during a conversion does nothing.
    if (AdifConversionRunning())
        return -1;
    int startLabel = 0;
    const PageDocument& page = *input.page;
    if (page.pageType == PageType::Labels)
        startLabel = TPrintFromLabelForm::ask(page.LabelColumns * page.LabelRows, parent);

    AdifConversionSettings settings =
        ConversionSettingsFrom(input.settings, input.today, input.programFolder);
    settings.qsoCountOnQsl = page.QSOCountOnQSL; // the template's count wins over the setting
    // Kept until the preview closes: the counts and the marked copy are made from these bytes.
    FileSnapshot log;
    QString reason;
    if (!log.read(fileName, &reason)) {
        reportUnreadable(fileName, reason);
        return -1;
    }
    const std::optional<QsoSelection> selection =
        input.askSelection ? chooseSelection(log.bytes(), input, settings, parent) : QsoSelection();
    if (!selection)
        return -1;
    // A selection that selects everything leaves settings.selection unset. Otherwise it points
    // into `selection`, which lives until this function returns.
    if (!selection->selectsEverything())
        settings.selection = &*selection;
    // The card QSOs are kept because the marking offer below needs converted->cardQsos.
    settings.keepCardQsos = true;
    const std::optional<AdifConversionResult> converted =
        ConvertAdifTextWithProgress(log.bytes(), *input.table, *input.resolver, settings);
    if (!converted)
        return -1;
    if (input.showStatus)
        input.showStatus(QStringLiteral("%1 QSOs convert").arg(converted->qsoCount));
    // This is the case where the log had QSOs but the selection left them all out; it is reported
    // with counts of 0 selected from leftOutCount, separately from a log that holds no QSOs.
    if (converted->qsoCount == 0 && converted->leftOutCount > 0) {
        MSG(SelectionCountText(0, converted->leftOutCount, 0), kCaptionError, kMbIconError);
        return -1;
    }
    if (converted->foundNoQsos()) {
        MSG(NoQsosFoundText(QFileInfo(fileName).absoluteFilePath()), kCaptionError, kMbIconError);
        return -1;
    }

    const TableCardSource cards(*input.table);
    const PrintDocument document = previewDocument(input, cards, *converted, startLabel);
    TPreviewForm preview(document, *input.printer, parent);
    // Pages must be set before exec(), because showEvent uses it to reset the page and buttons.
    preview.Pages = PrintPageCount(document);
    const SentMarkingInput marking{fileName, log.bytes(), converted->cardQsos.get(), &document,
                                   input.ini ? readMarkSentVia(*input.ini) : QByteArray("B")};
    // The callback captures `marking` and `preview` by reference; this holds because exec() blocks
    // in this frame.
    QObject::connect(&preview, &TPreviewForm::pagesPrinted, &preview, [&](int first, int last) {
        AskToMarkSent(&preview, marking, {first, last});
    });
    preview.exec();
    // The start label is returned whether or not anything was printed.
    return startLabel;
}

int PrintFromFileMenuClick(const PrintFromFileInput& input, QWidget* parent)
{
    QString fileName =
        dialogs().openFileName(parent, QStringLiteral("Open"), QString(),
                               QStringLiteral("ADIF file (*.adi *.adif *.adx);;All files (*)"));
    if (fileName.isEmpty())
        return -1;
    // A name typed without its extension means the log file "adi".
    if (!QFileInfo::exists(fileName) && QFileInfo::exists(fileName + QStringLiteral(".adi")))
        fileName += QStringLiteral(".adi");
    // The input is copied so the caller's askSelection stays as it was.
    PrintFromFileInput asking = input;
    asking.askSelection = true;
    return PrintFromFile(fileName, asking, parent);
}

} // namespace vq
