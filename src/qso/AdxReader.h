// Streaming reader of ADX, the XML form of ADIF logs, handing on header and records as fields
// named as the tagged form names them.
#pragma once

#include "qso/AdifLog.h"

#include <QByteArrayView>

#include <functional>

namespace vq {

// True when the text is XML (an XML declaration or an ADX element first, after a byte-order mark
// and blanks, in UTF-8 or UTF-16) rather than the tagged form.
bool looksLikeAdx(QByteArrayView text);

struct AdxHandlers
{
    // Gets the header's fields once, when the header ends.
    std::function<void(const AdifFields&)> header;
    // Gets each record's fields in order; returns why the record cannot be used, empty when it
    // can. A reason stops the reading.
    std::function<QString(const AdifFields&, qint64 line)> record;
};

// Element and attribute names are read in any letter case, values exactly as the XML gives them.
// No document type declaration is read (so no entity is ever defined or loaded): a log with one
// is refused, as is nesting deeper than a field, a value longer than kMaxValueLength characters,
// and any XML error.
class AdxReader
{
public:
    static constexpr qsizetype kMaxValueLength = qsizetype(1) << 20;

    explicit AdxReader(QByteArrayView xml)
        : mXml(xml)
    {}

    // Reads until the end of the log or the first failure; true when the whole log was read.
    bool read(const AdxHandlers& handlers);
    // Where and why reading stopped (the line counts from 1), in English.
    qint64 errorLine() const { return mErrorLine; }
    const QString& errorString() const { return mErrorString; }

private:
    QByteArrayView mXml;
    qint64 mErrorLine = 0;
    QString mErrorString;
};

} // namespace vq
