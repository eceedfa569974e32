// Fuzz target: the record table driven by a stream of operations, checking that a record reads
// the same while it is inserted or edited (every slot at hand) as once stored (filled slots only),
// and that records moved over from a second table read as they did there.
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

struct Input
{
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() { return size ? (--size, *data++) : 0; }
    QByteArray text()
    {
        const std::size_t length = std::min<std::size_t>(byte() % 48, size);
        QByteArray made(reinterpret_cast<const char*>(data), qsizetype(length));
        data += length;
        size -= length;
        return made;
    }
};

constexpr vq::TZkFieldType kKinds[] = {
    vq::TZkFieldType::vftInteger, vq::TZkFieldType::vftString,   vq::TZkFieldType::vftBlob,
    vq::TZkFieldType::vftString,  vq::TZkFieldType::vftDateTime, vq::TZkFieldType::vftMemo,
    vq::TZkFieldType::vftString,  vq::TZkFieldType::vftBoolean,  vq::TZkFieldType::vftBlob};
constexpr std::uint16_t kSizes[] = {0, 5000, 5000, 40, 0, 5000, 70, 0, 5000};
constexpr int kFieldCount = 9;

// Every field's text of the current record.
QByteArrayList readAll(vq::TZkTable& table)
{
    QByteArrayList texts;
    for (int i = 0; i < kFieldCount; ++i)
        texts << table.AsString(*table.FieldByNumber(i));
    return texts;
}

// Every stored record of `table` read whole, wherever the cursor stands.
QList<QByteArrayList> readRecords(const vq::TZkTable& table)
{
    QList<QByteArrayList> records;
    for (int rec = 0; rec < table.RecordCount(); ++rec) {
        QByteArrayList texts;
        QByteArrayView atOnce[kFieldCount];
        table.TextViewsAt(rec, atOnce);
        for (int i = 0; i < kFieldCount; ++i) {
            const vq::TZkField& field = *table.FieldByNumber(i);
            const QByteArrayView text = table.TextViewAt(rec, field);
            if (atOnce[i] != text)
                std::abort(); // the fields read at once read otherwise than one by one
            texts << text.toByteArray() << QByteArray::number(table.NumberAt(rec, field));
        }
        records << texts;
    }
    return records;
}

void addFields(vq::TZkTable& table)
{
    for (int i = 0; i < kFieldCount; ++i)
        table.Fields().AddField(QStringLiteral("F%1").arg(i), kKinds[i], kSizes[i]);
    table.SetActive(true);
}

// Posts a record into `other` and moves every record of `other` behind those of `table`.
void join(vq::TZkTable& table, vq::TZkTable& other, vq::TZkField& field, Input& in)
{
    other.Insert();
    other.SetAbsentLineFeeds(in.byte() % 4);
    other.FieldByNumber(field.FieldNo())->SetAsString(in.text());
    other.Post();
    const QList<QByteArrayList> before = readRecords(table) + readRecords(other);
    const QByteArrayList current = readAll(table); // the record being inserted, if any
    if (!table.AppendRecordsOf(other) || other.RecordCount() != 0 || readRecords(table) != before ||
        (table.State() == vq::TZkState::vtsInsert && readAll(table) != current))
        std::abort(); // records were lost or read otherwise after the move
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentSink sink;
    vq::setMessageSink(&sink);
    vq::TZkTable table;
    vq::TZkTable other;
    addFields(table);
    addFields(other);
    Input in{data, size};
    while (in.size) {
        const std::uint8_t op = in.byte();
        vq::TZkField& field = *table.FieldByNumber(in.byte() % kFieldCount);
        try {
            switch (op % 13) {
            case 0:
                table.Insert();
                break;
            case 1:
                table.Edit();
                break;
            case 2: {
                const QByteArrayList before = readAll(table);
                // A table emptied while inserting keeps its state but has no record to post; F0,
                // an integer, reads as a number on any record.
                const bool inserting =
                    table.State() == vq::TZkState::vtsInsert && !before.front().isEmpty();
                table.Post();
                if (inserting && readAll(table) != before)
                    std::abort(); // the stored record reads otherwise than it was written
                break;
            }
            case 3:
                table.Cancel();
                break;
            case 4:
                field.SetAsString(in.text());
                break;
            case 5:
                table.AppendLine(field, in.text());
                break;
            case 6:
                table.SetAbsentLineFeeds(int(in.byte()) - 8);
                break;
            case 7:
                table.Delete();
                break;
            case 8:
                table.GotoRec(in.byte() % 8);
                (void)readAll(table);
                break;
            case 9:
                table.Sort(field.FieldName() + QStringLiteral(";F1"), op & 0x10);
                break;
            case 10:
                table.Find(field.FieldName(), {in.text()}, op & 0x10);
                break;
            case 11:
                if (op & 0x10)
                    table.EmptyTable();
                else
                    table.SetAsNumber(field, double(in.byte()) - 100);
                break;
            case 12:
                join(table, other, field, in);
                break;
            }
        } catch (const std::exception&) {
            // Numbers that are not numbers, keys over blob fields: refused as the table says.
        }
    }
    return 0;
}
