// Moving the records of one record table behind another's without copying their values.
#include "qso/ZkTable.h"

#include <QTest>

#include <algorithm>

using namespace vq;

namespace {

// A table with CALL (short string), NOTES (long string), LINES (blob), NR (integer) and ABSENT
// (a long string no record writes, so it reads as the record's absent line feeds).
struct LinesTable
{
    TZkTable table;
    LinesTable()
    {
        table.Fields().AddField(QStringLiteral("CALL"), TZkFieldType::vftString, 20);
        table.Fields().AddField(QStringLiteral("NOTES"), TZkFieldType::vftString, 5000);
        table.Fields().AddField(QStringLiteral("LINES"), TZkFieldType::vftBlob, 5000);
        table.Fields().AddField(QStringLiteral("NR"), TZkFieldType::vftInteger, 0);
        table.Fields().AddField(QStringLiteral("ABSENT"), TZkFieldType::vftString, 5000);
        table.SetActive(true);
    }
    TZkField& field(const char* name) { return *table.FieldByName(QLatin1String(name)); }
};

// What record `nr` of a table named `prefix` holds: values that differ between the tables, line
// feed runs for the unwritten fields and, every third record, no notes at all.
struct Expected
{
    QByteArray call, notes, lines, absent;
    Expected(char prefix, int nr)
    {
        const int lineFeeds = nr % 4;
        call = prefix + QByteArray::number(nr);
        notes = nr % 3 == 0 ? QByteArray(lineFeeds, '\n') : "note " + call;
        lines = call + "\n\n" + QByteArray::number(nr * 7);
        absent = QByteArray(lineFeeds, '\n');
    }
};

void fill(LinesTable& t, char prefix, int count)
{
    for (int nr = 0; nr < count; ++nr) {
        const Expected e(prefix, nr);
        t.table.Insert();
        t.table.SetAbsentLineFeeds(nr % 4);
        t.field("CALL").SetAsString(e.call);
        if (nr % 3 != 0)
            t.field("NOTES").SetAsString(e.notes);
        t.field("LINES").SetAsString(e.lines);
        t.field("NR").SetAsInteger(nr);
        t.table.Post();
    }
}

// Whether the current record holds what `e` says, with a message naming the difference.
QByteArray differenceTo(LinesTable& t, const Expected& e)
{
    const std::pair<const char*, QByteArray> wanted[] = {
        {"CALL", e.call}, {"NOTES", e.notes}, {"LINES", e.lines}, {"ABSENT", e.absent}};
    for (const auto& [name, value] : wanted) {
        const QByteArray read = t.field(name).AsString();
        if (read != value)
            return e.call + " " + name + ": read \"" + read.left(40) + "\", wanted \"" +
                   value.left(40) + "\"";
    }
    return {};
}

// Every record of the table against the records of the two tables in order.
void checkJoined(LinesTable& t, const QList<Expected>& records, const char* when)
{
    QCOMPARE(t.table.RecordCount(), records.size());
    for (int rec = 0; rec < records.size(); ++rec) {
        QVERIFY(t.table.GotoRec(rec));
        const QByteArray difference = differenceTo(t, records[rec]);
        QVERIFY2(difference.isEmpty(), (QByteArray(when) + ": " + difference).constData());
    }
}

} // namespace

