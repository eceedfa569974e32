// ADX records turned into the values the QSO preparation takes.
#include "qso/AdxLogReader.h"

#include "qso/AdxReader.h"
#include "qso/QsoPreparation.h"
#include "utils/CodePage.h"

#include <bitset>

namespace vq {
namespace {

const int kProgramIdField = qsoFieldForAdifName("PROGRAMID");
const int kProgramVersionField = qsoFieldForAdifName("PROGRAMVERSION");

// The values of one record by QSO table field in the code page; the first field of a name wins,
// as in the tagged form.
class RecordValues
{
public:
    // Clears every view first, then keeps only the first field of each known QSO table field
    // (unknown names give a negative number and are skipped). mText holds the code-page bytes that
    // the views in mValues point into, so a view stays valid until the next take() overwrites that
    // slot.
    void take(const AdifFields& fields)
    {
        std::bitset<qsofield::Count> seen;
        mValues.fill(QByteArrayView());
        for (const AdifField& field : fields) {
            const QByteArray name = field.name.toLatin1();
            const int fieldNo = qsoFieldForAdifName(name);
            if (fieldNo < 0 || seen.test(std::size_t(fieldNo)))
                continue;
            seen.set(std::size_t(fieldNo));
            mText[std::size_t(fieldNo)] = toCodePage(field.value);
            mValues[std::size_t(fieldNo)] = mText[std::size_t(fieldNo)];
        }
    }
    const AdifRecordValues& values() const { return mValues; }
    QByteArrayView value(int field) const { return mValues[std::size_t(field)]; }

private:
    std::array<QByteArray, qsofield::Count> mText;
    AdifRecordValues mValues;
};

// Both the header and every record are offered here, but only the first non-empty PROGRAMID and
// PROGRAMVERSION are kept.
void takeProgramValues(const RecordValues& values, AdifReadLog& log)
{
    if (log.programId.isEmpty())
        log.programId = values.value(kProgramIdField).toByteArray();
    if (log.programVersion.isEmpty())
        log.programVersion = values.value(kProgramVersionField).toByteArray();
}

} // namespace

AdifReadLog readAdxLog(QByteArrayView xml, QsoPreparation& preparation, std::atomic<int>& progress)
{
    AdifReadLog log;
    RecordValues values;
    AdxHandlers handlers;
    handlers.header = [&](const AdifFields& fields) {
        values.take(fields);
        takeProgramValues(values, log);
    };
    // Each record's line is passed as both its start and its end offset. When preparation throws,
    // the partly added QSO is cancelled, and the returned message makes the reader stop.
    handlers.record = [&](const AdifFields& fields, qint64 line) -> QString {
        values.take(fields);
        takeProgramValues(values, log);
        try {
            preparation.prepare(values.values(), line, line, log.qsos);
        } catch (const std::exception& e) {
            log.qsos.cancelQso();
            return fromCodePage(e.what());
        }
        // Only a count for a progress display is published, so relaxed ordering is enough.
        progress.store(log.qsos.size(), std::memory_order_relaxed);
        return {};
    };
    AdxReader reader(xml);
    // The QSOs prepared before the failure stay in log.qsos. The line is that of the refused
    // record, or where the XML reading stopped.
    if (!reader.read(handlers)) {
        log.failure.failed = true;
        log.failure.recordStart = reader.errorLine();
        log.failure.recordEnd = reader.errorLine();
        log.failure.reason = reader.errorString();
    }
    return log;
}

} // namespace vq
