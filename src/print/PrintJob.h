// Print jobs: the pages of a document to a PDF file or a printer, or to JPEG images.
#pragma once

#include "print/PageSink.h"
#include "print/PrintComposition.h"

#include <functional>

namespace vq {

// Called on the job's thread after each group of pages: pages done and pages in the job.
using PrintProgress = std::function<void(int done, int total)>;

// Zero-based page numbers, both included.
struct PageRange
{
    int first = 0;
    int last = -1;
};

// The calibration the document's settings hold for an output; none without a lookup or a name.
PrinterCalibration CalibrationFor(const PrintDocument& document, const QString& outputName);

// Prints the pages of `range` to `sink` with the calibration of its output. Each page is drawn at
// page-pixel scale (the page less the sink's unprintable border, drawn at the border's offsets) and
// stretched by the sink over its printable area. A sink that takes parts (PDF) gets runs of pages
// drawn straight onto its parts on all cores; other sinks get pages recorded several at once and
// handed on in page order. Progress is reported on the calling thread. Drawing failures are
// reported on the calling thread in page order; the first page that could not be drawn fails the
// job, and the sink's output is discarded (abort). Returns false when the job fails; the sink's
// errorString says why ("page N could not be drawn", or the sink's own reason). Nothing is thrown.
bool PrintPages(const PrintDocument& document, PageRange range, PageSink& sink,
                const PrintProgress& progress = {});

// Prints the template itself: QSO index -1, page numbers 1 of 1. A template with a figure
// picture or a figure that is not filled is drawn through a bitmap of the page's size. Fails
// like PrintPages.
bool PrintTemplate(const PrintDocument& document, PageSink& sink);

// The image of one page: the page at scale 1 on white, the page's size in page pixels.
QImage RenderPageImage(const PrintDocument& document, int pageIndex);

// Saves the pages of `range` as JPEG images in `folder`, with the calibration of
// kJpegCalibrationName: "Page1.jpg" ... for label sheets and
// log pages, the card's call for QSL cards (CardImageNames, counted from the first card). Pages
// are drawn and encoded on all cores and written in page order; the first page that cannot be
// drawn or written stops the saving with `error` set, and the images written before stay (each
// one whole). Nothing is thrown.
bool SaveJpegPages(const PrintDocument& document, PageRange range, const QString& folder,
                   QString* error, const PrintProgress& progress = {});

} // namespace vq
