// The run-time data as the build and an installation ship it: silent loading, the cards of real
// calls, Russian districts and oblast numbers against the ADIF subdivision table, district
// patterns against cty.dat, add-on entity codes, and the icons.
#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/RegionList.h"
#include "qso/ZkTable.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/CompiledMask.h"
#include "utils/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

using namespace vq;
using vq::test::sharedPath;

namespace {

// The program folder whose data is tested: that of an installed program when VQ_INSTALLED_BIN
// names its bin/ folder (found by the program's own rule), else the build tree's.
QString shippedPath(const QString& relative)
{
    const QString installedBin = qEnvironmentVariable("VQ_INSTALLED_BIN");
    if (installedBin.isEmpty())
        return vq::test::runtimePath(relative);
    return programFolderFor(installedBin) + relative;
}

// One country of a file in the cty.dat layout: its colon-separated fields and its prefix tokens.
struct CountryEntry
{
    QStringList fields;
    QStringList tokens;
};

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
}

QList<CountryEntry> readCountryFile(const QString& path)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QList<CountryEntry> countries;
    for (const QString& line : readLines(path)) {
        if (line.isEmpty())
            continue;
        if (line[0] >= u'A' && line[0] <= u'Z') {
            countries.append({line.trimmed().split(QLatin1Char(':')), {}});
        } else if ((line[0] == u' ' || line[0] == u'\t') && !countries.isEmpty()) {
            QString tokens = line;
            tokens.remove(blanks);
            tokens.chop(1); // "," or ";"
            countries.last().tokens += tokens.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
    }
    return countries;
}

