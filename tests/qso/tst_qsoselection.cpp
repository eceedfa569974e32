// The QSO selection: criteria on a record's values, their text forms, and the conversion that
// puts only the selected QSOs onto cards.
#include "QsoTestSupport.h"

#include "qso/AdifBands.h"
#include "qso/CardQsos.h"
#include "qso/QsoSelection.h"
#include "qso/QsoSelectionText.h"
#include "support/TestPaths.h"

#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// A selection written as the command line's options: "qsl-sent=R,Q;band=20m;no-electronic".
QsoSelection selectionOf(const QString& criteria)
{
    // Each criterion goes through the same parser as the command line. When a row's value cannot
    // be parsed, value() fails instead of leaving the default in place.
    QsoSelection s;
    QString error;
    for (const QString& part : criteria.split(';', Qt::SkipEmptyParts)) {
        // section('=', 1) keeps everything after the first '='. Options without a value, such as
        // no-electronic, get an empty value, and unknown names are ignored.
        const QString name = part.section('=', 0, 0);
        const QString value = part.section('=', 1);
        if (name == "qsl-sent")
            s.qslSent = parseQslSentList(value, &error).value();
        else if (name == "via")
            s.sentVia = parseSentViaList(value, &error).value();
        else if (name == "no-electronic")
            s.noElectronic = true;
        else if (name == "from")
            s.fromDate = parseSelectionDate(value, &error).value();
        else if (name == "to")
            s.toDate = parseSelectionDate(value, &error).value();
        else if (name == "band")
            s.bands = parseBandList(value, &error).value();
        else if (name == "mode")
            s.modes = parseModeList(value, &error).value();
        else if (name == "station")
            s.stationCall = value.toUpper().toLatin1();
    }
    return s;
}

// Record values from "NAME=value;NAME=value".
struct Record
{
    // texts owns the bytes, and values holds views into them, so a Record must outlive any use of
    // its values.
    QList<QByteArray> texts;
    AdifRecordValues values;

    explicit Record(const QString& fields)
    {
        // Each part must contain '='; the name before it picks the field and the rest becomes the
        // value. An empty string gives a record with no values at all.
        for (const QString& part : fields.split(';', Qt::SkipEmptyParts))
            texts << part.toLatin1();
        for (const QByteArray& text : texts) {
            const qsizetype equals = text.indexOf('=');
            values[std::size_t(qsoFieldForAdifName(text.first(equals)))] =
                QByteArrayView(text).sliced(equals + 1);
        }
    }
};

// The test slots are declared here and defined below in data/test pairs.
class TestQsoSelection : public QObject
{
    Q_OBJECT

private slots:
    void selects_data();
    void selects();
    void badValuesNameTheValue_data();
    void badValuesNameTheValue();
    void listsReadBackAsWritten();
    void bandsOfFrequencies_data();
    void bandsOfFrequencies();
    void conversionPutsOnlySelectedQsosOnCards();
    void cardsKnowTheirQsosAfterTheFinalSort_data();
    void cardsKnowTheirQsosAfterTheFinalSort();
};

