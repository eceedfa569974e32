// One ADIF record turned into a prepared QSO: values formatted, country and area resolved.
#pragma once

#include "qso/QsoTable.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <vector>

namespace vq {

class CountryResolver;
class PreparedQsos;
class RegionList;
struct AdifConversionSettings;

// The values of one record by QSO table field number, as read (8-bit text in the code page).
using AdifRecordValues = std::array<QByteArrayView, qsofield::Count>;

// Reuses its buffers from record to record; one per thread (lookups only read the resolver and
// the region list).
class QsoPreparation
{
public:
    QsoPreparation(const CountryResolver& resolver, const RegionList& regions,
                   const AdifConversionSettings& settings);

    // Adds the QSO of a record that spans [recordStart, recordEnd) of the log.
    void prepare(const AdifRecordValues& values, qint64 recordStart, qint64 recordEnd,
                 PreparedQsos& out);

private:
    void formatItems(const AdifRecordValues& values);
    void normaliseVia(QByteArrayView via);
    // The country of the via when it decides the card's country (sort option 0 and a via that
    // is a call of a known country), else -1.
    int viaCountry() const;
    // AREA and COUNTRY from the via's country when given (>= 0), else from the call's.
    void resolveAreaAndCountry(int viaCountry);
    QByteArrayView mainPrefix(int country);

    const CountryResolver& mResolver;
    const RegionList& mRegions;
    const AdifConversionSettings& mSettings;
    QByteArray mCall;
    QByteArray mDate;
    QByteArray mTimeOn;
    QByteArray mTimeOff;
    QByteArray mFreq;
    QByteArray mMode;
    QByteArray mRstRcvd;
    QByteArray mRstSent;
    QByteArray mVia;
    QByteArray mIota;
    QByteArray mArea;
    QByteArray mCountry;
    std::vector<QByteArray> mMainPrefixes; // by country, made on first use
};

bool isAscii(QByteArrayView text);
// The text without the control characters and spaces at its ends.
QByteArrayView trimControl(QByteArrayView text);
// Upper case of ASCII letters; other bytes stay.
void upperAscii(QByteArrayView text, QByteArray& out);
// Upper case by the locale's rules for 8-bit text in the code page.
QByteArray upperLocale(QByteArrayView text);

} // namespace vq
