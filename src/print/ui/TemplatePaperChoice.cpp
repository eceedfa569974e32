/*
 * Pairs a request for the template's paper, made before the print dialog, with a check made after
 * it. If the printer's layout does not hold that paper, the user sees how it differs and answers
 * Yes/No on printing anyway.
 */
#include "TemplatePaperChoice.h"

#include "config/TranslateText.h"
#include "print/TemplatePaper.h"
#include "print/printer/PrinterPageSink.h"
#include "utils/Messages.h"

#include <QPrinter>

namespace vq {

void PreferTemplatePaper(QPrinter& printer, const PageDocument& page)
{
    // A printer that cannot take the paper keeps its own; AcceptChosenPaper then tells.
    askForPaper(printer, TemplatePageLayout(page));
}

bool AcceptChosenPaper(const QPrinter& printer, const PageDocument& page)
{
    const QPageLayout layout = printer.pageLayout();
    if (HoldsTemplatePaper(layout, page))
        return true;
    const QString question = PaperDiffersText(layout, page) + QStringLiteral("\r\n") +
                             TranslateText(QStringLiteral("Print anyway?"));
    // Only an explicit Yes lets the job go on; any other answer returns false.
    return MSG(question, kCaptionWarning, kMbYesNo) == kIdYes;
}

} // namespace vq
