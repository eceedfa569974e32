// Joining PDF files, each holding a run of pages of one job, into one document.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

namespace vq {

// Writes to `out` one PDF holding the pages of `parts` in order: the first part's document
// (header, information, catalog) with the other parts' pages added after its own, each page
// with the fonts and pictures it uses. Font subsets get tags that differ across the whole job.
// Streams are written as the parts hold them. One part is copied byte for byte. False with
// `error` set when a part cannot be read (damaged, truncated) or `out` refuses the bytes (then
// `error` is the device's reason); nothing is thrown.
bool JoinPdfParts(const QList<QByteArrayView>& parts, QIODevice& out, QString* error);

} // namespace vq
