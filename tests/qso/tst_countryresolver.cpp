// The call-sign resolver: country files, call analysis, prefixes and country lookup.
#include "qso/CountryResolver.h"

#include "QsoTestSupport.h"
#include "qso/CountryDataFiles.h"
#include "support/LimitedChild.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/CompiledMask.h"
#include "utils/QuotedInput.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vq;
using vq::test::RecordingMessageSink;

namespace {

// A fixed day keeps dated lookups independent of the clock; rows that test a date range pass their
// own day instead.
const int kToday = test::dayNumber(2026, 12, 12);

// The fixture files of tests/data/qso in start-up order.
void loadFixture(CountryResolver& resolver)
{
    // The base file is loaded with flag 0, then the district and override files with their flags,
    // in start-up order. Later files work on countries the earlier ones created: the user file
    // changes the zones of a country from the base file, as fixtureLoads and findCountry show.
    QVERIFY(resolver.LoadCountryFile(test::dataPath("qso/resolver_cty.dat"), 0));
    QVERIFY(resolver.LoadCountryFile(test::dataPath("qso/resolver_district.dat"),
                                     kCountryFileDistrict));
    QVERIFY(
        resolver.LoadCountryFile(test::dataPath("qso/resolver_user.dat"), kCountryFileOverrides));
}

// The && chain stops at the first file that fails, so the files before it stay loaded and the ones
// after it are never read.
bool loadShipped(CountryResolver& resolver)
{
    // The folder ends in a slash so the file names can be appended directly.
    const QString folder = test::runtimePath("CountryData/");
    return resolver.LoadCountryFile(folder + "cty.dat", 0) &&
           resolver.LoadCountryFile(folder + "country_district.dat", kCountryFileDistrict) &&
           resolver.LoadCountryFile(folder + "country_user.dat", kCountryFileOverrides);
}

// The prefix search as the block scan examines it, entry by entry, for comparison with the
// resolver's indexed search.
QString scanPrefix(const CountryResolver& resolver, const std::vector<CompiledMask>& masks,
                   const QString& text, bool& district)
{
    // The search below needs prefixes() in sorted order; fixtureLoads checks that order with
    // std::is_sorted.
    const auto& entries = resolver.prefixes();
    district = false;
    // The binary search compares only first characters, so it stops at any entry of the block that
    // shares the text's first character, not necessarily the block's first entry. The text must
    // not be empty because front() is read; the caller skips empty texts.
    int lo = 0;
    int hi = int(entries.size()) - 1;
    int reached = -1;
    while (lo <= hi && reached < 0) {
        const int mid = (lo + hi) / 2;
        const QString& pref = entries[std::size_t(mid)].Pref;
        // An empty Pref gets -1, which is below every UTF-16 unit, so the search always moves past
        // it to the right.
        const int fc = pref.isEmpty() ? -1 : pref.front().unicode();
        if (fc < text.front().unicode())
            lo = mid + 1;
        else if (fc > text.front().unicode())
            hi = mid - 1;
        else
            reached = mid;
    }
    // No entry starts with the call's first character, so the result is no country, an empty name.
    if (reached < 0)
        return {};
    // The block is collected outward from the hit: first downward from reached, then upward from
    // reached + 1. This order matters because the first matching exact-length or district entry
    // ends the examination below.
    std::vector<int> order;
    for (int i = reached; i >= 0 && entries[std::size_t(i)].Pref.startsWith(text.front()); --i)
        order.push_back(i);
    for (int i = reached + 1;
         i < int(entries.size()) && entries[std::size_t(i)].Pref.startsWith(text.front()); ++i)
        order.push_back(i);
    // best stays null until some mask matches; match() returning 0 means the entry's pattern does
    // not fit the text.
    const TPrefix_Record* best = nullptr;
    for (int i : order) {
        const TPrefix_Record& e = entries[std::size_t(i)];
        if (masks[std::size_t(i)].match(text, {}, kScanPrefix) == 0)
            continue;
        // An exact-length entry counts only when the whole text has exactly its LengthPrefix
        // characters. That is how KG4AB goes to Guantanamo Bay while KG4ABC falls back to the
        // United States in findCountry. A length mismatch skips the entry without ending the scan.
        if (e.ExactLength) {
            if (e.LengthPrefix == text.size()) {
                best = &e;
                break;
            }
            continue;
        }
        // A district entry wins at once and sets the flag, even over a longer ordinary prefix that
        // matched earlier in the block.
        if (e.IsDistrictPref) {
            district = true;
            best = &e;
            break;
        }
        // Among ordinary entries the longest prefix wins. The strict > keeps the first one
        // examined when two have equal lengths.
        if (!best || e.LengthPrefix > best->LengthPrefix)
            best = &e;
    }
    // CountryIndex indexes countries(); only the name is returned, and the caller compares the
    // district flag separately.
    return best ? resolver.countries()[best->CountryIndex].Country : QString();
}

} // namespace

