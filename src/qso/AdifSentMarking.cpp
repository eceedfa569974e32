// Rewriting the QSL_SENT, QSLSDATE and QSL_SENT_VIA fields of chosen records, byte for byte
// around them.
#include "qso/AdifSentMarking.h"

#include "qso/AdifTokenizer.h"
#include "qso/AdxReader.h"
#include "utils/FileIo.h"
#include "utils/SaveFileCommit.h"
#include "utils/TemporaryFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace vq {
namespace {

// Indexes kNames and the per-field arrays below; MarkedFieldCount sizes them.
enum MarkedField { QslSent, QslSDate, QslSentVia, MarkedFieldCount };

constexpr std::array<QByteArrayView, MarkedFieldCount> kNames = {"QSL_SENT", "QSLSDATE",
                                                                 "QSL_SENT_VIA"};

// Builds a tag with the value's byte length, then the value: "QSL_SENT", no suffix and "Y" give
// "<QSL_SENT:1>Y".
QByteArray fieldTag(QByteArrayView name, QByteArrayView typeSuffix, QByteArrayView value)
{
    return '<' + name.toByteArray() + ':' + QByteArray::number(value.size()) +
           typeSuffix.toByteArray() + '>' + value.toByteArray();
}

// What follows the length digits inside a tag as written (":D" of "<QSLSDATE:8:D>").
QByteArrayView typeSuffix(QByteArrayView log, const AdifToken& token)
{
    // The tag alone, from its '<' up to where the value begins, so it still ends with '>'.
    const QByteArrayView tag =
        log.sliced(token.begin, token.end - token.value.size() - token.begin);
    qsizetype at = tag.indexOf(':') + 1;
    // For "<QSLSDATE:8:D>" this skips past the first ':' and the digits "8", leaving ":D>", and
    // chopping the '>' gives ":D".
    while (at < tag.size() && tag[at] >= '0' && tag[at] <= '9')
        ++at;
    return tag.sliced(at).chopped(1);
}

struct FoundFields
{
    std::array<AdifToken, MarkedFieldCount> tokens;
    std::array<bool, MarkedFieldCount> found = {};
};

// The first tag of each marked field in the record, as the reader takes it; false when the record
// does not read soundly up to its end.
bool findFields(QByteArrayView log, LogSpan span, FoundFields& fields)
{
    // The tokenizer sees the log only up to the span's end. A bad length, a token running past the
    // end, or an <EOR> inside the span means the span is not one whole record.
    AdifTokenizer tokenizer(log.first(span.end), span.start);
    AdifToken token;
    while (tokenizer.next(token)) {
        if (token.kind == AdifToken::BadLength || token.kind == AdifToken::EndOfRecord ||
            token.pastEnd)
            return false;
        if (token.kind != AdifToken::Field)
            continue;
        for (int f = 0; f < MarkedFieldCount; ++f) {
            // Only the first tag of each name is kept, as the record reader keeps it, so the
            // rewritten field is the one that was printed.
            if (!fields.found[f] && adifNameIs(token.name, kNames[f])) {
                fields.found[f] = true;
                fields.tokens[f] = token;
            }
        }
    }
    return true;
}

bool isRecord(QByteArrayView log, LogSpan span)
{
    // The span lies inside the log and an <EOR> begins exactly at its end.
    return span.start >= 0 && span.start <= span.end && span.end <= log.size() &&
           findEndOfRecord(log, span.end) == span.end;
}

// Appends the record `span` marked to `out`; false when it is not a sound record.
bool markRecord(QByteArrayView log, LogSpan span, const SentMark& mark, QByteArray& out)
{
    FoundFields fields;
    if (!isRecord(log, span) || !findFields(log, span, fields))
        return false;
    const QByteArray date = mark.date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    // QSL_SENT becomes "Y" and QSLSDATE becomes the mark's date as eight digits, year, month and
    // day.
    std::array<QByteArrayView, MarkedFieldCount> values = {"Y", date, mark.via};
    // A via the QSO has stays.
    if (fields.found[QslSentVia] && !fields.tokens[QslSentVia].value.trimmed().isEmpty())
        values[QslSentVia] = {};
    // Rewritten in the order they stand in the record.
    std::array<int, MarkedFieldCount> order = {QslSent, QslSDate, QslSentVia};
    // The copy below only moves forward, so the tags must be rewritten in the order of their
    // offsets.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return fields.tokens[a].begin < fields.tokens[b].begin; });
    qint64 at = span.start;
    for (const int f : order) {
        if (!fields.found[f] || values[f].isNull())
            continue;
        const AdifToken& token = fields.tokens[f];
        // The bytes between the previous tag and this one are copied unchanged.
        out += log.sliced(at, token.begin - at);
        out += fieldTag(token.name, typeSuffix(log, token), values[f]);
        at = token.end;
    }
    out += log.sliced(at, span.end - at);
    // Fields the record lacks are added at its end, just before its <EOR>, with no type suffix and
    // a blank after each.
    for (int f = 0; f < MarkedFieldCount; ++f)
        if (!fields.found[f] && !values[f].isNull())
            out += fieldTag(kNames[f], {}, values[f]) + ' ';
    return true;
}

} // namespace

