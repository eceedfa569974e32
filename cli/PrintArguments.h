// The arguments of the print and print-template commands.
#pragma once

#include "qso/QsoSelection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vq::cli {

enum class PrintOutput { Pdf, Jpeg, Printer };

struct PrintArguments
{
    QString templateFile;
    QString adifFile; // print only
    PrintOutput output = PrintOutput::Pdf;
    QString target;     // PDF file, JPEG folder or printer name
    int firstPage = 0;  // 1-based, 0: from the first page
    int lastPage = 0;   // 1-based, 0: to the last page
    int startLabel = 0; // 1-based, 0: not given
    QsoSelection selection;
    QString markSent; // the new log with the printed QSOs marked sent; empty: none
};

// Parses "TEMPLATE ADIF (--pdf FILE | --jpeg DIR | --printer NAME) [--pages A-B]
// [--start-label N] [selection options] [--mark-sent OUT]" (`withLog`) or "TEMPLATE (--pdf FILE |
// --printer NAME)". Returns nullopt after writing a usage error.
std::optional<PrintArguments> parsePrintArguments(QStringList args, bool withLog);

} // namespace vq::cli
