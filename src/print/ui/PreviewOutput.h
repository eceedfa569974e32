// The preview's outputs: its pages printed through the print dialog, or saved as JPEG images.
#pragma once

#include "print/PrintJob.h"

class QPrinter;
class QWidget;

namespace vq {

// The zero-based pages the print dialog chose on `printer` for a document of `pages` pages:
// all of them, the current page, or the typed range held within the document.
PageRange ChosenPageRange(const QPrinter& printer, int pages, int curPage);

// "&Print...": the print dialog for pages 1 to `pages`, opened with the template's own paper,
// then those pages on `printer`; a paper other than the template's is printed on only when the
// user agrees. A document without pages starts no job. A failure is shown with its reason.
// Returns whether pages were printed, and which in `printed` when given.
bool PrintPreviewPages(QWidget* parent, const PrintDocument& document, int pages, int curPage,
                       QPrinter& printer, PageRange* printed = nullptr);

// "Save": a folder chooser (starting at the desktop), then one JPEG image per page. A failure is
// shown with its reason; the images written before it stay. Returns whether images were saved.
bool SavePreviewPages(QWidget* parent, const PrintDocument& document, int pages);

} // namespace vq