std::optional<QByteArray> markSentRecords(QByteArrayView log, std::vector<LogSpan> records,
                                          const SentMark& mark, QString* reason)
{
    // The records of an ADX log are known by their lines, not by spans of bytes.
    if (looksLikeAdx(log)) {
        *reason = QStringLiteral("only logs in the tagged form (.adi) can be marked; convert an "
                                 "ADX log with velloquart-cli adif export first");
        return std::nullopt;
    }
    // Spans are copied in log order, and duplicates are dropped so that a record is marked once. A
    // span that starts before the previous one ends fails below.
    std::sort(records.begin(), records.end(),
              [](const LogSpan& a, const LogSpan& b) { return a.start < b.start; });
    records.erase(std::unique(records.begin(), records.end()), records.end());
    QByteArray out;
    // Room for the log plus about 48 bytes of added tags per record.
    out.reserve(log.size() + qsizetype(records.size()) * 48);
    qint64 at = 0;
    for (const LogSpan& span : records) {
        if (span.start >= at)
            out += log.sliced(at, span.start - at);
        if (span.start < at || !markRecord(log, span, mark, out)) {
            *reason = QStringLiteral("the log is not the one that was printed (it changed)");
            return std::nullopt;
        }
        at = span.end;
    }
    // The rest of the log, from the last record's <EOR> on.
    out += log.sliced(at);
    return out;
}

bool writeSentLog(const QString& outputFile, const QString& inputFile, QByteArrayView log,
                  const std::vector<LogSpan>& records, const SentMark& mark, QString* reason)
{
    // Marking never writes over the log it reads.
    if (IsSameFile(outputFile, inputFile)) {
        *reason = QStringLiteral("%1 is the log itself: it is not overwritten").arg(outputFile);
        return false;
    }
    const std::optional<QByteArray> marked = markSentRecords(log, records, mark, reason);
    if (!marked)
        return false;
    // QSaveFile writes to a temporary file and replaces the output only when the commit succeeds,
    // so a failed write leaves any earlier output in place.
    QSaveFile file(outputFile);
    TemporaryFileGuard temporary;
    if (!openSaveFile(file, temporary, reason))
        return false;
    if (!writeFully(file, *marked)) {
        *reason = file.errorString();
        file.cancelWriting(); // the temporary file goes with `file`
        return false;
    }
    return commitSaveFile(file, reason);
}

QString sentLogName(const QString& inputFile)
{
    // "log.adi" gives "log-sent.adi" and "log" gives "log-sent", both in the input's folder;
    // completeBaseName keeps inner dots, so "a.b.adi" gives "a.b-sent.adi".
    const QFileInfo info(inputFile);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name =
        base + QStringLiteral("-sent") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return info.dir().filePath(name);
}

} // namespace vq
