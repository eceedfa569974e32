// Reads the records of a stretch of an ADIF log into prepared QSOs.
#pragma once

#include "qso/AdifReadLog.h"
#include "qso/AdifTokenizer.h"
#include "qso/PreparedQsos.h"
#include "qso/QsoPreparation.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <bitset>
#include <cstdint>

namespace vq {

// Reads from `start` (0, or just after an <EOR>) to the end of the text, or to `stopAt` when a
// record ends exactly there. The whole log is passed, so offsets are offsets in the log.
class AdifRecordReader
{
public:
    AdifRecordReader(QByteArrayView text, bool utf8, QsoPreparation& preparation);

    // Reads until the end of the text, a failure, or `stopAt` (-1 for none) when a record ends
    // there. The records after `stopAt` are read by another reader: `abandoned` tells it that
    // they are not wanted, because this reader failed before or read on past `stopAt`. A reader
    // started after a record stops as soon as `abandoned` is set. `progress` gets the count of
    // QSOs read.
    void read(qsizetype start, qsizetype stopAt, std::atomic<bool>& abandoned,
              std::atomic<int>& progress);

    // True when reading stopped at `stopAt` as a record boundary.
    bool reachedStop() const { return mReachedStop; }
    const AdifReadFailure& failure() const { return mFailure; }
    PreparedQsos& qsos() { return mQsos; }
    // The header's PROGRAMID, else the first record's that has one; likewise PROGRAMVERSION.
    const QByteArray& programId() const { return mProgramId; }
    const QByteArray& programVersion() const { return mProgramVersion; }

private:
    void startRecord(qsizetype at);
    int fieldOfName(QByteArrayView name);
    void takeField(const AdifToken& token);
    void takeProgramValues();
    void fail(qsizetype end);

    QByteArrayView mText;
    bool mUtf8;
    QsoPreparation& mPreparation;
    PreparedQsos mQsos;
    AdifReadFailure mFailure;
    bool mReachedStop = false;
    bool mRecordSeen = false;
    qsizetype mRecordStart = 0;
    std::bitset<qsofield::Count> mSeen;
    AdifRecordValues mValues;
    std::array<std::uint8_t, qsofield::Count> mTaken; // the fields mValues holds, mTakenCount
    int mTakenCount = 0;
    std::array<QByteArray, qsofield::Count> mConverted; // values decoded from UTF-8
    // Tag names looked up before (views into the log), by a hash of a few of their bytes.
    struct RememberedName
    {
        QByteArrayView name;
        int field = -1;
    };
    static constexpr std::size_t kRememberedNames = 64;
    std::array<RememberedName, kRememberedNames> mNames;
    QByteArray mProgramId;
    QByteArray mProgramVersion;
};

} // namespace vq