// "NAME=VALUE" lines; comment lines begin with ";".
QHash<QString, QString> readKeyValues(const QString& path)
{
    QHash<QString, QString> values;
    for (const QString& line : readLines(path)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!line.startsWith(QLatin1Char(';')) && equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

// A prefix token without its zone overrides, date range and exact-length mark.
QString bareToken(QString token)
{
    static const QRegularExpression decorations(QStringLiteral("\\(\\d+\\)|\\[\\d+\\]|<[^>]*>|!$"));
    return token.remove(decorations);
}

// The rows of an ADIF enumeration CSV (every field quoted, header row first), header names as keys.
QList<QHash<QString, QString>> readEnumeration(const QString& path)
{
    QStringList lines = readLines(path);
    QList<QHash<QString, QString>> rows;
    if (lines.isEmpty())
        return rows;
    const auto split = [](QString line) {
        line = line.trimmed();
        line = line.mid(line.indexOf(QLatin1Char('"')) + 1); // skips the byte-order mark
        line.chop(1);
        return line.split(QStringLiteral("\",\""));
    };
    const QStringList header = split(lines.takeFirst());
    for (const QString& line : lines) {
        const QStringList fields = split(line);
        if (fields.size() != header.size())
            continue;
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(header[i], fields[i]);
        rows.append(row);
    }
    return rows;
}

// A zone column of the subdivision table: "16", or per first suffix letter "S=16 T=17", of which
// the first is the oblast's own zone (the others are given on its prefixes).
QString oblastZone(const QString& column)
{
    const QString first = column.section(QLatin1Char(' '), 0, 0);
    return first.section(QLatin1Char('='), -1);
}

const QString kDistrictFile = QStringLiteral("CountryData/country_district.dat");
const QString kCtyFile = QStringLiteral("CountryData/cty.dat");
const QString kAddonFile = QStringLiteral("CountryData/country_addon_data.dat");
const QString kSubdivisionTable =
    QStringLiteral("data/adif-enumerations/enumerations_primary_administrative_subdivision.csv");
const QHash<QString, QString> kMainPrefixOfEntity = {
    {QStringLiteral("54"), QStringLiteral("UA")},
    {QStringLiteral("15"), QStringLiteral("UA9")},
    {QStringLiteral("126"), QStringLiteral("UA2")}};

// Fields of a country line: Name:CQ:ITU:Continent:Lat:Lon:UTC:MainPref, and in the district
// file further :FlagNumer:ADIFCode:State:P150C.
constexpr qsizetype kWaz = 1;
constexpr qsizetype kItu = 2;
constexpr qsizetype kMainPref = 7;
constexpr qsizetype kAdifCode = 9;
constexpr qsizetype kState = 10;
constexpr qsizetype kDistrictFieldCount = 12;

// Loads the country data as the program does at start-up: cty.dat, then the district file, then
// the user file, each only after the one before succeeded.
bool loadShippedCountryData(CountryResolver& resolver)
{
    return resolver.LoadCountryFile(shippedPath(QStringLiteral("CountryData/cty.dat")), 0) &&
           resolver.LoadCountryFile(shippedPath(kDistrictFile), kCountryFileDistrict) &&
           resolver.LoadCountryFile(shippedPath(QStringLiteral("CountryData/country_user.dat")),
                                    kCountryFileOverrides);
}

constexpr int kToday = 45366; // 2024-03-15

// The card made from one QSO of `call`, converted with the shipped region list.
struct Card
{
    QString call;
    QString country;
    QString area;
};

Card cardOf(const QString& call, const CountryResolver& resolver)
{
    const QByteArray log = "Shipped data test\n<EOH>\n<CALL:" + QByteArray::number(call.size()) +
                           ">" + call.toLatin1() +
                           "<QSO_DATE:8>20240315<TIME_ON:4>1200<MODE:2>CW<EOR>\n";
    TZkTable table;
    CreateQsoTable(table);
    AdifConversionSettings settings;
    settings.regionFile = shippedPath(QStringLiteral("oblast.dat"));
    settings.today = kToday;
    if (!convertAdifText(log, table, resolver, settings).completed || table.RecordCount() != 1)
        return {};
    table.First();
    const auto text = [&table](int fieldNo) {
        return QString::fromLatin1(table.AsString(*table.FieldByNumber(fieldNo)));
    };
    return {text(qsofield::CALL), text(qsofield::COUNTRY), text(qsofield::AREA)};
}

} // namespace

class TestShippedData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shippedDataLoadsWithoutMessages();
    void cardsOfRealCalls_data();
    void cardsOfRealCalls();
    void districtsFollowSubdivisionTable_data();
    void districtsFollowSubdivisionTable();
    void districtsAreOnlyTheTablesOblasts();
    void districtNamesAreTheirOwn();
    void districtPatternsAreValidMasks();
    void districtPatternsLeaveOtherCountriesAlone();
    void addonCoversEveryCountry();
    void addonEntityCodes_data();
    void addonEntityCodes();
    void installedTemplatesHaveTheirFileType();
    void iconsAreValidSvg_data();
    void iconsAreValidSvg();

private:
    CountryResolver mResolver; // the shipped country data, for the lookups
};

void TestShippedData::initTestCase()
{
    QVERIFY(loadShippedCountryData(mResolver));
}

// What start-up loads must load silently: a message box here would greet every user.
void TestShippedData::shippedDataLoadsWithoutMessages()
{
    test::RecordingMessageSink messages;
    CountryResolver resolver;
    QVERIFY(loadShippedCountryData(resolver));
    RegionList regions;
    QVERIFY(regions.load(shippedPath(QStringLiteral("oblast.dat"))));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(resolver.countries().size() > 400);
}