void TestQsoSelection::selects_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("selected");
    // QSL_SENT
    QTest::newRow("default takes everything") << ""
                                              << "QSL_SENT=V;QSL_SENT_VIA=X;BAND=zzz" << true;
    QTest::newRow("requested, lower case") << "qsl-sent=R,Q"
                                           << "QSL_SENT=r" << true;
    QTest::newRow("queued with blanks") << "qsl-sent=R,Q"
                                        << "QSL_SENT= Q " << true;
    QTest::newRow("sent is left out") << "qsl-sent=R,Q"
                                      << "QSL_SENT=Y" << false;
    QTest::newRow("no QSL_SENT is empty") << "qsl-sent=N,empty"
                                          << "BAND=20m" << true;
    QTest::newRow("no QSL_SENT not asked for") << "qsl-sent=R,Q"
                                               << "BAND=20m" << false;
    // QSL_SENT=V is not one of the named values. It is selected only when every named value is
    // asked for, which is the full set; qslSentListText writes that set as empty text.
    QTest::newRow("unknown value in a narrow set") << "qsl-sent=N,R,Q,empty"
                                                   << "QSL_SENT=V" << false;
    QTest::newRow("every named value takes unknown ones") << "qsl-sent=Y,N,R,Q,I,empty"
                                                          << "QSL_SENT=V" << true;
    // QSL_SENT_VIA
    QTest::newRow("bureau") << "via=B"
                            << "QSL_SENT_VIA=b" << true;
    QTest::newRow("direct not bureau") << "via=B"
                                       << "QSL_SENT_VIA=D" << false;
    QTest::newRow("no via counts as empty") << "via=B,empty"
                                            << "" << true;
    // E is matched in any case, like the other via letters.
    QTest::newRow("electronic left out") << "no-electronic"
                                         << "QSL_SENT_VIA=e" << false;
    QTest::newRow("no-electronic keeps the rest") << "no-electronic"
                                                  << "QSL_SENT_VIA=M" << true;
    QTest::newRow("no-electronic keeps empty") << "no-electronic"
                                               << "" << true;
    // no-electronic removes E even when the via set names it.
    QTest::newRow("no-electronic beats the set") << "via=E,B;no-electronic"
                                                 << "QSL_SENT_VIA=E" << false;
    // Dates
    QTest::newRow("inside the range") << "from=20240101;to=20241231"
                                      << "QSO_DATE=20240615" << true;
    QTest::newRow("first day included") << "from=2024-01-01"
                                        << "QSO_DATE=20240101" << true;
    QTest::newRow("last day included") << "to=20241231"
                                       << "QSO_DATE=20241231" << true;
    QTest::newRow("open start") << "to=20241231"
                                << "QSO_DATE=19990101" << true;
    QTest::newRow("open end") << "from=20240101"
                              << "QSO_DATE=20991231" << true;
    QTest::newRow("before from") << "from=20240101"
                                 << "QSO_DATE=20231231" << false;
    QTest::newRow("after to") << "to=20241231"
                              << "QSO_DATE=20250101" << false;
    QTest::newRow("no date with a range") << "from=20240101"
                                          << "" << false;
    // 20240231 is no real day, so a QSO with that date is left out when a range is set. Without a
    // range, even "xx" is taken.
    QTest::newRow("not a day with a range") << "from=20240101"
                                            << "QSO_DATE=20240231" << false;
    QTest::newRow("no date without a range") << ""
                                             << "QSO_DATE=xx" << true;
    // Bands
    QTest::newRow("BAND in capitals") << "band=20m"
                                      << "BAND=20M" << true;
    // FREQ is consulted only when BAND is absent; here BAND=40m decides, although 14.2 lies in 20
    // m.
    QTest::newRow("BAND wins over FREQ") << "band=20m"
                                         << "BAND=40m;FREQ=14.2" << false;
    QTest::newRow("FREQ without BAND") << "band=20m"
                                       << "FREQ=14.074" << true;
    QTest::newRow("FREQ at the lower edge") << "band=20m"
                                            << "FREQ=14" << true;
    // Both band edges count as inside: 14 and 14.350 are on 20 m, but 14.3501 is not.
    QTest::newRow("FREQ at the upper edge") << "band=20m"
                                            << "FREQ=14.350" << true;
    QTest::newRow("FREQ just above the edge") << "band=20m"
                                              << "FREQ=14.3501" << false;
    QTest::newRow("FREQ in no band") << "band=20m,40m"
                                     << "FREQ=8.5" << false;
    // A comma is no decimal separator here, so the value is no number and matches no band.
    QTest::newRow("FREQ that is no number") << "band=20m"
                                            << "FREQ=14,074" << false;
    QTest::newRow("no band nor FREQ") << "band=20m"
                                      << "" << false;
    QTest::newRow("several bands") << "band=2m,70cm"
                                   << "FREQ=432.1" << true;
    // Modes
    QTest::newRow("mode in lower case") << "mode=cw"
                                        << "MODE=Cw" << true;
    QTest::newRow("other mode") << "mode=CW"
                                << "MODE=FT8" << false;
    // Asking for SSB also takes USB, and USB can still be asked for by name.
    QTest::newRow("SSB takes USB") << "mode=SSB"
                                   << "MODE=USB" << true;
    QTest::newRow("USB asked by name") << "mode=usb"
                                       << "MODE=USB" << true;
    QTest::newRow("no mode") << "mode=CW"
                             << "" << false;
    // Station call
    QTest::newRow("station call") << "station=dl1abc"
                                  << "STATION_CALLSIGN=DL1ABC" << true;
    QTest::newRow("operator when no station call") << "station=DL1ABC"
                                                   << "OPERATOR=dl1abc" << true;
    // OPERATOR stands in only when STATION_CALLSIGN is absent. A station call that differs
    // decides, even though the operator matches.
    QTest::newRow("station call wins over operator")
        << "station=DL1ABC"
        << "STATION_CALLSIGN=DL2XYZ;OPERATOR=DL1ABC" << false;
    QTest::newRow("no station call") << "station=DL1ABC"
                                     << "" << false;
    // All together: requested bureau QSOs on 20 m in CW.
    QTest::newRow("every criterion met")
        << "qsl-sent=R,Q;via=B,empty;band=20m;mode=CW;from=20240101;station=DL1ABC"
        << "QSL_SENT=R;FREQ=14.03;MODE=CW;QSO_DATE=20240301;STATION_CALLSIGN=DL1ABC" << true;
    QTest::newRow("one criterion missed")
        << "qsl-sent=R,Q;via=B,empty;band=20m;mode=CW;from=20240101"
        << "QSL_SENT=R;QSL_SENT_VIA=D;FREQ=14.03;MODE=CW;QSO_DATE=20240301" << false;
}

