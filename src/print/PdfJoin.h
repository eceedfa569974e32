// Joining PDF files written by QPdfWriter, each holding a run of pages, into one document.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

namespace vq {

// Writes to `out` one PDF holding the pages of `parts` in order. The parts are the files
// QPdfWriter writes (a classic cross-reference table and one page tree each); the first part's
// header, document information and catalog become the document's, the other parts' objects are
// renumbered after it, and each part keeps its own fonts and pictures (font subsets get a
// tag of their new number, so no two share one). One part is copied as it is. False with
// `error` set when a part is not laid out that way or `out` cannot take the bytes.
bool JoinPdfParts(const QList<QByteArrayView>& parts, QIODevice& out, QString* error);

} // namespace vq