// Each test makes its own resolver, so no loaded data carries over from one slot to the next.
class TestCountryResolver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureLoads()
    {
        CountryResolver resolver;
        loadFixture(resolver);
        QStringList names;
        for (const TCountryData& c : resolver.countries())
            names << c.Country + "/" + c.MainPref;
        // Countries appear in load order: the ten from the base file first, the district file's
        // City of Moscow last. A main prefix may itself contain a slash, as EX/A shows.
        QCOMPARE(names, (QStringList{"Germany/DL", "European Russia/UA", "Asiatic Russia/UA9",
                                     "United States/K", "Guantanamo Bay/KG4", "Croatia/9A",
                                     "Suffix Land/SX", "Exact Island/EX/A", "Dated Land/DT",
                                     "City of Moscow/UA"}));
        const TCountryData& germany = resolver.countries().front();
        QCOMPARE(germany.Lon, 10.0); // west positive in the file
        QCOMPARE(germany.P150C, QStringLiteral("DL"));
        const TCountryData& moscow = resolver.countries().back();
        QCOMPARE(moscow.Lon, 37.62); // district files keep east positive
        QCOMPARE(moscow.ADIFCode, 54);
        QCOMPARE(moscow.State, QStringLiteral("MA"));
        QCOMPARE(resolver.countries()[5].WAZ, 99); // replaced by the user file
        // The single state record joins Moscow's main prefix UA and its State MA with '#'.
        QCOMPARE(resolver.states().size(), std::size_t(1));
        QCOMPARE(resolver.states().front().CountryState, QStringLiteral("UA#MA"));
        QStringList prefixes;
        for (const TPrefix_Record& p : resolver.prefixes())
            prefixes << p.Pref;
        QVERIFY(std::is_sorted(prefixes.begin(), prefixes.end()));
        // The suffix list of QX1 is expanded into QX1A and QX1B, and the bare QX1 is not added. RJ
        // belongs to a country that was rejected, so none of its prefixes are kept. KG4 is kept
        // only as its wildcard form KG4**.
        QVERIFY(prefixes.contains("QX1A") && prefixes.contains("QX1B"));
        QVERIFY(!prefixes.contains("QX1") && !prefixes.contains("RJ") && !prefixes.contains("KG4"));
        QVERIFY(prefixes.contains("KG4**"));
        // UA1 occurs in the base file and again in the user file, which re-maps it; the re-mapping
        // replaces the entry instead of adding a second one.
        QCOMPARE(prefixes.count("UA1"), 1);
    }

    void missingFileChangesNothing()
    {
        CountryResolver resolver;
        loadFixture(resolver);
        const std::size_t countries = resolver.countries().size();
        // A missing file makes LoadCountryFile return false and leaves every list as it was.
        QVERIFY(!resolver.LoadCountryFile(test::dataPath("qso/no-such-file.dat"), 0));
        QCOMPARE(resolver.countries().size(), countries);
        // ClearCountryData empties the countries and the prefixes together.
        resolver.ClearCountryData();
        QVERIFY(resolver.countries().empty() && resolver.prefixes().empty());
    }

    // What the caller is told when a country file cannot be used: the file and the system's
    // reason, returned rather than shown (start-up shows its own message); the files before it
    // stay loaded, the failing one changes nothing.
    void unusableFilesAreReturned_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // countries is how many countries must be loaded when the failure is reported. It is 0
        // when cty.dat fails, and 10 when only country_user.dat fails, the same count fixtureLoads
        // sees after all three files.
        QTest::addColumn<int>("countries");
        QTest::newRow("no cty.dat") << "missing"
                                    << "cty.dat"
                                    << "No such file or directory" << 0;
        QTest::newRow("a folder named cty.dat") << "folder"
                                                << "cty.dat"
                                                << "is a folder, not a file" << 0;
        // Refused before it is opened: an open would wait for a writer for good.
        QTest::newRow("a FIFO named cty.dat without a writer")
            << "fifo"
            << "cty.dat"
            << "is a named pipe (FIFO), not a file" << 0;
        // Opens, then fails to read: must not pass for a complete, empty file.
        QTest::newRow("cty.dat whose read fails") << "read error"
                                                  << "cty.dat"
                                                  << "Input/output error" << 0;
        QTest::newRow("no country_user.dat after two good files")
            << "missing"
            << "country_user.dat"
            << "No such file or directory" << 10;
    }
    void unusableFilesAreReturned()
    {
        QFETCH(QString, damage);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QFETCH(int, countries);
        // The good fixtures are copied under the shipped names so LoadCountryDataFiles finds the
        // layout it expects. The file named in the row is left out and then damaged below.
        QTemporaryDir dir;
        const QStringList fixtures{"resolver_cty.dat", "resolver_district.dat",
                                   "resolver_user.dat"};
        const QStringList names{"cty.dat", "country_district.dat", "country_user.dat"};
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i] != file)
                QVERIFY(QFile::copy(test::dataPath("qso/" + fixtures[i]), dir.filePath(names[i])));
        }
        const QString path = dir.filePath(file);
        // "missing" needs no action because the file was never copied. /proc/self/mem can be
        // opened, but reading it from the start fails with an I/O error, which is the reason the
        // row expects. mkfifo creates a pipe with no writer at the path.
        if (damage == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (damage == "read error")
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        else if (damage == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The sink catches any message the resolver shows; none may appear, because the failure
        // must come back only through error.
        RecordingMessageSink sink;
        // The check runs under a 20-second wall-clock limit, so an open that blocks on the FIFO
        // fails the test instead of hanging it.
        QVERIFY(test::runLimited(
            [&] {
                CountryResolver resolver;
                QString error;
                // The returned text has the form "<path>: <reason>", with the full path of the
                // failing file.
                return !LoadCountryDataFiles(resolver, dir.path(), &error) &&
                       error == path + ": " + reason &&
                       int(resolver.countries().size()) == countries && sink.texts().isEmpty();
            },
            {.wallSeconds = 20}));
    }

    void analyzeCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("forDxcc");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("flash");
        QTest::addColumn<QString>("digit");
        QTest::newRow("portable designator dropped") << "UA1ABC/P" << true << true << "UA1ABC"
                                                     << ""
                                                     << "";
        QTest::newRow("maritime mobile is not for DXCC") << "UA1ABC/MM" << true << false << "UA1ABC"
                                                         << ""
                                                         << "";
        QTest::newRow("digit after the call") << "W1ABC/4" << true << true << "W1ABC"
                                              << ""
                                              << "4";
        QTest::newRow("country prefix before the call") << "DL/UA1ABC" << true << true << "UA1ABC"
                                                        << "DL"
                                                        << "";
        // When both parts have equal length, the outcome depends on the second part. DL/9A keeps
        // DL as the home call because 9A is a main prefix. For 9A/DL1, DL1 is not a main prefix,
        // so DL1 becomes the home call and 9A the flash prefix.
        QTest::newRow("equal lengths: the second part is a main prefix")
            << "DL/9A" << true << true << "DL"
            << "9A"
            << "";
        QTest::newRow("equal lengths: the second part is no main prefix")
            << "9A/DL1" << true << true << "DL1"
            << "9A"
            << "";
        QTest::newRow("unknown designator dropped") << "DL1ABC/QQ" << true << true << "DL1ABC"
                                                    << ""
                                                    << "";
        QTest::newRow("blank separates parts") << "DL1ABC P" << true << true << "DL1ABC"
                                               << ""
                                               << "";
        // With the fixture loaded, the one-letter call K is valid while Q is not.
        QTest::newRow("one-letter call K") << "K" << true << true << "K"
                                           << ""
                                           << "";
        QTest::newRow("one-letter call Q") << "Q" << false << true << ""
                                           << ""
                                           << "";
        QTest::newRow("16 characters") << "DL1ABCDEFGHIJKLM" << false << true << ""
                                       << ""
                                       << "";
        QTest::newRow("hyphen") << "DL1-ABC" << false << true << ""
                                << ""
                                << "";
        QTest::newRow("four parts") << "DL/UA1ABC/P/QRP" << false << true << ""
                                    << ""
                                    << "";
        QTest::newRow("empty part") << "DL1ABC/" << false << true << ""
                                    << ""
                                    << "";
        QTest::newRow("lower case") << "dl1abc" << false << true << ""
                                    << ""
                                    << "";
        QTest::newRow("empty") << "" << false << true << ""
                               << ""
                               << "";
    }
    void analyzeCall()
    {
        QFETCH(QString, call);
        QFETCH(bool, valid);
        QFETCH(bool, forDxcc);
        QFETCH(QString, home);
        QFETCH(QString, flash);
        QFETCH(QString, digit);
        CountryResolver resolver;
        loadFixture(resolver);
        const TCallData data = resolver.AnalyzeCall(call, kToday);
        QCOMPARE(data.Valid, valid);
        // For an invalid call only Valid is compared; the other fields are not checked.
        if (!valid)
            return;
        QCOMPARE(data.ValidForDXCC, forDxcc);
        QCOMPARE(data.HomeCall, home);
        QCOMPARE(data.FlashCall, flash);
        // DigitAfterFlash is a QChar; a null one is turned into an empty string so it can be
        // compared with the column.
        QCOMPARE(data.DigitAfterFlash.isNull() ? QString() : QString(data.DigitAfterFlash), digit);
    }

    void callShapes()
    {
        CountryResolver resolver;
        // Here no country data is loaded and the third argument is set. DL1ABC and 9A2XY pass,
        // while DL1ABCD, with four letters after the digit, and ABCDE, with no digit, fail.
        QVERIFY(resolver.AnalyzeCall("DL1ABC", kToday, true).Valid);
        QVERIFY(resolver.AnalyzeCall("9A2XY", kToday, true).Valid);
        QVERIFY(!resolver.AnalyzeCall("DL1ABCD", kToday, true).Valid);
        QVERIFY(!resolver.AnalyzeCall("ABCDE", kToday, true).Valid);
    }

    void buildPrefix_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("search");
        // prefix is the built prefix, and searchText is what the lookup uses. searchText is the
        // whole call when no digit is given; when a digit is given, it is the built prefix itself,
        // as W1ABC with 4 gives W4 for both.
        QTest::newRow("one-letter block starts at the second character") << "W1ABC"
                                                                         << ""
                                                                         << "W1"
                                                                         << "W1ABC";
        QTest::newRow("digit replaces the run") << "W1ABC"
                                                << "4"
                                                << "W4"
                                                << "W4";
        QTest::newRow("whole digit run") << "UA10ABC"
                                         << ""
                                         << "UA10"
                                         << "UA10ABC";
        QTest::newRow("digit at the second place is skipped") << "9A2XY"
                                                              << ""
                                                              << "9A2"
                                                              << "9A2XY";
        QTest::newRow("3DA starts at the fourth character") << "3DA0XX"
                                                            << ""
                                                            << "3DA0"
                                                            << "3DA0XX";
        QTest::newRow("3DA without digits") << "3DAXX"
                                            << ""
                                            << "3DA0"
                                            << "3DAXX";
        QTest::newRow("no digits: two characters and 0") << "DL"
                                                         << ""
                                                         << "DL0"
                                                         << "DL";
        QTest::newRow("one-letter call") << "K"
                                         << "5"
                                         << "K5"
                                         << "K5";
        // Q is too short to build any prefix; the search text stays the call.
        QTest::newRow("too short") << "Q"
                                   << ""
                                   << ""
                                   << "Q";
    }
    void buildPrefix()
    {
        QFETCH(QString, call);
        QFETCH(QString, digit);
        QFETCH(QString, prefix);
        QFETCH(QString, search);
        // A null QChar stands for "no digit given".
        const auto built =
            CountryResolver::BuildPrefix(call, digit.isEmpty() ? QChar() : digit.front());
        QCOMPARE(built.prefix, prefix);
        QCOMPARE(built.searchText, search);
    }

    void findCountry_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("date");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("waz");
        QTest::addColumn<int>("itu");
        QTest::addColumn<bool>("district");
        // When no country is found, the row expects an empty name and zones 0 and 0, while the
        // built prefix is still reported.
        QTest::newRow("plain prefix") << "DL1ABC" << kToday << "Germany"
                                      << "DL1" << 14 << 28 << false;
        // UA1 is claimed by a longer prefix than UA. The user file then re-maps that prefix to
        // Croatia, whose zones it sets to 99 and 98.
        QTest::newRow("longer prefix wins, re-mapped by the user file")
            << "UA1ABC" << kToday << "Croatia"
            << "UA1" << 99 << 98 << false;
        QTest::newRow("zone overrides of the prefix") << "UA0ABC" << kToday << "Asiatic Russia"
                                                      << "UA0" << 19 << 33 << false;
        QTest::newRow("district entry") << "UA3ABC" << kToday << "City of Moscow"
                                        << "UA3" << 16 << 29 << true;
        QTest::newRow("KG4 with two more characters") << "KG4AB" << kToday << "Guantanamo Bay"
                                                      << "KG4" << 8 << 11 << false;
        QTest::newRow("KG4 with three more characters falls back")
            << "KG4ABC" << kToday << "United States"
            << "KG4" << 5 << 8 << false;
        // The digit after the slash replaces the call's digit run, so the lookup searches W4, as
        // in buildPrefix.
        QTest::newRow("digit after slash searches the built prefix")
            << "W1ABC/4" << kToday << "United States"
            << "W4" << 5 << 8 << false;
        // The flash prefix DL decides the country. It has no digit, so the prefix is built by the
        // two-characters-and-0 rule: DL0.
        QTest::newRow("country prefix before the call") << "DL/UA1ABC" << kToday << "Germany"
                                                        << "DL0" << 14 << 28 << false;
        // Maritime mobile gives no country, but the prefix UA1 is still built from the home call.
        QTest::newRow("maritime mobile has no country") << "UA1ABC/MM" << kToday << ""
                                                        << "UA1" << 0 << 0 << false;
        QTest::newRow("exact call with overrides") << "K1XYZ" << kToday << "Exact Island"
                                                   << "K1" << 3 << 4 << false;
        QTest::newRow("suffix list pattern") << "QX1AZZ" << kToday << "Suffix Land"
                                             << "QX1" << 1 << 1 << false;
        // The bare QX1CZZ matches no expanded suffix entry, because QX1 itself is not in the
        // prefix list.
        QTest::newRow("suffix list does not add the bare token") << "QX1CZZ" << kToday << ""
                                                                 << "QX1" << 0 << 0 << false;
        QTest::newRow("exact call next to a suffix list") << "QX1QX" << kToday << "Suffix Land"
                                                          << "QX1" << 1 << 1 << false;
        QTest::newRow("dated exact call in its range")
            << "OLD1" << test::dayNumber(2005, 1, 1) << "Exact Island"
            << "OLD1" << 9 << 2 << false;
        // Outside the dated range, OLD1 falls to another exact entry for the same call, which has
        // WAZ 2 instead of 9.
        QTest::newRow("undated exact call outside the range") << "OLD1" << kToday << "Exact Island"
                                                              << "OLD1" << 2 << 2 << false;
        QTest::newRow("dated prefix in its range")
            << "DT1AB" << test::dayNumber(2020, 6, 1) << "Dated Land"
            << "DT1" << 7 << 3 << false;
        // Outside 2020 the dated DT1 entry is skipped. The call still resolves to Dated Land, but
        // through an entry with WAZ 3.
        QTest::newRow("dated prefix outside its range is skipped")
            << "DT1AB" << test::dayNumber(2022, 6, 1) << "Dated Land"
            << "DT1" << 3 << 3 << false;
        QTest::newRow("prefixes of a rejected country are ignored")
            << "RJ1AB" << kToday << "European Russia"
            << "RJ1" << 16 << 29 << false;
    }
    void findCountry()
    {
        QFETCH(QString, call);
        QFETCH(int, date);
        QFETCH(QString, country);
        QFETCH(QString, prefix);
        QFETCH(int, waz);
        QFETCH(int, itu);
        QFETCH(bool, district);
        CountryResolver resolver;
        loadFixture(resolver);
        const TCountryData data = resolver.FindCountry(call, date);
        QCOMPARE(data.Country, country);
        QCOMPARE(data.Prefix, prefix);
        QCOMPARE(data.WAZ, waz);
        QCOMPARE(data.ITU, itu);
        QCOMPARE(data.IsDistrictPref, district);
        // FindCountry must report the same home call that AnalyzeCall gives for the same call and
        // date.
        QCOMPARE(data.HomeCall, resolver.AnalyzeCall(call, date).HomeCall);
    }

    void loadingMessages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("addon");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("countries");
        // %1 in the message stands for the file path and is filled in by the test; "\r\n"
        // separates the headline from the quoted line. countries is what survives: a country line
        // that cannot be read is dropped, while a bad prefix line keeps its country.
        QTest::newRow("zone that is no number")
            << QByteArray("Bad Land: xx: 1: EU: 1: 2: 3: BL:\n") << QByteArray()
            << "Error convert data from %1\r\nBad Land: xx: 1: EU: 1: 2: 3: BL:"
            << "Error!" << 0;
        QTest::newRow("date range without end")
            << QByteArray("Land: 1: 1: EU: 1: 2: 3: LA:\n    LA<2020;\n") << QByteArray()
            << "Error in LA<2020\r\n"
            << "Error prefix date" << 1;
        // The add-on file is read from the same folder under the name country_addon_data.dat. Its
        // message names it literally, not through %1.
        QTest::newRow("add-on value that does not fit")
            << QByteArray("Land: 1: 1: EU: 1: 2: 3: LA:\n    LA;\n") << QByteArray("LA=7:x:Y\r\n")
            << "Error convert data from country_addon_data.dat!\r\n7:x:Y"
            << "Error!" << 1;
        // 1,500 suffixes times 1,500 prefixes would be 2.25 million entries from 20 KB of text.
        QByteArray suffixLine = "    +";
        // The line becomes "+a+b+…," followed by "Qa,Qb,…;", with 1,500 suffixes and 1,500
        // prefixes numbered in base 36. The resolver must refuse to expand it; the message quotes
        // the line through quotedInput.
        for (int i = 0; i < 1500; ++i)
            suffixLine += QByteArray::number(i, 36) + (i < 1499 ? "+" : ",");
        for (int i = 0; i < 1500; ++i)
            suffixLine += "Q" + QByteArray::number(i, 36) + (i < 1499 ? "," : ";");
        QTest::newRow("suffix list that would expand without bound")
            << "Land: 1: 1: EU: 1: 2: 3: LA:\n" + suffixLine + "\n"
            << QByteArray() << "Error convert data from %1\r\n" + quotedInput(suffixLine)
            << "Error!" << 1;
        // The message may quote only the first kMaxQuotedInput bytes of this 5,000,000-character
        // line, followed by an ellipsis character.
        const QByteArray longLine = "Bad Land: xx: 1: EU: 1: 2: 3: " + QByteArray(5'000'000, 'B');
        QTest::newRow("line of megabytes quoted shortly")
            << longLine + "\n"
            << QByteArray()
            << "Error convert data from %1\r\n" +
                   QString::fromLatin1(longLine.first(kMaxQuotedInput)) + QChar(0x2026)
            << "Error!" << 0;
    }
    void loadingMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, addon);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(int, countries);
        QTemporaryDir dir;
        const QString name = dir.filePath("cty.dat");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (!addon.isEmpty()) {
            QFile addonFile(dir.filePath("country_addon_data.dat"));
            QVERIFY(addonFile.open(QIODevice::WriteOnly));
            addonFile.write(addon);
        }
        RecordingMessageSink sink;
        CountryResolver resolver;
        // A damaged line does not fail the load. LoadCountryFile still returns true, exactly one
        // message is shown, and damagedLineCount is 1.
        QVERIFY(resolver.LoadCountryFile(name, 0));
        QCOMPARE(sink.texts(), QStringList{QString(message).replace("%1", name)});
        QCOMPARE(sink.messages.first().caption, caption);
        QCOMPARE(int(resolver.countries().size()), countries);
        QCOMPARE(resolver.damagedLineCount(), 1);
    }

    void addonValuesAreRead()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("cty.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "Land: 1: 1: EU: 1: 2: 3: LA:\n    LA;\nOther: 1: 1: EU: 1: 2: 3: OT:\n    OT;\n");
        file.close();
        QFile addon(dir.filePath("country_addon_data.dat"));
        QVERIFY(addon.open(QIODevice::WriteOnly));
        // Each add-on line links a main prefix to three colon-separated values. LA=12:345:LX sets
        // FlagNumer, ADIFCode and P150C.
        addon.write("LA=12:345:LX\r\nOT=1:2:Nope\r\n");
        addon.close();
        CountryResolver resolver;
        QVERIFY(resolver.LoadCountryFile(file.fileName(), 0));
        QCOMPARE(resolver.countries()[0].FlagNumer, 12);
        QCOMPARE(resolver.countries()[0].ADIFCode, 345);
        QCOMPARE(resolver.countries()[0].P150C, QStringLiteral("LX"));
        // OT's third value, Nope, is not taken, so P150C stays empty.
        QCOMPARE(resolver.countries()[1].P150C, QString());
    }

    void shippedDataLoads()
    {
        CountryResolver resolver;
        // The test needs the shipped data beside the programs and is skipped when it is absent.
        if (!QFile::exists(test::runtimePath("CountryData/cty.dat")))
            QSKIP("no country data beside the programs");
        RecordingMessageSink sink;
        QVERIFY(resolver.LoadCountryFile(test::runtimePath("CountryData/cty.dat"), 0));
        // 346 entities, of which the six whose main prefix begins with "*" are left out.
        QCOMPARE(resolver.countries().size(), std::size_t(340));
        // cty.dat also fills the exact-call list, with more than 19,000 entries.
        QVERIFY(resolver.exactCalls().size() > 19000);
        // loadShipped loads cty.dat again before the other two files. All of this must pass
        // without any message or damaged line.
        QVERIFY(loadShipped(resolver));
        QCOMPARE(sink.texts(), QStringList());
        QCOMPARE(resolver.damagedLineCount(), 0);
        // With all shipped files loaded, KG4AB must still resolve to the KG4 entity and carry an
        // ADIF code from the add-on data.
        const TCountryData guantanamo = resolver.FindCountry("KG4AB", kToday);
        QCOMPARE(guantanamo.MainPref, QStringLiteral("KG4"));
        QVERIFY(guantanamo.ADIFCode > 0);
    }

    // The indexed prefix search must give what examining the block entry by entry gives.
    void prefixSearchAgreesWithBlockScan()
    {
        CountryResolver resolver;
        if (!QFile::exists(test::runtimePath("CountryData/cty.dat")))
            QSKIP("no country data beside the programs");
        QVERIFY(loadShipped(resolver));
        QStringList texts;
        for (const TPrefix_Record& p : resolver.prefixes()) {
            QString plain = p.Pref;
            // Every character outside A–Z and 0–9 is removed, so KG4** becomes KG4. Each prefix
            // then gives four texts: bare, with a digit, with letters, and with a digit and
            // letters.
            plain.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
            texts << plain << plain + "1" << plain + "AB" << plain + "1XYZ";
        }
        // Every exact call is also searched, so the exact-call handling is compared as well.
        for (const TPrefix_Record& e : resolver.exactCalls())
            texts << e.Pref;
        // masks[i] is compiled from prefixes()[i]; scanPrefix indexes both with the same position.
        std::vector<CompiledMask> masks;
        for (const TPrefix_Record& p : resolver.prefixes())
            masks.emplace_back(p.Pref);
        int compared = 0;
        for (const QString& text : texts) {
            // Stripping can leave nothing; empty texts are skipped because scanPrefix reads their
            // first character.
            if (text.isEmpty())
                continue;
            bool district = false;
            const QString expected = scanPrefix(resolver, masks, text, district);
            const TCountryData found = resolver.FindPrefix(text, kToday);
            if (found.Country != expected || found.IsDistrictPref != district)
                QFAIL(qPrintable(text + ": " + found.Country + " instead of " + expected));
            ++compared;
        }
        // More than 30,000 comparisons make sure the shipped data was really exercised.
        QVERIFY(compared > 30000);
    }
};

QTEST_GUILESS_MAIN(TestCountryResolver)
#include "tst_countryresolver.moc"