// A new selection and record are built for every row, so no criterion carries over.
void TestQsoSelection::selects()
{
    QFETCH(QString, selection);
    QFETCH(QString, record);
    QFETCH(bool, selected);
    const Record values(record);
    // Each row's record is checked against the selection with selects(), and the result must equal
    // the row's expected value.
    QCOMPARE(selectionOf(selection).selects(values.values), selected);
}

void TestQsoSelection::badValuesNameTheValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // message only needs to be part of the error text, because the check below uses contains.
    QTest::newRow("unknown QSL_SENT") << "qsl-sent"
                                      << "R,X"
                                      << "value X";
    QTest::newRow("QSL_SENT word") << "qsl-sent"
                                   << "Requested"
                                   << "value Requested";
    QTest::newRow("empty list") << "qsl-sent"
                                << ""
                                << "an empty list";
    QTest::newRow("blank list") << "via"
                                << "  "
                                << "an empty list";
    QTest::newRow("empty item") << "via"
                                << "B,,D"
                                << "an empty item";
    QTest::newRow("unknown via") << "via"
                                 << "B,Z"
                                 << "value Z";
    QTest::newRow("unknown band") << "band"
                                  << "20m,21m"
                                  << "unknown band 21m";
    QTest::newRow("band without unit") << "band"
                                       << "20"
                                       << "band 20";
    QTest::newRow("month 13") << "date"
                              << "2024-13-01"
                              << "2024-13-01 is not a date";
    QTest::newRow("29 February of no leap year") << "date"
                                                 << "20230229"
                                                 << "is not a date";
    QTest::newRow("words") << "date"
                           << "yesterday"
                           << "yesterday is not a date";
    QTest::newRow("empty mode list") << "mode"
                                     << ""
                                     << "an empty list";
}

void TestQsoSelection::badValuesNameTheValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QString error;
    bool parsed = true;
    if (kind == "qsl-sent")
        parsed = parseQslSentList(text, &error).has_value();
    else if (kind == "via")
        parsed = parseSentViaList(text, &error).has_value();
    else if (kind == "band")
        parsed = parseBandList(text, &error).has_value();
    else if (kind == "date")
        parsed = parseSelectionDate(text, &error).has_value();
    else
        parsed = parseModeList(text, &error).has_value();
    QVERIFY(!parsed);
    QVERIFY2(error.contains(message), qPrintable(error));
}

