// Results of the call analysis and of the country lookup, and the entries of the country tables.
#pragma once

#include <QString>

#include <cstdint>

namespace vq {

// One country, also the result of a country lookup (all empty or zero when nothing was found).
struct TCountryData
{
    QString MainPref;
    QString P150C;
    QString Prefix;   // lookup result only: the station's prefix built from the call
    QString HomeCall; // lookup result only
    QString Country;
    QString County;
    QString Continent;
    std::int32_t WAZ = 0;
    std::int32_t ITU = 0;
    double Lon = 0; // degrees, east positive
    double Lat = 0; // degrees, north positive
    double UTC = 0; // hours
    QString WWLocator;
    std::int32_t FlagNumer = 0;
    std::int32_t ADIFCode = 0;
    bool IsDistrictPref = false;
    QString State;
    std::int32_t BeginDate = 0;
    std::int32_t EndDate = 0;
};

struct TCallData
{
    bool Valid = false;
    bool ValidForDXCC = true; // false for maritime and aeronautical mobile
    QString HomeCall;
    QString FlashCall;     // the other part, usually a country prefix before or after "/"
    QChar DigitAfterFlash; // a single digit written after "/", or QChar(0)
};

// One entry of the prefix table or of the exact-call table.
struct TPrefix_Record
{
    QString Pref;
    std::int32_t LengthPrefix = 0; // a group in braces counts as one character
    std::uint32_t CountryIndex = 0;
    std::uint16_t WAZ = 0; // zone overrides, 0 = none
    std::uint16_t ITU = 0;
    bool ExactLength = false;
    bool IsDistrictPref = false;
    std::int32_t BeginDate = 0; // day numbers, 0 = open
    std::int32_t EndDate = 0;
};

struct TState_Record
{
    QString CountryState; // MainPref + "#" + State
    std::uint32_t CountryIndex = 0;
};

// Load flags of LoadCountryFile.
inline constexpr int kCountryFileOverrides = 1;
inline constexpr int kCountryFileDistrict = 4;

} // namespace vq
