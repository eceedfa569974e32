#include "PrintFromFile.h"

#include "print/PrintComposition.h"
#include "print/ui/AdifLoading.h"
#include "print/ui/PreviewForm.h"
#include "print/ui/PrintFromLabelForm.h"
#include "qso/AdifReader.h"
#include "render/TableCardSource.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QFileInfo>

namespace vq {
namespace {

PrintDocument previewDocument(const PrintFromFileInput& input, const CardSource& cards,
                              const AdifConversionResult& converted, int startLabel)
{
    MacroContext macros = MacroContextFromSettings(input.settings);
    macros.cards = &cards;
    macros.AdifProgramId = converted.programId;
    macros.AdifProgramVersion = converted.programVersion;
    macros.replacePageMacros = true; // "[PAGENUM]" and "[PAGES]" only while previewed
    PrintDocument document =
        MakePrintDocument(*input.page, input.settings.DrawEmptyLines, macros, input.screenDpi);
    document.StartLabel = startLabel;
    return document;
}

} // namespace

int PrintFromFile(const QString& fileName, const PrintFromFileInput& input, QWidget* parent)
{
    if (AdifConversionRunning())
        return -1;
    int startLabel = 0;
    const PageDocument& page = *input.page;
    if (page.pageType == PageType::Labels)
        startLabel = TPrintFromLabelForm::ask(page.LabelColumns * page.LabelRows, parent);

    AdifConversionSettings settings =
        ConversionSettingsFrom(input.settings, input.today, input.programFolder);
    settings.qsoCountOnQsl = page.QSOCountOnQSL; // the template's count wins over the setting
    const std::optional<AdifConversionResult> converted =
        ConvertAdifFileWithProgress(fileName, *input.table, *input.resolver, settings);
    if (!converted)
        return -1;
    if (input.showStatus)
        input.showStatus(QStringLiteral("%1 QSOs convert").arg(converted->qsoCount));
    if (!converted->opened) {
        MSG(QStringLiteral("Cannot open file \"%1\".").arg(QFileInfo(fileName).absoluteFilePath()) +
                QStringLiteral("\r\n") + converted->errorString,
            kCaptionError, kMbIconError);
        return -1;
    }
    if (converted->foundNoQsos()) {
        MSG(NoQsosFoundText(QFileInfo(fileName).absoluteFilePath()), kCaptionError, kMbIconError);
        return -1;
    }

    const TableCardSource cards(*input.table);
    const PrintDocument document = previewDocument(input, cards, *converted, startLabel);
    TPreviewForm preview(document, *input.printer, parent);
    preview.Pages = PrintPageCount(document);
    preview.exec();
    return startLabel;
}

int PrintFromFileMenuClick(const PrintFromFileInput& input, QWidget* parent)
{
    QString fileName = dialogs().openFileName(parent, QStringLiteral("Open"), QString(),
                                              QStringLiteral("ADIF file (*)"));
    if (fileName.isEmpty())
        return -1;
    // A name typed without its extension means the log file "adi".
    if (!QFileInfo::exists(fileName) && QFileInfo::exists(fileName + QStringLiteral(".adi")))
        fileName += QStringLiteral(".adi");
    return PrintFromFile(fileName, input, parent);
}

} // namespace vq