// What the settings store keeps reads back to the same selection.
void TestQsoSelection::listsReadBackAsWritten()
{
    // The input mixes case and order on purpose. The text forms normalise them: QSL_SENT becomes
    // upper case in the fixed order R,Q,empty, and bands are written in lower case in band order,
    // as 20m,70cm.
    const QsoSelection s = selectionOf(
        "qsl-sent=R,q,empty;via=b,E;from=20240102;to=2024-12-31;band=70CM,20m;mode=cw,Ft8");
    QString error;
    QCOMPARE(parseQslSentList(qslSentListText(s.qslSent), &error), s.qslSent);
    QCOMPARE(parseSentViaList(sentViaListText(s.sentVia), &error), s.sentVia);
    QCOMPARE(parseBandList(bandListText(s.bands), &error), s.bands);
    QCOMPARE(parseModeList(modeListText(s.modes), &error), s.modes);
    QCOMPARE(parseSelectionDate(selectionDateText(s.toDate), &error), s.toDate);
    QCOMPARE(qslSentListText(s.qslSent), QString("R,Q,empty"));
    QCOMPARE(bandListText(s.bands), QString("20m,70cm"));
    // The full QSL_SENT set is written as empty text, the same as no criterion.
    QCOMPARE(qslSentListText(qslsent::All), QString());
}

void TestQsoSelection::bandsOfFrequencies_data()
{
    QTest::addColumn<QByteArray>("freq");
    QTest::addColumn<QByteArray>("band");
    QTest::newRow("160 m lower edge") << QByteArray("1.8") << QByteArray("160m");
    QTest::newRow("80 m upper edge") << QByteArray("4.000") << QByteArray("80m");
    // 10.136 falls in the 30 m band.
    QTest::newRow("30 m, not 10 MHz") << QByteArray("10.136") << QByteArray("30m");
    QTest::newRow("between 30 and 20 m") << QByteArray("12") << QByteArray();
    QTest::newRow("6 m upper edge") << QByteArray("54") << QByteArray("6m");
    QTest::newRow("just above 6 m") << QByteArray("54.000001") << QByteArray("5m");
    QTest::newRow("70 cm") << QByteArray("432.200") << QByteArray("70cm");
    QTest::newRow("blanks around") << QByteArray(" 7.01 ") << QByteArray("40m");
    // Exponents, signs and overlong text give no band; only surrounding blanks are ignored.
    QTest::newRow("exponent") << QByteArray("1.4e1") << QByteArray();
    QTest::newRow("negative") << QByteArray("-14") << QByteArray();
    QTest::newRow("very long") << QByteArray(4000, '1') << QByteArray();
}

void TestQsoSelection::bandsOfFrequencies()
{
    QFETCH(QByteArray, freq);
    QFETCH(QByteArray, band);
    // A negative index means no band and is compared as an empty name.
    const int index = adifBandOfFreqText(freq);
    QCOMPARE(index < 0 ? QByteArray() : QByteArray(adifBandName(index)), band);
}

void TestQsoSelection::conversionPutsOnlySelectedQsosOnCards()
{
    // Five QSOs: requested-or-queued takes R and q, matching case-insensitively, and leaves out Y,
    // N and the last Y. That gives 2 selected and 3 left out. The fifth QSO's unusable date would
    // stop the conversion, but the record is never converted because it is not selected.
    const QByteArray log = "<EOH>" +
                           adifQso("DL1ABC", "20240101", "1000", adifTag("QSL_SENT", "R")) +
                           adifQso("DL1ABC", "20240102", "1000", adifTag("QSL_SENT", "Y")) +
                           adifQso("DL1ABC", "20240103", "1000", adifTag("QSL_SENT", "q")) +
                           adifQso("9A2XY", "20240104", "1000", adifTag("QSL_SENT", "N")) +
                           // Not selected, so its date cannot stop the conversion.
                           adifQso("9A2XY", "2024", "1000", adifTag("QSL_SENT", "Y"));
    AdifConversionSettings settings;
    // With three QSOs allowed per card, both selected DL1ABC QSOs share one card.
    settings.qsoCountOnQsl = 3;
    const QsoSelection selection = QsoSelection::requestedOrQueued();
    settings.selection = &selection;
    const ConvertedLog converted = convertWithSmallCountries(log, settings);
    const AdifConversionResult& result = converted.result;
    QVERIFY(result.completed);
    QCOMPARE(result.qsoCount, 2);
    QCOMPARE(result.leftOutCount, 3);
    QVERIFY(!result.foundNoQsos());
    const QList<Card>& cards = converted.cards;
    QCOMPARE(cards.size(), 1);
    // Values of the QSOs on one card are joined with '\n', and dates appear as "01 Jan 2024".
    QCOMPARE(cards[0]["QSO_DATE"], QByteArray("01 Jan 2024\n03 Jan 2024"));
    QCOMPARE(cards[0]["QSL_SENT"], QByteArray("R\nq"));
}