class TestZkTableAppend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several thousand records fill more than one page of value entries in each table.
    void appendRecordsOf_data()
    {
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<int>("secondCount");
        QTest::newRow("into an empty table") << 0 << 5;
        QTest::newRow("from an empty table") << 5 << 0;
        QTest::newRow("a few behind a few") << 4 << 6;
        QTest::newRow("value entries over several pages") << 3000 << 5000;
    }

    void appendRecordsOf()
    {
        QFETCH(int, firstCount);
        QFETCH(int, secondCount);
        LinesTable first, second;
        fill(first, 'A', firstCount);
        fill(second, 'B', secondCount);
        QList<const void*> identities;
        for (int rec = 0; rec < secondCount; ++rec)
            identities << second.table.RecordIdentity(rec);
        // A record the second table is inserting does not come along.
        second.table.Insert();
        second.field("NOTES").SetAsString("pending");

        QVERIFY(first.table.AppendRecordsOf(second.table));
        QList<Expected> records;
        for (int nr = 0; nr < firstCount; ++nr)
            records << Expected('A', nr);
        for (int nr = 0; nr < secondCount; ++nr)
            records << Expected('B', nr);
        checkJoined(first, records, "joined");
        QCOMPARE(first.table.Sorted(), false);
        QCOMPARE(second.table.RecordCount(), 0);
        for (int rec = 0; rec < secondCount; ++rec)
            QCOMPARE(first.table.RecordIdentity(firstCount + rec), identities[rec]);

        // Edits, deletes and new records after the join touch only their own record's values.
        const int last = int(records.size()) - 1;
        QVERIFY(first.table.GotoRec(last));
        first.table.Edit();
        first.table.AppendLine(first.field("LINES"), "appended");
        first.field("NOTES").SetAsString("edited after the join");
        first.table.Post();
        records[last].lines += "\nappended";
        records[last].notes = "edited after the join";
        QVERIFY(first.table.GotoRec(0));
        first.table.Delete();
        records.removeFirst();
        fill(first, 'C', 3);
        for (int nr = 0; nr < 3; ++nr)
            records << Expected('C', nr);
        checkJoined(first, records, "edited");

        // The second table is empty and usable.
        fill(second, 'D', 2);
        QCOMPARE(second.field("LINES").AsString(), Expected('D', 1).lines);

        first.table.Sort(QStringLiteral("NOTES;CALL"), false);
        std::sort(records.begin(), records.end(), [](const Expected& a, const Expected& b) {
            return std::pair(a.notes, a.call) < std::pair(b.notes, b.call);
        });
        checkJoined(first, records, "sorted");
    }

    // Values released after the join make the store compact itself; moved values move along.
    void movedValuesSurviveCompaction()
    {
        LinesTable first, second;
        fill(first, 'A', 3);
        fill(second, 'B', 3);
        QVERIFY(first.table.AppendRecordsOf(second.table));
        const QByteArray big(std::size_t(3) << 20, 'x');
        QVERIFY(first.table.GotoRec(5));
        for (int i = 0; i < 30; ++i) { // 90 MB released: more garbage than live data
            first.table.Edit();
            first.field("LINES").SetAsString(big + QByteArray::number(i));
            first.table.Post();
        }
        fill(first, 'C', 1);
        QList<Expected> records;
        for (char prefix : {'A', 'B'})
            for (int nr = 0; nr < 3; ++nr)
                records << Expected(prefix, nr);
        records[5].lines = big + "29";
        records << Expected('C', 0);
        checkJoined(first, records, "compacted");
    }

    void refusedJoinsChangeNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("other fields") << QStringLiteral("fields");
        QTest::newRow("inactive table") << QStringLiteral("inactive");
        QTest::newRow("the table itself") << QStringLiteral("itself");
    }

    void refusedJoinsChangeNothing()
    {
        QFETCH(QString, refusal);
        LinesTable first;
        fill(first, 'A', 2);
        TZkTable other;
        other.Fields().AddField(QStringLiteral("CALL"), TZkFieldType::vftString, 20);
        other.Fields().AddField(QStringLiteral("NOTES"), TZkFieldType::vftString, 4000);
        if (refusal == QLatin1String("fields"))
            other.SetActive(true);
        TZkTable& source = refusal == QLatin1String("itself") ? first.table : other;
        QVERIFY(!first.table.AppendRecordsOf(source));
        checkJoined(first, {Expected('A', 0), Expected('A', 1)}, "refused");
    }
};

QTEST_GUILESS_MAIN(TestZkTableAppend)
#include "tst_zktableappend.moc"
