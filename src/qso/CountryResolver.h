// The call-sign resolver: country data tables, call analysis and country lookup.
#pragma once

#include "qso/CountryData.h"

#include <QString>

#include <memory>
#include <vector>

namespace vq {

// Holds the country, prefix, exact-call and state tables loaded from the country data files.
// Dates are day numbers (whole days since 30 December 1899). Loading reports problems of the
// data through MSG; lookups only read the tables.
class CountryResolver
{
public:
    CountryResolver();
    ~CountryResolver();
    CountryResolver(const CountryResolver&) = delete;
    CountryResolver& operator=(const CountryResolver&) = delete;

    // Adds a country file (flags kCountryFileOverrides, kCountryFileDistrict); false only when
    // the file cannot be opened or read, and then nothing changes and `errorString` (when given)
    // names the file and the system's reason. The caller reports it.
    bool LoadCountryFile(const QString& fileName, int flags, QString* errorString = nullptr);
    // The same from text already read; `fileName` names the file in messages and locates the
    // add-on file beside it.
    void loadCountryText(QByteArrayView text, const QString& fileName, int flags);
    void ClearCountryData();

    TCallData AnalyzeCall(const QString& call, int date, bool checkShape = false) const;
    TCountryData FindCountry(const QString& call, int date) const;
    TCountryData FindExactCall(const QString& call, int date) const;
    // Empty result with isDistrict false when nothing matches.
    TCountryData FindPrefix(const QString& text, int date) const;

    // The station prefix and the text used for the prefix search (see the .cpp).
    struct BuiltPrefix
    {
        QString prefix;
        QString searchText;
    };
    static BuiltPrefix BuildPrefix(const QString& call, QChar digit);

    // For the card builder, without building result texts: the index of the call's country in
    // countries() (-1 when none), as FindCountry finds it; `homeCall` gets the analysed home call
    // (a part of `call`).
    int findCountryIndex(QByteArrayView call, int date, QByteArrayView* homeCall) const;
    // AnalyzeCall(call, date, false).Valid.
    bool isValidCall(QByteArrayView call, int date) const;

    const std::vector<TCountryData>& countries() const;
    const std::vector<TPrefix_Record>& prefixes() const;
    const std::vector<TPrefix_Record>& exactCalls() const;
    const std::vector<TState_Record>& states() const;
    // How many lines of the files loaded so far were reported as damaged (a country line or
    // add-on value that does not fit its format, a prefix date without its end): any lookup may
    // then give another country than the data meant.
    int damagedLineCount() const;

    struct Tables;

private:
    std::unique_ptr<Tables> d;
};

} // namespace vq
