// Tokenising records of an ADIF log and handing each one to the QSO preparation.
#include "qso/AdifRecordReader.h"

#include "qso/AdifTokenizer.h"
#include "utils/CodePage.h"

#include <QString>

#include <cstring>

namespace vq {
namespace {

const int kProgramIdField = qsoFieldForAdifName("PROGRAMID");
const int kProgramVersionField = qsoFieldForAdifName("PROGRAMVERSION");

} // namespace

AdifRecordReader::AdifRecordReader(QByteArrayView text, bool utf8, QsoPreparation& preparation)
    : mText(text)
    , mUtf8(utf8)
    , mPreparation(preparation)
{}

void AdifRecordReader::startRecord(qsizetype at)
{
    mRecordStart = at;
    mSeen.reset();
    for (int i = 0; i < mTakenCount; ++i)
        mValues[mTaken[std::size_t(i)]] = QByteArrayView();
    mTakenCount = 0;
}

int AdifRecordReader::fieldOfName(QByteArrayView name)
{
    // A log spells the same few dozen tag names throughout: each spelling is looked up once and
    // remembered in a slot chosen by its length and three of its letters.
    if (name.isEmpty())
        return qsoFieldForAdifName(name);
    const auto byte = [&](qsizetype i) { return std::size_t(static_cast<unsigned char>(name[i])); };
    const std::size_t slot = (std::size_t(name.size()) * 31 + byte(0) * 7 +
                              byte(name.size() / 2) * 3 + byte(name.size() - 1)) %
                             kRememberedNames;
    RememberedName& remembered = mNames[slot];
    if (remembered.name.size() != name.size() ||
        std::memcmp(remembered.name.data(), name.data(), std::size_t(name.size())) != 0) {
        remembered.name = name;
        remembered.field = qsoFieldForAdifName(name);
    }
    return remembered.field;
}

void AdifRecordReader::takeField(const AdifToken& token)
{
    const int fieldNo = fieldOfName(token.name);
    // The first tag of a name in the record wins.
    if (fieldNo < 0 || mSeen.test(std::size_t(fieldNo)))
        return;
    mSeen.set(std::size_t(fieldNo));
    QByteArrayView value = token.value;
    if (mUtf8 && !isAscii(value)) {
        QByteArray& converted = mConverted[std::size_t(fieldNo)];
        converted = toCodePage(QString::fromUtf8(value));
        value = converted;
    }
    mValues[std::size_t(fieldNo)] = value;
    static_assert(qsofield::Count <= 256, "field numbers are kept in bytes");
    mTaken[std::size_t(mTakenCount++)] = std::uint8_t(fieldNo);
}

void AdifRecordReader::takeProgramValues()
{
    if (mProgramId.isEmpty())
        mProgramId = mValues[std::size_t(kProgramIdField)].toByteArray();
    if (mProgramVersion.isEmpty())
        mProgramVersion = mValues[std::size_t(kProgramVersionField)].toByteArray();
}

void AdifRecordReader::fail(qsizetype end)
{
    mFailure.failed = true;
    mFailure.recordStart = mRecordStart;
    mFailure.recordEnd = end;
}

void AdifRecordReader::read(qsizetype start, qsizetype stopAt, std::atomic<bool>& abandoned,
                            std::atomic<int>& progress)
{
    const bool secondHalf = start > 0;
    AdifTokenizer tokenizer(mText, start);
    AdifToken token;
    mRecordSeen = secondHalf;
    startRecord(start);
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case AdifToken::Field:
            if (const qsizetype end = damagedValueEnd(mText, token); end >= 0) {
                fail(end);
                break;
            }
            takeField(token);
            break;
        case AdifToken::EndOfHeader:
            // The header's fields describe the log, not a QSO.
            if (!mRecordSeen) {
                takeProgramValues();
                startRecord(token.end);
            }
            break;
        case AdifToken::EndOfRecord:
            mRecordSeen = true;
            takeProgramValues();
            try {
                mPreparation.prepare(mValues, mRecordStart, token.begin, mQsos);
            } catch (const std::exception&) {
                mQsos.cancelQso();
                fail(token.begin);
                break;
            }
            progress.store(mQsos.size(), std::memory_order_relaxed);
            startRecord(token.end);
            if (token.end == stopAt) {
                mReachedStop = true;
                return;
            }
            break;
        case AdifToken::BadLength: {
            // Text after the last <EOR> is never converted, so only a record that ends fails.
            const qsizetype end = findEndOfRecord(mText, token.begin);
            if (end >= 0)
                fail(end);
            break;
        }
        }
        if (mFailure.failed || (secondHalf && abandoned.load(std::memory_order_relaxed)))
            break;
        if (stopAt >= 0 && token.end > stopAt) {
            // The records after stopAt were split wrongly (a value spans it): read them here.
            abandoned.store(true, std::memory_order_relaxed);
            stopAt = -1;
        }
    }
    if (!secondHalf && mFailure.failed)
        abandoned.store(true, std::memory_order_relaxed);
}

} // namespace vq
