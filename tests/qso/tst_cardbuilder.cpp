// The card builder: grouping QSOs onto cards, card fields, AREA and COUNTRY, and card order.
#include "QsoTestSupport.h"

#include "qso/CardBuilder.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// Bundles a resolver loaded with the small country list, a fresh QSO table and the settings. today
// is fixed so that lookups that take a date give the same result on every run.
struct Builder
{
    CountryResolver resolver;
    TZkTable table;
    AdifConversionSettings settings;

    Builder(int qsoCountOnQsl, int sortOption)
    {
        loadSmallCountries(resolver);
        CreateQsoTable(table);
        settings.qsoCountOnQsl = qsoCountOnQsl;
        settings.sortOption = sortOption;
        settings.today = dayNumber(2026, 12, 12);
        settings.regionFile = dataPath("qso/oblast.dat");
    }
    QList<Card> run(const QByteArray& text)
    {
        // Converts the text into this Builder's table and reads its cards back in table order.
        convertAdifText(text, table, resolver, settings);
        return cardsOf(table);
    }
};

QByteArrayList column(const QList<Card>& cards, const char* field)
{
    QByteArrayList values;
    // One value per card, in card order, so a column shows both the values and the order of the
    // cards.
    for (const Card& card : cards)
        values << card.value(QLatin1String(field));
    return values;
}

QByteArray qso(const QByteArray& call, int minute, const QByteArray& extra = {})
{
    // The time is 1000 plus minute, so minute 5 gives "1005"; every QSO falls on 9 November 2011.
    return adifQso(call, "20111109", QByteArray::number(1000 + minute), extra);
}

// The cards as ordered insertion builds them: every new card posted with vsoInsertInOrder onto
// the sorted table, every QSO placed through Find on the call, then the final sort. Only the
// fields that decide the order are kept: CALL, DATETIMEQSO, QSL_VIA, AREA (the last digit of the
// call, or of the via with option 0; the one country is left out) and the QSO count.
QList<QByteArray> referenceOrder(const QList<std::pair<QByteArray, int>>& qsos,
                                 const QList<QByteArray>& vias, int count, int option)
{
    TZkTable table;
    // Only the fields that decide the order exist, each 20 wide; COUNTRY is declared but never
    // set.
    for (const char* name : {"CALL", "DATETIMEQSO", "QSL_VIA", "AREA", "COUNTRY", "QSOCount"})
        table.Fields().AddField(QLatin1String(name),
                                name == QByteArrayView("DATETIMEQSO") ? TZkFieldType::vftDateTime
                                : name == QByteArrayView("QSOCount")  ? TZkFieldType::vftInteger
                                                                      : TZkFieldType::vftString,
                                20);
    table.SetActive(true);
    TZkField& call = *table.FieldByName("CALL");
    TZkField& time = *table.FieldByName("DATETIMEQSO");
    TZkField& via = *table.FieldByName("QSL_VIA");
    TZkField& area = *table.FieldByName("AREA");
    TZkField& qsoCount = *table.FieldByName("QSOCount");
    // Scans from the end for the last digit, so "9A2XY" gives "2" and a call with no digit gives
    // "0".
    auto digitOf = [](const QByteArray& text) {
        for (qsizetype i = text.size() - 1; i >= 0; --i)
            if (text[i] >= '0' && text[i] <= '9')
                return QByteArray(1, text[i]);
        return QByteArray("0");
    };
    // The table is sorted by the initial key before the first insertion, so vsoInsertInOrder has
    // an order to keep.
    table.Sort(QsoCardBuilder::initialSortKey(option, count), false);
    for (qsizetype q = 0; q < qsos.size(); ++q) {
        const QByteArray& c = qsos[q].first;
        const QByteArray& v = vias[q];
        bool placed = false;
        // With one QSO per card every QSO opens a card, so Find runs only when a card can hold
        // more than one.
        if (count >= 2 && table.Find("CALL", {c}, true)) {
            // Walks on from the found record while CALL stays the same and takes the first card of
            // that call that still has room.
            while (!table.Eof() && call.AsString() == c) {
                if (qsoCount.AsInteger() < count) {
                    table.Edit();
                    if (!v.isEmpty()) {
                        via.SetAsString(v);
                        // With option 0 a later via also replaces the card's area; with other
                        // options only the via text changes.
                        if (option == 0)
                            area.SetAsString(digitOf(v));
                    }
                    qsoCount.SetAsInteger(qsoCount.AsInteger() + 1);
                    table.Post();
                    placed = true;
                    break;
                }
                table.Next();
            }
        }
        if (placed)
            continue;
        table.Insert();
        call.SetAsString(c);
        qsoCount.SetAsInteger(1);
        via.SetAsString(v);
        // A new card takes its area from the via when option 0 has one, and from the call
        // otherwise.
        area.SetAsString(digitOf(option == 0 && !v.isEmpty() ? v : c));
        // Only the first QSO sets the time: minute 7 gives the day number plus 607/1440, about
        // 0.4215.
        time.SetAsFloat(dayNumber(2011, 11, 9) + (10 * 60 + qsos[q].second) / 1440.0);
        table.Post(vsoInsertInOrder);
    }
    // The final sort runs only when there are at least two cards and the option has a final key.
    if (table.RecordCount() > 1 && !QsoCardBuilder::finalSortKey(option).isEmpty())
        table.Sort(QsoCardBuilder::finalSortKey(option), false);
    QList<QByteArray> order;
    for (table.First(); !table.Eof(); table.Next())
        order << call.AsString() + "/" + qsoCount.AsString() + "/" + via.AsString();
    return order;
}

} // namespace

class TestCardBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qsosFillCardsOfTheirCall()
    {
        // Three QSOs per card, option 3.
        Builder b(3, 3);
        const QList<Card> cards =
            b.run(qso("DL1ABC", 1, adifTag("NAME", "Hans")) + qso("DL1ABC", 2) + qso("9A2XY", 3) +
                  qso("DL1ABC", 4, adifTag("NAME", "Udo")) + qso("DL1ABC", 5));
        // DL1ABC's QSOs at minutes 1, 2 and 4 fill one card, so the QSO at minute 5 opens a second
        // card.
        QCOMPARE(column(cards, "CALL"), (QByteArrayList{"9A2XY", "DL1ABC", "DL1ABC"}));
        QCOMPARE(column(cards, "QSOCount"), (QByteArrayList{"1", "3", "1"}));
        QCOMPARE(cards[1].value("TIME_ON"), QByteArray("10:01\n10:02\n10:04"));
        // The QSO without a name keeps its empty line, so each value lines up with its TIME_ON
        // line.
        QCOMPARE(cards[1].value("NAME"), QByteArray("Hans\n\nUdo"));
        QCOMPARE(cards[2].value("TIME_ON"), QByteArray("10:05"));
        // The second card's only QSO has no NAME, so the field is left out rather than set to
        // empty.
        QVERIFY(!cards[2].contains("NAME"));
    }

    // A count from a damaged settings file or template is held to 1..15: a card of a million
    // QSOs would make every append to it costlier than the last.
    void qsoCountIsHeldToItsRange()
    {
        Builder b(1000000, 3);
        QByteArray log;
        for (int minute = 0; minute < 20; ++minute)
            log += qso("DL1ABC", minute);
        // 1,000,000 is held to 15, so 20 QSOs of one call fill a card of 15 and a card of 5.
        QCOMPARE(column(b.run(log), "QSOCount"), (QByteArrayList{"15", "5"}));
    }

    // More cards than one thread writes: the cards of the second half follow the first half's and
    // read as they would, values, empty lines and fields no QSO of the card has alike.
    void largeLogsKeepEveryCard()
    {
        constexpr int kCalls = 21000;
        // Zero-padding to five digits makes string order equal number order, from DL00000 to
        // DL20999, so the cards of the call-ordered output come in c order.
        const auto call = [](int c) { return "DL" + QByteArray::number(c).rightJustified(5, '0'); };
        const auto name = [&call](int c) { return c % 5 == 0 ? "N" + call(c) : QByteArray(); };
        QByteArray log;
        for (int round = 0; round < 3; ++round)
            for (int c = 0; c < kCalls; ++c)
                log += qso(call(c), round,
                           (round != 1 && !name(c).isEmpty() ? adifTag("NAME", name(c)) : "") +
                               (round == 1 && c % 2 == 0 ? adifTag("MODE", "CW") : ""));
        Builder b(3, 4);
        const QList<Card> cards = b.run(log);
        QByteArrayList calls, names, modes;
        for (int c = 0; c < kCalls; ++c) {
            calls << call(c);
            // A card of three QSOs has three lines. For example, c = 5 gives
            // "NDL00005\n\nNDL00005", while c = 1 gives "\n\n" from three empty lines.
            names << name(c) + "\n\n" + name(c);
            modes << (c % 2 == 0 ? "\nCW\n" : "\n\n");
        }
        QCOMPARE(column(cards, "CALL"), calls);
        QCOMPARE(column(cards, "NAME"), names);
        QCOMPARE(column(cards, "MODE"), modes);
        QCOMPARE(column(cards, "TIME_ON"), QByteArrayList(kCalls, "10:00\n10:01\n10:02"));
        // No QSO has a QTH, yet every card still carries three empty lines for it.
        QCOMPARE(column(cards, "QTH"), QByteArrayList(kCalls, "\n\n"));
    }

    void oneQsoPerCard()
    {
        Builder b(1, 4);
        const QList<Card> cards = b.run(qso("DL1ABC", 3) + qso("9A2XY", 2) + qso("DL1ABC", 1));
        // With one QSO per card and option 4, the cards keep the log's order, and DL1ABC appears
        // twice.
        QCOMPARE(column(cards, "CALL"), (QByteArrayList{"DL1ABC", "9A2XY", "DL1ABC"}));
        QCOMPARE(column(cards, "QSOCount"), (QByteArrayList{"1", "1", "1"}));
    }

    void notSortedWithSeveralQsosKeepsCallOrder()
    {
        Builder b(2, 4);
        const QList<Card> cards = b.run(qso("DL1ABC", 3) + qso("9A2XY", 2) + qso("DL1ABC", 1));
        // With two per card, both DL1ABC QSOs share one card, and the cards follow call order:
        // "9A2XY" sorts before "DL1ABC" byte by byte.
        QCOMPARE(column(cards, "CALL"), (QByteArrayList{"9A2XY", "DL1ABC"}));
    }

    void secondQsoWithAVia()
    {
        Builder b(2, 0);
        const QList<Card> cards =
            b.run(qso("DL1ABC", 1) + qso("DL1ABC", 2, adifTag("QSL_VIA", "9A2XY")));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("QSL_VIA"), QByteArray("9A2XY"));
        // With option 0, the second QSO's via 9A2XY moves the whole card to 9A and area 2, while
        // the call and first QSO stay DL1ABC.
        QCOMPARE(cards[0].value("COUNTRY"), QByteArray("9A"));
        QCOMPARE(cards[0].value("AREA"), QByteArray("2"));
        Builder other(2, 1);
        const QList<Card> kept =
            other.run(qso("DL1ABC", 1) + qso("DL1ABC", 2, adifTag("QSL_VIA", "9A2XY")));
        // With option 1 the via never decides, so the card keeps the call's country and area.
        QCOMPARE(kept[0].value("COUNTRY"), QByteArray("DL"));
        QCOMPARE(kept[0].value("AREA"), QByteArray("1"));
    }

    void optionZeroOrdersByCountryAreaViaCall()
    {
        Builder b(1, 0);
        const QList<Card> cards = b.run(
            qso("DL1ZZZ", 1, adifTag("QSL_VIA", "DL1MGR")) + qso("DL1BBB", 2) +
            qso("DL1AAA", 3, adifTag("QSL_VIA", "DL1MGR")) +
            qso("DL1CCC", 4, adifTag("QSL_VIA", "DL1AAA")) + qso("DL2AAA", 5) + qso("9A2XY", 6));
        // 9A sorts before DL. In DL area 1 the vias order as empty, DL1AAA, DL1MGR, which places
        // DL1BBB, DL1CCC and DL1AAA first; DL1ZZZ shares DL1MGR and follows DL1AAA by call. DL2AAA
        // comes last, in area 2.
        QCOMPARE(column(cards, "CALL"),
                 (QByteArrayList{"9A2XY", "DL1BBB", "DL1CCC", "DL1AAA", "DL1ZZZ", "DL2AAA"}));
    }

    void areaAndCountry_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QByteArray>("country");
        QTest::addColumn<QByteArray>("area");
        QTest::newRow("district digit")
            << QByteArray("DL1ABC") << QByteArray("DL") << QByteArray("1");
        QTest::newRow("the last digit, not the first")
            << QByteArray("9A2XY") << QByteArray("9A") << QByteArray("2");
        // Without a digit the area is "0".
        QTest::newRow("no digit") << QByteArray("DLABC") << QByteArray("DL") << QByteArray("0");
        QTest::newRow("portable prefix keeps the home country")
            << QByteArray("9A/DL1ABC") << QByteArray("DL") << QByteArray("1");
        QTest::newRow("region from the region list")
            << QByteArray("UA3ABC") << QByteArray("UA") << QByteArray("77");
        QTest::newRow("region missing from the list")
            << QByteArray("UA4ZZZ") << QByteArray("UA") << QByteArray("11");
        QTest::newRow("UA without region")
            << QByteArray("UA1ABC") << QByteArray("UA") << QByteArray("11");
        QTest::newRow("no country") << QByteArray("K1ABC") << QByteArray() << QByteArray("1");
        // An invalid call gets neither a country nor a district digit.
        QTest::newRow("invalid call") << QByteArray("DL1-ABC") << QByteArray() << QByteArray("0");
    }
    void areaAndCountry()
    {
        QFETCH(QByteArray, call);
        QFETCH(QByteArray, country);
        QFETCH(QByteArray, area);
        Builder b(1, 0);
        const QList<Card> cards = b.run(qso(call, 1));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("COUNTRY"), country);
        QCOMPARE(cards[0].value("AREA"), area);
    }

    // With option 0 only a via that is a call of a known country decides the card's country
    // and area; any other via stays the card's via text and the call decides.
    void viaDecidesCountryOnlyWhenACall_data()
    {
        QTest::addColumn<QByteArray>("via");
        QTest::addColumn<QByteArray>("storedVia");
        QTest::addColumn<QByteArray>("country");
        QTest::addColumn<QByteArray>("area");
        QTest::newRow("manager's call")
            << QByteArray("9A2XY") << QByteArray("9A2XY") << QByteArray("9A") << QByteArray("2");
        QTest::newRow("manager's call after \"QSL via\"")
            << QByteArray("QSL via 9A2XY") << QByteArray("9A2XY") << QByteArray("9A")
            << QByteArray("2");
        // The stored via is upper-cased, and the /P suffix does not prevent a country match.
        QTest::newRow("portable manager's call") << QByteArray("9a2xy/p") << QByteArray("9A2XY/P")
                                                 << QByteArray("9A") << QByteArray("2");
        QTest::newRow("bureau word")
            << QByteArray("BURO") << QByteArray("BURO") << QByteArray("DL") << QByteArray("1");
        QTest::newRow("word of letters of a known prefix")
            << QByteArray("URGENT") << QByteArray("URGENT") << QByteArray("DL") << QByteArray("1");
        QTest::newRow("words whose last names a country")
            << QByteArray("Upon request") << QByteArray("UPON REQUEST") << QByteArray("DL")
            << QByteArray("1");
        QTest::newRow("sentence with a call")
            << QByteArray("direct or 9A2XY") << QByteArray("DIRECT OR 9A2XY") << QByteArray("DL")
            << QByteArray("1");
        QTest::newRow("sentence with digits, stored cut to 20 characters")
            << QByteArray("QSL 100% OK via bureau, direct") << QByteArray("QSL 100% OK VIA BURE")
            << QByteArray("DL") << QByteArray("1");
        QTest::newRow("call-like word of no known country")
            << QByteArray("K1ABC") << QByteArray("K1ABC") << QByteArray("DL") << QByteArray("1");
        QTest::newRow("call of region MA")
            << QByteArray("UA3ABC") << QByteArray("UA3ABC") << QByteArray("UA") << QByteArray("77");
    }
    void viaDecidesCountryOnlyWhenACall()
    {
        QFETCH(QByteArray, via);
        QFETCH(QByteArray, storedVia);
        QFETCH(QByteArray, country);
        QFETCH(QByteArray, area);
        Builder first(1, 0);
        const QList<Card> cards = first.run(qso("DL1ABC", 1, adifTag("QSL_VIA", via)));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("QSL_VIA"), storedVia);
        QCOMPARE(cards[0].value("COUNTRY"), country);
        QCOMPARE(cards[0].value("AREA"), area);

        // A later QSO's via on a card follows the same rule.
        Builder later(2, 0);
        // Here the via arrives with the second QSO of a card that the first QSO has already
        // opened.
        const QList<Card> appended =
            later.run(qso("DL1ABC", 1) + qso("DL1ABC", 2, adifTag("QSL_VIA", via)));
        QCOMPARE(appended.size(), 1);
        QCOMPARE(appended[0].value("COUNTRY"), country);
        QCOMPARE(appended[0].value("AREA"), area);
    }

    // Real exports carry words and sentences in QSL_VIA; with option 0 only the manager calls
    // among them move a card to another country. Every other card gets the country and area it
    // gets when the via never decides (option 1).
    void viaWordsOfRealExportsKeepTheCallsCountry()
    {
        const QString folder = sharedPath("data/adif");
        if (!QFile::exists(folder))
            QSKIP("no ADIF corpus");
        const QByteArrayList managerCalls = {"AI4FR", "I0MWI", "NF7E", "WD9DZV"};
        CountryResolver resolver;
        const QString countries = runtimePath("CountryData/");
        // The full country files replace the small list, so real manager calls resolve to their
        // countries.
        QVERIFY(resolver.LoadCountryFile(countries + "cty.dat", 0));
        QVERIFY(resolver.LoadCountryFile(countries + "country_district.dat", kCountryFileDistrict));
        RecordingMessageSink sink;
        QByteArrayList viasSeen;
        int wordCards = 0;
        QDirIterator it(folder, {"*.adi", "*.adif"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            // Each card's CALL, time, COUNTRY and AREA is kept per option, so the two options can
            // be compared for this file.
            QMap<int, QByteArrayList> placesByOption;
            for (int option : {0, 1}) {
                TZkTable table;
                CreateQsoTable(table);
                AdifConversionSettings settings;
                settings.sortOption = option;
                settings.today = dayNumber(2026, 12, 12);
                settings.regionFile = runtimePath("oblast.dat");
                ConvertAdifFile(name, table, resolver, settings);
                for (const Card& card : cardsOf(table)) {
                    const QByteArray via = card.value("QSL_VIA");
                    const bool manager = managerCalls.contains(via);
                    // With option 0 a manager's card must take the country that the manager's own
                    // call resolves to at the same date.
                    if (option == 0 && manager) {
                        const TCountryData own =
                            resolver.FindCountry(QString::fromLatin1(via), settings.today);
                        QCOMPARE(card.value("COUNTRY"), own.MainPref.toLatin1());
                        viasSeen << via;
                        continue;
                    }
                    // Counts the cards that carry a via which is not a manager call; at least 101
                    // must show up across the corpus.
                    wordCards += option == 0 && !via.isEmpty();
                    if (!manager)
                        placesByOption[option]
                            << card.value("CALL") + " " + card.value("DATETIMEQSO") + " " +
                                   card.value("COUNTRY") + " " + card.value("AREA");
                }
            }
            // Sorting makes the comparison ignore card order, which differs between options 0 and
            // 1.
            std::sort(placesByOption[0].begin(), placesByOption[0].end());
            std::sort(placesByOption[1].begin(), placesByOption[1].end());
            QVERIFY2(placesByOption[0] == placesByOption[1], qPrintable(name));
        }
        std::sort(viasSeen.begin(), viasSeen.end());
        viasSeen.erase(std::unique(viasSeen.begin(), viasSeen.end()), viasSeen.end());
        // managerCalls is already in sorted order, so the sorted, de-duplicated list must equal it
        // exactly: each listed call is seen, and no other.
        QCOMPARE(viasSeen, managerCalls);
        QVERIFY(wordCards > 100);
    }

    void longValuesAreCut()
    {
        Builder b(2, 3);
        // 25 characters, five more than the 20 a call keeps.
        const QByteArray longCall(25, 'K');
        const QByteArray note(3000, 'n');
        const QList<Card> cards = b.run(qso(longCall, 1, adifTag("NOTES", note)) +
                                        qso(longCall, 2, adifTag("NOTES", note)));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("CALL"), QByteArray(20, 'K'));
        // The two notes joined by a newline make 6,001 bytes, cut to 5,000.
        QCOMPARE(cards[0].value("NOTES"), (note + "\n" + note).left(5000));
    }

    void dateTimeOfTheFirstQso()
    {
        Builder b(2, 2);
        b.run(qso("DL1ABC", 7) + qso("DL1ABC", 9));
        b.table.First();
        // The card keeps the first QSO's time, minute 7, even though minute 9 also lands on it.
        QCOMPARE(b.table.AsNumber(*b.table.FieldByName("DATETIMEQSO")),
                 dayNumber(2011, 11, 9) + (10 * 60 + 7) / 1440.0);
    }

    // Appending cards and ordering them at the end gives what ordered insertion card by card
    // and the final sort give.
    void sameOrderAsOrderedInsertion_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("option");
        for (int count : {1, 2, 3})
            for (int option = 0; option <= 4; ++option)
                QTest::addRow("%d per card, option %d", count, option) << count << option;
    }
    void sameOrderAsOrderedInsertion()
    {
        QFETCH(int, count);
        QFETCH(int, option);
        // The seed depends only on the row, so each row replays the same log.
        QRandomGenerator random(uint(count * 10 + option));
        const QByteArrayList calls = {"K1AA", "K2BB", "K1CC", "K3DD", "K2EE", "K9FF", "K1GG"};
        QList<std::pair<QByteArray, int>> qsos;
        QList<QByteArray> vias;
        QByteArray log;
        for (int i = 0; i < 120; ++i) {
            const QByteArray call = calls[random.bounded(int(calls.size()))];
            const int minute = random.bounded(12); // many equal times
            // One QSO in four has a via, drawn from the first three calls, so vias are themselves
            // calls that also appear as logged stations.
            const QByteArray via = random.bounded(4) == 0 ? calls[random.bounded(3)] : QByteArray();
            qsos.append({call, minute});
            vias << via;
            log += qso(call, minute, via.isEmpty() ? QByteArray() : adifTag("QSL_VIA", via));
        }
        // One country for every call, so that a via decides as a manager's call does.
        CountryResolver oneCountry;
        // A one-line text in cty.dat form maps every K call to a single country. So, as in
        // referenceOrder, the area is just the last digit of the via or the call.
        oneCountry.loadCountryText("United States: 5: 8: NA: 37.5: 91.9: 5.0: K:\n    K;\n",
                                   QStringLiteral("test/cty.dat"), 0);
        TZkTable table;
        CreateQsoTable(table);
        AdifConversionSettings settings;
        settings.qsoCountOnQsl = count;
        settings.sortOption = option;
        settings.regionFile = dataPath("qso/oblast.dat");
        convertAdifText(log, table, oneCountry, settings);
        QList<QByteArray> order;
        for (const Card& card : cardsOf(table))
            order << card.value("CALL") + "/" + card.value("QSOCount") + "/" +
                         card.value("QSL_VIA");
        // The cards are compared in the same CALL/count/via form that referenceOrder builds.
        QCOMPARE(order, referenceOrder(qsos, vias, count, option));
    }
};

QTEST_GUILESS_MAIN(TestCardBuilder)
#include "tst_cardbuilder.moc"
