// The paper of a print job from the windows: the template's own unless the user chooses another.
#pragma once

class QPrinter;

namespace vq {

struct PageDocument;

// Before a print dialog: asks `printer` for the template's own paper, so that the dialog opens
// with it and the page prints at its true size unless the user chooses another paper.
void PreferTemplatePaper(QPrinter& printer, const PageDocument& page);

// After the dialog: true when the printer's paper is the template's; otherwise the user is told
// that the page will be stretched over the sheet and asked whether to print anyway.
bool AcceptChosenPaper(const QPrinter& printer, const PageDocument& page);

} // namespace vq