void TestShippedData::cardsOfRealCalls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("area");
    QTest::addColumn<int>("adifCode");
    // clang-format off
    QTest::newRow("St. Petersburg") << "UA1ABC" << "SP" << "UA" << "169" << 54;
    QTest::newRow("St. Petersburg, RA block") << "RA1AAA" << "SP" << "UA" << "169" << 54;
    QTest::newRow("St. Petersburg portable") << "UA1ABC/P" << "SP" << "UA" << "169" << 54;
    QTest::newRow("St. Petersburg signing /3") << "UA1ABC/3" << "SP" << "UA" << "169" << 54;
    QTest::newRow("Moscow city, R block") << "R3AB" << "MA" << "UA" << "170" << 54;
    QTest::newRow("Moscow city, UA3C") << "UA3CBA" << "MA" << "UA" << "170" << 54;
    QTest::newRow("Moscow city from Germany") << "DL/UA3ABC" << "MA" << "UA" << "170" << 54;
    QTest::newRow("Moscow oblast, RW3D") << "RW3DZZ" << "MO" << "UA" << "142" << 54;
    QTest::newRow("Moscow oblast, UE3H") << "UE3HAA" << "MO" << "UA" << "142" << 54;
    QTest::newRow("Kaliningrad, UA2F") << "UA2FAB" << "KA" << "UA2" << "125" << 126;
    QTest::newRow("Kaliningrad, RA2K portable") << "RA2KAA/P" << "KA" << "UA2" << "125" << 126;
    QTest::newRow("Kaliningrad outside F and K") << "UA2AAA" << "" << "UA2" << "11" << 126;
    QTest::newRow("Novosibirsk") << "RA9OAA" << "NS" << "UA9" << "145" << 15;
    QTest::newRow("Novosibirsk, digit 8") << "R8PAB" << "NS" << "UA9" << "145" << 15;
    QTest::newRow("Novosibirsk portable") << "UA9OAA/P" << "NS" << "UA9" << "145" << 15;
    QTest::newRow("Primorsky Krai") << "RA0LAA" << "PK" << "UA9" << "107" << 15;
    QTest::newRow("Primorsky Krai signing /3") << "UA0MAB/3" << "PK" << "UA9" << "107" << 15;
    QTest::newRow("Orenburg, second letter") << "UA9TAB" << "OB" << "UA9" << "167" << 15;
    QTest::newRow("Russian call of no oblast") << "UE1EAA" << "" << "UA" << "11" << 54;
    QTest::newRow("Russian special call") << "R100RK" << "" << "UA" << "11" << 54;
    QTest::newRow("Germany") << "DL1ABC" << "" << "DL" << "1" << 230;
    QTest::newRow("Croatia, last digit") << "9A2XY" << "" << "9A" << "2" << 497;
    QTest::newRow("Japan") << "JA1XYZ" << "" << "JA" << "1" << 339;
    QTest::newRow("United States portable /4") << "K1ABC/4" << "" << "K" << "1" << 291;
    QTest::newRow("Antarctica, RI1AN") << "RI1ANX" << "" << "CE9" << "1" << 13;
    QTest::newRow("Franz Josef Land, RI1F") << "RI1FAA" << "" << "R1FJ" << "1" << 61;
    QTest::newRow("Ukraine, U5") << "U5ABC" << "" << "UR" << "5" << 288;
    // clang-format on
}

// Country and region of the card, as the card builder gives them from the shipped data; the
// home call's country record carries the state and the entity code.
void TestShippedData::cardsOfRealCalls()
{
    QFETCH(QString, call);
    QFETCH(QString, state);
    QFETCH(QString, country);
    QFETCH(QString, area);
    QFETCH(int, adifCode);

    test::RecordingMessageSink messages;
    const Card card = cardOf(call, mResolver);
    QCOMPARE(card.call, call);
    QCOMPARE(card.country, country);
    QCOMPARE(card.area, area);

    const TCountryData home =
        mResolver.FindCountry(mResolver.FindCountry(call, kToday).HomeCall, kToday);
    QCOMPARE(home.State, state);
    QCOMPARE(home.ADIFCode, adifCode);
    QCOMPARE(messages.texts(), QStringList());
}

