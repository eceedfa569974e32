// Helpers of the QSO data tests: a small country table, conversions and cards as maps.
#pragma once

#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "support/TestPaths.h"
#include "utils/DayNumber.h"

#include <QDate>
#include <QList>
#include <QMap>

namespace vq::test {

inline int dayNumber(int year, int month, int day)
{
    return int(dayNumberOf(QDate(year, month, day)));
}

// Germany (DL), Croatia (9A), European Russia (UA, with the district entry UA3A for region MA).
inline void loadSmallCountries(CountryResolver& resolver)
{
    resolver.loadCountryText("Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\n    DA,DB,DL;\n"
                             "Croatia: 15: 28: EU: 45.0: -15.0: -1.0: 9A:\n    9A;\n"
                             "European Russia: 16: 29: EU: 55.0: -37.0: -3.0: UA:\n    R,U,UA;\n",
                             QStringLiteral("test/cty.dat"), 0);
    resolver.loadCountryText("Moscow: 16: 29: EU: 55.7: 37.6: 3.0: UA: 0: 54: MA: UA\n"
                             "    UA3A;\n"
                             "Nowhere: 16: 29: EU: 55.7: 37.6: 3.0: UA: 0: 54: ZZ: UA\n"
                             "    UA4Z;\n",
                             QStringLiteral("test/country_district.dat"), kCountryFileDistrict);
}

using Card = QMap<QString, QByteArray>;

// Every card of the table in order, with its non-empty fields by name (DATETIMEQSO as text).
inline QList<Card> cardsOf(TZkTable& table)
{
    QList<Card> cards;
    for (table.First(); !table.Eof(); table.Next()) {
        Card card;
        for (int i = 0; i < qsofield::Count; ++i) {
            const QByteArray value = table.AsString(*table.FieldByNumber(i));
            if (!value.isEmpty())
                card.insert(QString::fromLatin1(qsoFieldName(i)), value);
        }
        cards << card;
    }
    return cards;
}

// A conversion with the small country table, the test region list and today 12 Dec 2026.
struct Conversion
{
    CountryResolver resolver;
    TZkTable table;
    AdifConversionSettings settings;
    AdifConversionResult result;

    Conversion()
    {
        loadSmallCountries(resolver);
        CreateQsoTable(table);
        settings.today = dayNumber(2026, 12, 12);
        settings.regionFile = dataPath("qso/oblast.dat");
    }
    QList<Card> run(const QByteArray& text)
    {
        result = convertAdifText(text, table, resolver, settings);
        return cardsOf(table);
    }
};

// A QSO as ADIF text ending with <EOR>.
inline QByteArray adifQso(const QByteArray& call, const QByteArray& date, const QByteArray& time,
                          const QByteArray& extra = {})
{
    auto tag = [](const char* name, const QByteArray& value) {
        return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
    };
    return tag("CALL", call) + tag("QSO_DATE", date) + tag("TIME_ON", time) + extra + "<EOR>\n";
}

inline QByteArray adifTag(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// A conversion with the small country table and the test region list, and its cards.
struct ConvertedLog
{
    AdifConversionResult result;
    QList<Card> cards;
};

inline ConvertedLog convertWithSmallCountries(QByteArrayView log, AdifConversionSettings settings)
{
    CountryResolver resolver;
    loadSmallCountries(resolver);
    TZkTable table;
    CreateQsoTable(table);
    settings.regionFile = dataPath("qso/oblast.dat");
    ConvertedLog converted;
    converted.result = convertAdifText(log, table, resolver, settings);
    converted.cards = cardsOf(table);
    return converted;
}

} // namespace vq::test
