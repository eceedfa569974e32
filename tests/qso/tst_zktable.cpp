// The in-memory record table: layout, cursor, editing, sorting and key search.
#include "qso/ZkTable.h"

#include "support/RecordingMessageSink.h"

#include <QTest>

using namespace vq;
using vq::test::RecordingMessageSink;

// Lets TZkFieldType be used as a QTest data column type.
Q_DECLARE_METATYPE(vq::TZkFieldType)

namespace {

// A table with CALL (small string), NAME (string), NR (integer), FLAG (boolean), TIME (double).
struct SmallTable
{
    // Fields are added before SetActive(true), because adding a field to an active table is
    // refused.
    TZkTable table;
    SmallTable()
    {
        // A size of 20 is within the inline limit, so CALL is stored as a small string; NAME, at
        // 100, is stored as a reference.
        table.Fields().AddField(QStringLiteral("CALL"), TZkFieldType::vftString, 20);
        table.Fields().AddField(QStringLiteral("NAME"), TZkFieldType::vftString, 100);
        table.Fields().AddField(QStringLiteral("NR"), TZkFieldType::vftInteger, 0);
        table.Fields().AddField(QStringLiteral("FLAG"), TZkFieldType::vftBoolean, 0);
        table.Fields().AddField(QStringLiteral("TIME"), TZkFieldType::vftDateTime, 0);
        table.SetActive(true);
    }
    TZkField& field(const char* name) { return *table.FieldByName(QLatin1String(name)); }
    // Adds one record through Insert and Post, setting all five fields. Passing vsoInsertInOrder
    // as options places it by the current sort keys instead of at the end.
    void add(const QByteArray& call, int nr, const QByteArray& name = {}, bool flag = false,
             double time = 0, TZkSortOptions options = 0)
    {
        table.Insert();
        field("CALL").SetAsString(call);
        field("NR").SetAsInteger(nr);
        field("NAME").SetAsString(name);
        field("FLAG").SetAsBoolean(flag);
        field("TIME").SetAsFloat(time);
        table.Post(options);
    }
    // The NR values of all records in table order.
    QList<int> numbers()
    {
        // Walks from First until Eof, so the cursor is left past the last record.
        QList<int> result;
        for (table.First(); !table.Eof(); table.Next())
            result << field("NR").AsInteger();
        return result;
    }
};

} // namespace

class TestZkTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Strings up to 35 are kept inline as small strings in size + 1 bytes (20 takes 21); from 36
    // up they are stored as a 4-byte reference. Blobs take 8 bytes whatever their size, small ints
    // and booleans 2, large ints and date times 8, and an unknown type its size + 1.
    void slotLayout_data()
    {
        QTest::addColumn<TZkFieldType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<TZkFieldType>("storedAs");
        QTest::addColumn<int>("slot");
        QTest::newRow("short string becomes inline")
            << TZkFieldType::vftString << 20 << TZkFieldType::vftSmallStr << 21;
        QTest::newRow("string of 35 is still inline")
            << TZkFieldType::vftString << 35 << TZkFieldType::vftSmallStr << 36;
        QTest::newRow("string of 36 is a reference")
            << TZkFieldType::vftString << 36 << TZkFieldType::vftString << 4;
        QTest::newRow("blob") << TZkFieldType::vftBlob << 5000 << TZkFieldType::vftBlob << 8;
        QTest::newRow("small int")
            << TZkFieldType::vftSmallInt << 0 << TZkFieldType::vftSmallInt << 2;
        QTest::newRow("boolean") << TZkFieldType::vftBoolean << 0 << TZkFieldType::vftBoolean << 2;
        QTest::newRow("large int")
            << TZkFieldType::vftLargeInt << 0 << TZkFieldType::vftLargeInt << 8;
        QTest::newRow("date time")
            << TZkFieldType::vftDateTime << 0 << TZkFieldType::vftDateTime << 8;
        QTest::newRow("unknown keeps size + 1")
            << TZkFieldType::vftUnknown << 7 << TZkFieldType::vftUnknown << 8;
    }
    // A 4-byte integer field is added first, so the tested field must start at offset 4 as field
    // number 1. The record size is 4 + slot, for example 4 + 21 = 25 for a string of 20.
    void slotLayout()
    {
        QFETCH(TZkFieldType, type);
        QFETCH(int, size);
        QFETCH(TZkFieldType, storedAs);
        QFETCH(int, slot);
        TZkTable table;
        table.Fields().AddField(QStringLiteral("FIRST"), TZkFieldType::vftInteger, 0);
        const TZkField* field =
            table.Fields().AddField(QStringLiteral("F"), type, std::uint16_t(size));
        QCOMPARE(field->DataType(), storedAs);
        QCOMPARE(field->DataSize(), slot);
        QCOMPARE(field->Offset(), 4);
        QCOMPARE(field->FieldNo(), 1);
        QCOMPARE(table.RecSize(), 4 + slot);
    }

    void addFieldOnActiveTableIsRefused()
    {
        RecordingMessageSink sink;
        SmallTable t;
        // The refusal returns null, posts one message and leaves the field count at 5.
        QVERIFY(!t.table.Fields().AddField(QStringLiteral("X"), TZkFieldType::vftInteger, 0));
        QCOMPARE(sink.texts(), QStringList{"Can not add field when ZkTable is active!"});
        QCOMPARE(t.table.Fields().Count(), 5);
    }

    // Text fields are cut to their declared size, inline (CALL, 20) or referenced (T, 50); a blob
    // keeps all 6000 bytes although declared 5000.
    void textsAreCutToSizeButBlobsAreNot()
    {
        TZkTable table;
        TZkField* call =
            table.Fields().AddField(QStringLiteral("CALL"), TZkFieldType::vftString, 20);
        TZkField* blob = table.Fields().AddField(QStringLiteral("B"), TZkFieldType::vftBlob, 5000);
        TZkField* text = table.Fields().AddField(QStringLiteral("T"), TZkFieldType::vftString, 50);
        table.SetActive(true);
        table.Insert();
        call->SetAsString(QByteArray(30, 'A'));
        blob->SetAsString(QByteArray(6000, 'b'));
        text->SetAsString(QByteArray(60, 't'));
        table.Post();
        QCOMPARE(call->AsString(), QByteArray(20, 'A'));
        QCOMPARE(blob->AsString(), QByteArray(6000, 'b'));
        QCOMPARE(text->AsString(), QByteArray(50, 't'));
        // Replacing a value releases the old one; an empty text leaves the field empty.
        table.Edit();
        text->SetAsString({});
        table.Post();
        QVERIFY(text->AsString().isEmpty());
    }

    // Fields given no value read as the record's line feeds, the same while the record is being
    // inserted, once stored, and after an edit gives one of them a value (the stored record then
    // grows); a value written afterwards, even an empty one, stays what it is.
    void absentLineFeeds_data()
    {
        // Counts from 0 to 4096 are accepted. 4097 and -1 are refused, and fields then read as
        // empty (expected 0).
        QTest::addColumn<int>("lineFeeds");
        QTest::addColumn<int>("expected"); // line feeds an unwritten field reads
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("fourteen") << 14 << 14;
        QTest::newRow("beyond the short text's size") << 45 << 45;
        QTest::newRow("the longest run") << 4096 << 4096;
        QTest::newRow("too many: refused") << 4097 << 0;
        QTest::newRow("negative: refused") << -1 << 0;
    }

    void absentLineFeeds()
    {
        QFETCH(int, lineFeeds);
        QFETCH(int, expected);
        // NR, SHORT (inline, 40), LONG (a reference) and B (a blob) are never written. EMPTY is
        // written empty and VALUE is written "v\nw", so both must keep those values and not read
        // as line feeds.
        TZkTable table;
        TZkFields& fields = table.Fields();
        TZkField* nr = fields.AddField(QStringLiteral("NR"), TZkFieldType::vftInteger, 0);
        TZkField* shortText = fields.AddField(QStringLiteral("SHORT"), TZkFieldType::vftString, 40);
        TZkField* longText = fields.AddField(QStringLiteral("LONG"), TZkFieldType::vftString, 5000);
        TZkField* blob = fields.AddField(QStringLiteral("B"), TZkFieldType::vftBlob, 5000);
        TZkField* empty = fields.AddField(QStringLiteral("EMPTY"), TZkFieldType::vftString, 5000);
        TZkField* value = fields.AddField(QStringLiteral("VALUE"), TZkFieldType::vftBlob, 5000);
        table.SetActive(true);
        const QByteArray feeds(expected, '\n');
        const auto check = [&](const char* when) {
            const QByteArray texts[] = {shortText->AsString(), longText->AsString(),
                                        blob->AsString(), empty->AsString(), value->AsString()};
            // The inline SHORT reads the line feeds cut to its size, so 45 line feeds read as 40.
            const QByteArray wanted[] = {feeds.left(40), feeds, feeds, {}, "v\nw"};
            for (int i = 0; i < 5; ++i)
                QVERIFY2(texts[i] == wanted[i], when);
            QCOMPARE(nr->AsInteger(), 7);
        };
        // All fields of a stored record at once read as each of them alone.
        const auto checkAllAtOnce = [&](int record) {
            // TextViewsAt fills one view per field in field order: index 1 is SHORT and index 5 is
            // VALUE.
            QByteArrayView views[6];
            table.TextViewsAt(record, views);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(views[i], table.TextViewAt(record, *fields.Fields(i)));
            QCOMPARE(views[1], QByteArrayView(feeds.left(40)));
            QCOMPARE(views[5], QByteArrayView("v\nw"));
        };
        // Two records are stored, so edits to record 0, which change its stored size, can be
        // checked against record 1 stored after it.
        for (int rec = 0; rec < 2; ++rec) {
            table.Insert();
            // The count is set after Insert, for each new record.
            table.SetAbsentLineFeeds(lineFeeds);
            nr->SetAsInteger(7);
            empty->SetAsString({});
            value->SetAsString("v\nw");
            if (rec == 0)
                check("being inserted");
            table.Post();
        }
        QVERIFY(table.GotoRec(0));
        check("stored");
        checkAllAtOnce(0);
        table.Edit();
        // Giving LONG a value makes the stored record grow; setting the line feeds again below
        // makes it shrink.
        longText->SetAsString("now set");
        table.Post();
        QCOMPARE(longText->AsString(), QByteArray("now set"));
        table.Edit();
        longText->SetAsString(feeds); // back to the line feeds: the record shrinks in place
        table.Post();
        QVERIFY(table.GotoRec(1));
        check("the next record after an edit of the first");
        QVERIFY(table.GotoRec(0));
        check("edited");
        checkAllAtOnce(0);
        checkAllAtOnce(1);
        // Key search and sorting read them as values.
        QVERIFY(table.Find(QStringLiteral("SHORT"), {feeds.left(40)}, true));
        table.Sort(QStringLiteral("EMPTY;SHORT;NR"), false);
        QCOMPARE(table.RecordCount(), 2);
    }

    // Lines are appended to two records in turn, so one record's stored text lies next to the
    // other's; each must end as its lines joined with LF (a string cut to its size).
    void appendLineJoinsLines_data()
    {
        QTest::addColumn<TZkFieldType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArrayList>("lines");
        // Includes empty lines between values, so appending an empty line must still add its LF.
        const QByteArrayList many = {"14.074", "7.030",  "",     "21.0", "3.5", "28.1", "",
                                     "50.313", "10.136", "18.1", "24.9", "1.8", "144.3"};
        const QByteArrayList cases[] = {
            {"", "", ""},
            {"first", "", "", ""},
            {"", "", "third", ""},
            {"a", "bb", "ccc"},
            many,
            {QByteArray(15, 'x'), "", "yy", QByteArray(40, 'z'), "w"},
        };
        const char* names[] = {"empty lines only",
                               "value then empty lines",
                               "empty lines then value",
                               "short values",
                               "many lines",
                               "long values"};
        // Each case runs twice: as an inline string cut to 20 and as a blob of 5000, which is
        // never cut.
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("string: %s", names[i]) << TZkFieldType::vftString << 20 << cases[i];
            QTest::addRow("blob: %s", names[i]) << TZkFieldType::vftBlob << 5000 << cases[i];
        }
    }

    void appendLineJoinsLines()
    {
        QFETCH(TZkFieldType, type);
        QFETCH(int, size);
        QFETCH(QByteArrayList, lines);
        // The second record's non-empty lines differ from the first's.
        const auto line = [&lines](qsizetype i, int rec) {
            return lines[i].isEmpty() || rec == 0 ? lines[i] : lines[i] + "+";
        };
        TZkTable table;
        TZkField* field = table.Fields().AddField(QStringLiteral("F"), type, std::uint16_t(size));
        table.SetActive(true);
        for (int rec = 0; rec < 2; ++rec) {
            table.Insert();
            // The first line is set with SetAsString; every later line goes through AppendLine.
            field->SetAsString(line(0, rec));
            table.Post();
        }
        // For each line, record 0 and then record 1 are edited, so each append to one record
        // follows an append to the other.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            for (int rec = 0; rec < 2; ++rec) {
                QVERIFY(table.GotoRec(rec));
                table.Edit();
                table.AppendLine(*field, line(i, rec));
                table.Post();
            }
        }
        for (int rec = 0; rec < 2; ++rec) {
            QByteArray expected = line(0, rec);
            for (qsizetype i = 1; i < lines.size(); ++i)
                expected += '\n' + line(i, rec);
            // For the string of 20 with the "many lines" case, record 0 reads
            // "14.074\n7.030\n\n21.0\n3" and record 1 reads "14.074+\n7.030+\n\n21.0".
            if (type == TZkFieldType::vftString)
                expected.truncate(size);
            QVERIFY(table.GotoRec(rec));
            QCOMPARE(field->AsString(), expected);
            // TextView of the current record must give the same bytes as AsString.
            QCOMPARE(table.TextView(*field), QByteArrayView(expected));
        }
    }

    void valuesAsText_data()
    {
        QTest::addColumn<TZkFieldType>("type");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("read");
        // Booleans read back as True or False, whatever text was written.
        QTest::newRow("boolean from True")
            << TZkFieldType::vftBoolean << QByteArray("True") << QByteArray("True");
        QTest::newRow("boolean from 0")
            << TZkFieldType::vftBoolean << QByteArray("0") << QByteArray("False");
        QTest::newRow("small int keeps sign")
            << TZkFieldType::vftSmallInt << QByteArray("-123") << QByteArray("-123");
        // The value needs more than 32 bits.
        QTest::newRow("large int") << TZkFieldType::vftLargeInt << QByteArray("9000000000000")
                                   << QByteArray("9000000000000");
        // Date times are written and read as a plain number, kept as written.
        QTest::newRow("date time in general form")
            << TZkFieldType::vftDateTime << QByteArray("40856.5") << QByteArray("40856.5");
    }
    void valuesAsText()
    {
        QFETCH(TZkFieldType, type);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, read);
        TZkTable table;
        TZkField* field = table.Fields().AddField(QStringLiteral("F"), type, 0);
        table.SetActive(true);
        table.Insert();
        field->SetAsString(written);
        table.Post();
        QCOMPARE(field->AsString(), read);
    }

    // Each situation must post exactly one message, with the given text and the caption "Error!".
    void refusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("read on inactive table") << "read"
                                                << "ZkTable: Can not work with not Active table";
        QTest::newRow("write on inactive table")
            << "write-inactive"
            << "Can not make this operation on not Active ZkTable!";
        QTest::newRow("write while browsing") << "write-browse"
                                              << "DataBase not in Edit or Insert mode!";
        QTest::newRow("Bof on inactive table") << "bof"
                                               << "Can not read Bof on close Table!";
        QTest::newRow("Eof on inactive table") << "eof"
                                               << "Can not read Eof on close Table!";
        QTest::newRow("Find on inactive table") << "find"
                                                << "ZkTable: Can not work with not Active table";
    }
    void refusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        SmallTable t;
        t.add("DL1ABC", 1);
        // Only write-browse keeps the table active; there the write fails because no Edit or
        // Insert was called.
        if (situation != QLatin1String("write-browse"))
            t.table.SetActive(false);
        RecordingMessageSink sink;
        if (situation == QLatin1String("read")) {
            // A read on an inactive table returns empty along with the message.
            QVERIFY(t.field("CALL").AsString().isEmpty());
        } else if (situation.startsWith(QLatin1String("write"))) {
            t.field("CALL").SetAsString("XX");
        } else if (situation == QLatin1String("bof")) {
            // Bof and Eof on an inactive table return true and post the message.
            QVERIFY(t.table.Bof());
        } else if (situation == QLatin1String("eof")) {
            QVERIFY(t.table.Eof());
        } else {
            QVERIFY(!t.table.Find(QStringLiteral("CALL"), {QByteArray("DL1ABC")}, true));
        }
        QCOMPARE(sink.texts(), QStringList{message});
        QCOMPARE(sink.messages.first().caption, QStringLiteral("Error!"));
        // Once active again, the record still holds DL1ABC, so no refused write changed it.
        t.table.SetActive(true);
        QCOMPARE(t.field("CALL").AsString(), QByteArray("DL1ABC"));
    }

    void notANumberThrowsAndStoresNothing()
    {
        SmallTable t;
        t.add("DL1ABC", 7);
        t.table.Edit();
        // The bad number throws before anything is stored; reading the text CALL as an integer
        // throws too.
        QVERIFY_THROWS_EXCEPTION(ZkConversionError, t.field("NR").SetAsString("12x"));
        QVERIFY_THROWS_EXCEPTION(ZkConversionError, t.field("CALL").AsInteger());
        t.table.Post();
        // After the throws, Post keeps the old NR value.
        QCOMPARE(t.field("NR").AsInteger(), 7);
    }

    void noCurrentRecordReadsEmptyAndRefusesWrites()
    {
        SmallTable t;
        // With no records, reads return empty. Edit leaves the state as browse (the enum value is
        // spelled vtsBrowise), and the write adds no record.
        QVERIFY(t.field("CALL").AsString().isEmpty());
        t.table.Edit();
        QCOMPARE(t.table.State(), TZkState::vtsBrowise);
        t.field("CALL").SetAsString("X");
        QCOMPARE(t.table.RecordCount(), 0);
    }

    void navigation_data()
    {
        // moves is a sequence of steps: F First, L Last, N and 1 MoveBy(1), P MoveBy(-1), 5
        // MoveBy(5), - MoveBy(-5). lastMoved is what the last MoveBy returned, or 0 after F or L.
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        QTest::addColumn<int>("lastMoved");
        QTest::newRow("First leaves Bof false") << "F" << 0 << false << false << 0;
        QTest::newRow("Prior from first sets Bof") << "FP" << 0 << true << false << 0;
        // Next from the last record moves none and sets Eof; a further MoveBy(1) also returns 0.
        QTest::newRow("Next from last sets Eof") << "LN" << 2 << false << true << 0;
        QTest::newRow("MoveBy 1 at Eof moves nothing") << "LN1" << 2 << false << true << 0;
        // From record 0 of three, MoveBy(5) moves only 2, stops on record 2 and sets Eof.
        QTest::newRow("MoveBy 5 from first stops at the end") << "F5" << 2 << false << true << 2;
        QTest::newRow("MoveBy -5 from last stops at the start") << "L-" << 0 << true << false << -2;
        // Prior at the first record sets Bof and moves none; Next then moves one to record 1 and
        // clears Bof.
        QTest::newRow("Next after Prior at Bof") << "FPN" << 1 << false << false << 1;
    }
    void navigation()
    {
        QFETCH(QString, moves);
        QFETCH(int, current);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        QFETCH(int, lastMoved);
        SmallTable t;
        for (int i = 0; i < 3; ++i)
            t.add("C", i);
        int moved = 0;
        for (QChar m : moves) {
            switch (m.toLatin1()) {
            case 'F':
                t.table.First();
                moved = 0;
                break;
            case 'L':
                t.table.Last();
                moved = 0;
                break;
            case 'N':
                moved = t.table.MoveBy(1);
                break;
            case 'P':
                moved = t.table.MoveBy(-1);
                break;
            case '1':
                moved = t.table.MoveBy(1);
                break;
            case '5':
                moved = t.table.MoveBy(5);
                break;
            case '-':
                moved = t.table.MoveBy(-5);
                break;
            }
        }
        QCOMPARE(t.table.CurrentRec(), current);
        QCOMPARE(t.table.Bof(), bof);
        QCOMPARE(t.table.Eof(), eof);
        QCOMPARE(moved, lastMoved);
    }

    void gotoRecOutsideChangesNothing()
    {
        SmallTable t;
        t.add("A", 0);
        t.add("B", 1);
        QVERIFY(t.table.GotoRec(1));
        QVERIFY(!t.table.GotoRec(2));
        QVERIFY(!t.table.GotoRec(-1));
        // Failed GotoRec calls leave the cursor on record 1. RecNo counts from one, so it reads 2.
        QCOMPARE(t.table.RecNo(), 2);
    }

    void deleteAndEmpty()
    {
        SmallTable t;
        for (int i = 0; i < 3; ++i)
            t.add("C", i, "name");
        t.table.Last();
        // Deleting the last record moves the cursor to the new last record, index 1.
        t.table.Delete();
        QCOMPARE(t.table.CurrentRec(), 1);
        QCOMPARE(t.numbers(), (QList<int>{0, 1}));
        t.table.EmptyTable();
        QCOMPARE(t.table.RecordCount(), 0);
        // An emptied table has no current record (-1); the next add must still work and store its
        // text.
        QCOMPARE(t.table.CurrentRec(), -1);
        t.add("D", 9, "again");
        QCOMPARE(t.field("NAME").AsString(), QByteArray("again"));
    }

    void cancelDropsPendingRecord()
    {
        SmallTable t;
        t.add("A", 1);
        t.table.Insert();
        t.field("CALL").SetAsString("B");
        t.field("NR").SetAsInteger(7);
        t.table.Cancel();
        QCOMPARE(t.table.RecordCount(), 1);
        QCOMPARE(t.table.State(), TZkState::vtsBrowise);
        // The next record starts empty, also where it takes the dropped record's place.
        t.table.Insert();
        QCOMPARE(t.field("CALL").AsString(), QByteArray());
        QCOMPARE(t.field("NR").AsInteger(), 0);
    }

    void sortOrder_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<TZkSortOptions>("options");
        QTest::addColumn<QList<int>>("expected");
        // Records: 0 "B"/"x", 1 ""/"a", 2 "BA"/"", 3 "A"/"y" flag, 4 "b"/"z" flag.
        QTest::newRow("empty text first, prefix before longer text")
            << "CALL" << TZkSortOptions(0) << QList<int>{1, 3, 0, 2, 4};
        QTest::newRow("descending") << "CALL" << vsoDescendSort << QList<int>{4, 2, 0, 3, 1};
        // Record 2 was given an empty NAME, which is stored as no reference and sorts before "a".
        QTest::newRow("null reference sorts before text")
            << "NAME" << TZkSortOptions(0) << QList<int>{2, 1, 0, 3, 4};
        QTest::newRow("true sorts before false, stable within")
            << "FLAG" << TZkSortOptions(0) << QList<int>{3, 4, 0, 1, 2};
        // Within true, A before b gives 3, 4; within false, "" before B before BA gives 1, 0, 2.
        QTest::newRow("second key decides ties")
            << "FLAG;CALL" << TZkSortOptions(0) << QList<int>{3, 4, 1, 0, 2};
        // "B" and "b" compare equal and keep insertion order (0 before 4), and "BA" follows them.
        QTest::newRow("case-insensitive")
            << "CALL" << vsoCaseInsensitive << QList<int>{1, 3, 0, 4, 2};
    }
    void sortOrder()
    {
        QFETCH(QString, fields);
        QFETCH(TZkSortOptions, options);
        QFETCH(QList<int>, expected);
        SmallTable t;
        t.add("B", 0, "x");
        t.add("", 1, "a");
        t.add("BA", 2, "");
        t.add("A", 3, "y", true);
        t.add("b", 4, "z", true);
        // Setting the sort fields and options re-sorts the stored records, so Sorted() is true and
        // the walk shows the new order.
        t.table.SetSortFields(fields);
        t.table.SetSortOptions(options);
        QVERIFY(t.table.Sorted());
        QCOMPARE(t.numbers(), expected);
    }

    void sortWithUnusableNames()
    {
        SmallTable t;
        t.add("B", 0);
        t.add("A", 1);
        t.table.Sort(QStringLiteral("CALL"), false);
        // An unknown field name leaves the previous CALL sort in place.
        t.table.Sort(QStringLiteral("NOSUCH"), false);
        QVERIFY(t.table.Sorted());
        QCOMPARE(t.table.SortFields(), QStringLiteral("CALL"));
        // An empty name clears the sort but does not move the records, which stay in CALL order:
        // 1, 0.
        t.table.Sort(QString(), false);
        QVERIFY(!t.table.Sorted());
        QCOMPARE(t.numbers(), (QList<int>{1, 0}));
    }

    // Keys are CALL then TIME. Record 2 (K1A, 10) goes before the equal record 0, and record 3
    // (K1A, 5) before both. DL1 comes first and ZZ last: 1, 3, 2, 0, 4.
    void orderedInsertionGoesBeforeEqualKeys()
    {
        SmallTable t;
        t.table.Sort(QStringLiteral("CALL;TIME"), false);
        t.add("K1A", 0, {}, false, 10, vsoInsertInOrder);
        t.add("DL1", 1, {}, false, 20, vsoInsertInOrder);
        t.add("K1A", 2, {}, false, 10, vsoInsertInOrder);
        t.add("K1A", 3, {}, false, 5, vsoInsertInOrder);
        QCOMPARE(t.field("NR").AsInteger(), 3); // the inserted record is current
        t.add("ZZ", 4, {}, false, 1, vsoInsertInOrder);
        QVERIFY(t.table.Sorted());
        QCOMPARE(t.numbers(), (QList<int>{1, 3, 2, 0, 4}));
        t.add("A", 5); // without the option the table stays in file order and is unsorted
        QVERIFY(!t.table.Sorted());
        QCOMPARE(t.numbers().last(), 5);
    }

    // Sorted by CALL;NR, the order is DL1 0, K1A 1, K1A 2, K1A 4, W1 3.
    void find_data()
    {
        QTest::addColumn<QString>("sortFields");
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("found");
        // Records in insertion order: DL1 K1A K1A W1 K1A (numbers 0..4).
        QTest::newRow("bisection finds the lowest of equal calls")
            << "CALL;NR" << QByteArray("K1A") << 1;
        QTest::newRow("bisection misses an absent call") << "CALL;NR" << QByteArray("K1B") << -1;
        QTest::newRow("scan on a table sorted by another key") << "NR" << QByteArray("K1A") << 1;
        QTest::newRow("scan on an unsorted table") << "" << QByteArray("W1") << 3;
        // The key is cut to 20 bytes, which leaves DL1 followed by 17 spaces, so it does not equal
        // DL1.
        QTest::newRow("key text is cut to the field size")
            << "CALL;NR" << QByteArray("DL1").append(QByteArray(20, ' ')) << -1;
    }
    void find()
    {
        QFETCH(QString, sortFields);
        QFETCH(QByteArray, call);
        QFETCH(int, found);
        SmallTable t;
        const QByteArray calls[] = {"DL1", "K1A", "K1A", "W1", "K1A"};
        for (int i = 0; i < 5; ++i)
            t.add(calls[i], i);
        t.table.Sort(sortFields, false);
        // The cursor is put on the last record first, so a search from the start must not depend
        // on where the cursor is.
        t.table.Last();
        QCOMPARE(t.table.Find(QStringLiteral("CALL"), {call}, true), found >= 0);
        if (found >= 0)
            QCOMPARE(t.field("NR").AsInteger(), found);
    }

    void findFromCurrentExaminesCurrentAgain()
    {
        SmallTable t;
        // Records are DL1, K1A, DL1, K1A with NR 0 to 3.
        for (int i = 0; i < 4; ++i)
            t.add(i % 2 ? "K1A" : "DL1", i);
        QVERIFY(t.table.Find(QStringLiteral("CALL"), {QByteArray("K1A")}, true));
        QCOMPARE(t.field("NR").AsInteger(), 1);
        // A search that is not from the start begins at the current record and checks it again, so
        // it stays on record 1.
        QVERIFY(t.table.Find(QStringLiteral("CALL"), {QByteArray("K1A")}, false));
        QCOMPARE(t.field("NR").AsInteger(), 1);
        t.table.Next();
        QVERIFY(t.table.Find(QStringLiteral("CALL"), {QByteArray("K1A")}, false));
        QCOMPARE(t.field("NR").AsInteger(), 3);
    }

    void findTypedKeys()
    {
        SmallTable t;
        t.add("A", 10, {}, false);
        t.add("B", 20, {}, true);
        // An int32 key is compared as a number with the integer field.
        QVERIFY(t.table.Find(QStringLiteral("NR"), {std::int32_t(20)}, true));
        QCOMPARE(t.field("CALL").AsString(), QByteArray("B"));
        // The text "yes" matches the true flag of record 1.
        QVERIFY(t.table.Find(QStringLiteral("FLAG"), {QByteArray("yes")}, true));
        QCOMPARE(t.field("CALL").AsString(), QByteArray("B"));
        // Spaces around the names are ignored, and a single key is enough for a two-field list; it
        // is matched against NR.
        QVERIFY(t.table.Find(QStringLiteral(" NR ; CALL"), {QByteArray("10")}, true));
        QCOMPARE(t.field("CALL").AsString(), QByteArray("A"));
        // A number searched in a text field is compared as its text, never as raw bytes.
        QVERIFY(!t.table.Find(QStringLiteral("NAME"), {std::int32_t(7)}, true));
    }

    void findOnUnknownOrBlobField()
    {
        SmallTable t;
        TZkTable blobs;
        blobs.Fields().AddField(QStringLiteral("B"), TZkFieldType::vftBlob, 10);
        blobs.SetActive(true);
        // A field name not in the table throws rather than returning false.
        QVERIFY_THROWS_EXCEPTION(ZkDatabaseError,
                                 t.table.Find(QStringLiteral("NOSUCH"), {QByteArray("x")}, true));
        // A key search on a blob field throws.
        QVERIFY_THROWS_EXCEPTION(ZkDatabaseError,
                                 blobs.Find(QStringLiteral("B"), {QByteArray("x")}, true));
    }
};

QTEST_GUILESS_MAIN(TestZkTable)
#include "tst_zktable.moc"