void TestShippedData::districtsFollowSubdivisionTable_data()
{
    const QString table = sharedPath(kSubdivisionTable);
    if (!QFile::exists(table))
        QSKIP("the ADIF subdivision table is not on this machine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("cqZone");
    QTest::addColumn<QString>("ituZone");
    QTest::addColumn<QString>("oblast");
    for (const auto& row : readEnumeration(table)) {
        const QString entity = row.value(QStringLiteral("DXCC Entity Code"));
        if (!kMainPrefixOfEntity.contains(entity) ||
            !row.value(QStringLiteral("Deleted")).isEmpty())
            continue;
        const QString code = row.value(QStringLiteral("Code"));
        QTest::addRow("%s %s", qPrintable(code),
                      qPrintable(row.value(QStringLiteral("Primary Administrative Subdivision"))))
            << code << entity << row.value(QStringLiteral("CQ Zone"))
            << row.value(QStringLiteral("ITU Zone")) << row.value(QStringLiteral("Oblast #"));
    }
}

// Each current oblast has exactly one district country with the table's entity, zones and number.
void TestShippedData::districtsFollowSubdivisionTable()
{
    QFETCH(QString, code);
    QFETCH(QString, entity);
    QFETCH(QString, cqZone);
    QFETCH(QString, ituZone);
    QFETCH(QString, oblast);

    QList<CountryEntry> matches;
    for (const CountryEntry& country : readCountryFile(shippedPath(kDistrictFile))) {
        if (country.fields.size() == kDistrictFieldCount && country.fields[kState] == code)
            matches.append(country);
    }
    QCOMPARE(matches.size(), 1);
    const QStringList& fields = matches.first().fields;
    QCOMPARE(fields[kAdifCode], entity);
    QCOMPARE(fields[kMainPref], kMainPrefixOfEntity.value(entity));
    QCOMPARE(fields[kWaz], oblastZone(cqZone));
    QCOMPARE(fields[kItu], oblastZone(ituZone));
    QVERIFY(!matches.first().tokens.isEmpty());
    QCOMPARE(readKeyValues(shippedPath(QStringLiteral("oblast.dat"))).value(code), oblast);
}

void TestShippedData::districtsAreOnlyTheTablesOblasts()
{
    const QString table = sharedPath(kSubdivisionTable);
    if (!QFile::exists(table))
        QSKIP("the ADIF subdivision table is not on this machine");
    QSet<QString> current;
    for (const auto& row : readEnumeration(table)) {
        if (kMainPrefixOfEntity.contains(row.value(QStringLiteral("DXCC Entity Code"))) &&
            row.value(QStringLiteral("Deleted")).isEmpty())
            current.insert(row.value(QStringLiteral("Code")));
    }
    QSet<QString> shipped;
    for (const CountryEntry& country : readCountryFile(shippedPath(kDistrictFile)))
        shipped.insert(country.fields.value(kState));
    QCOMPARE(shipped, current);
    const auto oblasts = readKeyValues(shippedPath(QStringLiteral("oblast.dat"))).keys();
    QCOMPARE(QSet<QString>(oblasts.begin(), oblasts.end()), current);
}

// The user file replaces a country by its exact name: a district country that shared its name
// with another country would make it ambiguous which one is replaced.
void TestShippedData::districtNamesAreTheirOwn()
{
    QSet<QString> names;
    for (const CountryEntry& country : readCountryFile(shippedPath(kCtyFile)))
        names.insert(country.fields.first());
    const qsizetype ctyNames = names.size();
    const QList<CountryEntry> districts = readCountryFile(shippedPath(kDistrictFile));
    for (const CountryEntry& country : districts)
        names.insert(country.fields.first());
    QCOMPARE(names.size(), ctyNames + districts.size());
}

void TestShippedData::districtPatternsAreValidMasks()
{
    int patterns = 0;
    for (const CountryEntry& country : readCountryFile(shippedPath(kDistrictFile))) {
        for (const QString& token : country.tokens) {
            QVERIFY2(CompiledMask(bareToken(token)).isValid(), qPrintable(token));
            ++patterns;
        }
    }
    QVERIFY(patterns > 0);
}

// A district match ends the prefix search, so no district pattern may match a call that cty.dat
// gives to a country other than the three Russian ones (RI1AN is Antarctica, U5 Ukraine).
void TestShippedData::districtPatternsLeaveOtherCountriesAlone()
{
    QList<CompiledMask> patterns;
    for (const CountryEntry& country : readCountryFile(shippedPath(kDistrictFile))) {
        for (const QString& token : country.tokens) {
            QVERIFY2(token[0] >= u'A' && token[0] <= u'Z', qPrintable(token));
            patterns.append(CompiledMask(bareToken(token)));
        }
    }
    const QSet<QString> russia = {QStringLiteral("UA"), QStringLiteral("UA9"),
                                  QStringLiteral("UA2")};
    int checked = 0;
    for (const CountryEntry& country : readCountryFile(shippedPath(kCtyFile))) {
        if (russia.contains(country.fields.value(kMainPref).trimmed()))
            continue;
        for (const QString& token : country.tokens) {
            if (token.startsWith(QLatin1Char('=')))
                continue; // whole calls are looked up before any prefix
            const QString prefix = bareToken(token);
            // Prefix and partial matching together: some call beginning with `prefix` would match.
            for (const CompiledMask& pattern : patterns) {
                if (pattern.mask()[0] != prefix[0])
                    continue; // every district pattern begins with a plain letter (checked above)
                QVERIFY2(pattern.match(prefix, {}, kScanPrefix | kScanPartial) == 0,
                         qPrintable(pattern.mask() + QStringLiteral(" takes ") + token +
                                    QStringLiteral(" of ") + country.fields.first()));
            }
            ++checked;
        }
    }
    QVERIFY(checked > 1000);
}

void TestShippedData::addonCoversEveryCountry()
{
    const auto addon = readKeyValues(shippedPath(kAddonFile));
    static const QRegularExpression valueForm(QStringLiteral("^\\d+:\\d+:\\S+$"));
    int countries = 0;
    for (const CountryEntry& country : readCountryFile(shippedPath(kCtyFile))) {
        const QString mainPref = country.fields.value(kMainPref).trimmed().toUpper();
        if (mainPref.startsWith(QLatin1Char('*')))
            continue; // not loaded by the program
        QVERIFY2(valueForm.match(addon.value(mainPref)).hasMatch(), qPrintable(mainPref));
        ++countries;
    }
    QVERIFY(countries > 300);
}

void TestShippedData::addonEntityCodes_data()
{
    QTest::addColumn<QString>("mainPref");
    QTest::addColumn<QString>("entityCode");
    QTest::newRow("Germany") << "DL"
                             << "230";
    QTest::newRow("European Russia") << "UA"
                                     << "54";
    QTest::newRow("Asiatic Russia") << "UA9"
                                    << "15";
    QTest::newRow("Kaliningrad") << "UA2"
                                 << "126";
    QTest::newRow("United States") << "K"
                                   << "291";
    QTest::newRow("Japan") << "JA"
                           << "339";
    QTest::newRow("lower-case main prefix, upper-case key") << "3D2/C"
                                                            << "489";
}

void TestShippedData::addonEntityCodes()
{
    QFETCH(QString, mainPref);
    QFETCH(QString, entityCode);
    const QStringList value = readKeyValues(shippedPath(kAddonFile)).value(mainPref).split(u':');
    QCOMPARE(value.size(), 3);
    QCOMPARE(value[1], entityCode);
}

// With the installed MIME database in XDG_DATA_DIRS, template files are recognised by name and
// by content, so the desktop opens them in the designer.
void TestShippedData::installedTemplatesHaveTheirFileType()
{
    if (qEnvironmentVariableIsEmpty("VQ_INSTALLED_BIN"))
        QSKIP("needs an installed MIME database");
    const QString templateType = QStringLiteral("application/x-velloquart-template");
    const QDir labels(shippedPath(QStringLiteral("Labels")));
    const QStringList templates = labels.entryList({QStringLiteral("*.vqt")}, QDir::Files);
    QVERIFY(!templates.isEmpty());
    QMimeDatabase mimeTypes;
    for (const QString& name : templates) {
        QFile file(labels.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(mimeTypes.mimeTypeForFile(file.fileName()).name(), templateType);
        QCOMPARE(mimeTypes.mimeTypeForData(file.read(64)).name(), templateType);
    }
}

void TestShippedData::iconsAreValidSvg_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = QStringLiteral(VQ_SOURCE_DATA_DIR "/desktop/");
    QTest::newRow("application") << folder + QStringLiteral("velloquart.svg");
    QTest::newRow("template file")
        << folder + QStringLiteral("application-x-velloquart-template.svg");
}

void TestShippedData::iconsAreValidSvg()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(128, 128));
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
