// Reading either ADIF form into the fields of an AdifLog.
#include "qso/AdifLogFile.h"

#include "qso/AdifReader.h"
#include "qso/AdifTokenizer.h"
#include "qso/AdxReader.h"
#include "utils/CodePage.h"

namespace vq {
namespace {

bool readAdx(QByteArrayView text, AdifLog& log, QString& error)
{
    AdxHandlers handlers;
    handlers.header = [&](const AdifFields& fields) { log.header = fields; };
    handlers.record = [&](const AdifFields& fields, qint64) {
        log.records.append(fields);
        return QString();
    };
    AdxReader reader(text);
    if (reader.read(handlers))
        return true;
    error = QStringLiteral("line %1: %2").arg(reader.errorLine()).arg(reader.errorString());
    return false;
}

// The fields up to the last <EOH> before the first record are the header; text after the last <EOR>
// is no record, as in the card conversion.
bool readTagged(QByteArrayView text, AdifLog& log, QString& error)
{
    const qsizetype bom = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    text = text.sliced(bom);
    const bool utf8 = isUtf8WithMultiByte(text);
    const auto decode = [utf8](QByteArrayView bytes) {
        return utf8 ? QString::fromUtf8(bytes) : fromCodePage(bytes);
    };
    const auto failure = [&](const QString& reason) {
        error = QStringLiteral("record %1: %2").arg(log.records.size() + 1).arg(reason);
        return false;
    };
    AdifTokenizer tokenizer(text);
    AdifToken token;
    AdifFields fields;
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case AdifToken::Field:
            if (damagedValueEnd(text, token) >= 0)
                return failure(QStringLiteral("the length of %1 does not fit its value")
                                   .arg(decode(token.name)));
            fields.append({decode(token.name), decode(token.type), decode(token.value)});
            break;
        case AdifToken::EndOfHeader:
            // Each <EOH> before the first record ends a header, as in the card conversion.
            if (log.records.isEmpty()) {
                log.header += fields;
                fields.clear();
            }
            break;
        case AdifToken::EndOfRecord:
            log.records.append(fields);
            fields.clear();
            break;
        case AdifToken::BadLength:
            if (findEndOfRecord(text, token.begin) >= 0)
                return failure(
                    QStringLiteral("the tag <%1:> has no length").arg(decode(token.name)));
            break;
        }
    }
    return true;
}

} // namespace

bool readAdifLog(QByteArrayView text, AdifLog& log, QString& error)
{
    log = AdifLog();
    return looksLikeAdx(text) ? readAdx(text, log, error) : readTagged(text, log, error);
}

} // namespace vq