void TestQsoSelection::cardsKnowTheirQsosAfterTheFinalSort_data()
{
    QTest::addColumn<int>("sortOption");
    QTest::addColumn<int>("qsoCountOnQsl");
    // Three sort options times two card sizes give six rows.
    for (int sort : {0, 2, 4})
        for (int count : {1, 3})
            QTest::addRow("sort option %d, %d per card", sort, count) << sort << count;
}

// Every card's QSOs, followed through the final sort, are the records whose values the card shows.
void TestQsoSelection::cardsKnowTheirQsosAfterTheFinalSort()
{
    QFETCH(int, sortOption);
    QFETCH(int, qsoCountOnQsl);
    const QByteArray calls[] = {"DL1ABC", "9A2XY", "UA3AB", "DL2QQ", "9A1A"};
    // A byte-order mark and header text come before <EOH>, so the spans must be byte offsets into
    // the raw log.
    QByteArray log = "\xEF\xBB\xBFheader<EOH>\r\n";
    // (i * 7) % 5 cycles through all five calls. The times 1000 + i and the names N0…N39 make each
    // record unique, so a record's NAME identifies it.
    for (int i = 0; i < 40; ++i)
        log += adifQso(calls[(i * 7) % 5], "202401" + QByteArray::number(10 + i % 20),
                       QByteArray::number(1000 + i), adifTag("NAME", "N" + QByteArray::number(i)));
    AdifConversionSettings settings;
    settings.sortOption = sortOption;
    settings.qsoCountOnQsl = qsoCountOnQsl;
    // Card QSOs are recorded only when keepCardQsos is set; otherwise result.cardQsos would be
    // empty.
    settings.keepCardQsos = true;
    const ConvertedLog converted = convertWithSmallCountries(log, settings);
    const AdifConversionResult& result = converted.result;
    const QList<Card>& cards = converted.cards;
    QVERIFY(result.cardQsos);
    QCOMPARE(result.cardQsos->cardCount(), int(cards.size()));
    int qsos = 0;
    for (int card = 0; card < cards.size(); ++card) {
        QList<QByteArray> names;
        // spansOfCards(card, card) gives the spans of one card. Each span must cover a record of
        // the card's call and end right before its <EOR>.
        for (const LogSpan& span : result.cardQsos->spansOfCards(card, card)) {
            const QByteArray record = log.mid(span.start, span.end - span.start);
            QVERIFY2(record.contains(adifTag("CALL", cards[card]["CALL"])), record.constData());
            // "<NAME:" is six characters long. The digits up to '>' are the value's length, and
            // the name is that many bytes after '>'.
            const qsizetype name = record.indexOf("<NAME:") + 6;
            const qsizetype close = record.indexOf('>', name);
            names << record.mid(close + 1, record.mid(name, close - name).toInt());
            QCOMPARE(log.mid(span.end, 5), QByteArray("<EOR>"));
        }
        // The names read through the spans, in span order, must equal the card's NAME field, so
        // the spans follow the card's own order after the final sort.
        QCOMPARE(names.join('\n'), cards[card]["NAME"]);
        qsos += int(names.size());
    }
    // The QSOs found through all cards must add up to the 40 that were written.
    QCOMPARE(qsos, 40);
}

} // namespace

QTEST_GUILESS_MAIN(TestQsoSelection)
#include "tst_qsoselection.moc"
