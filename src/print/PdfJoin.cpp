#include "PdfJoin.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace vq {
namespace {

// Where one object of a part lies: from its "N 0 obj" up to the next object or the table.
struct ObjectSpan
{
    int number = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// What joining needs to know of one part.
struct PartLayout
{
    QByteArrayView bytes;
    std::vector<ObjectSpan> objects; // in file order
    int size = 0;                    // object numbers lie below it
    int info = -1;
    int root = -1;
    int pages = -1;
    QList<int> kids; // the page objects, in page order
};

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool endsToken(QByteArrayView text, qsizetype at)
{
    return at >= text.size() || isSpace(text[at]) ||
           QByteArrayView("()<>[]{}/%").contains(text[at]);
}

void skipSpace(QByteArrayView text, qsizetype& at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
}

// The unsigned number at `at` (after white space); `at` moves past it.
std::optional<qint64> numberAt(QByteArrayView text, qsizetype& at)
{
    skipSpace(text, at);
    const qsizetype start = at;
    qint64 value = 0;
    while (at < text.size() && isDigit(text[at]) && at - start < 12)
        value = value * 10 + (text[at++] - '0');
    if (at == start)
        return std::nullopt;
    return value;
}

// The object number of the reference "N 0 R" that follows `key` in `text`; -1 when there is none.
int referenceAfter(QByteArrayView text, QByteArrayView key)
{
    qsizetype at = text.indexOf(key);
    if (at < 0)
        return -1;
    at += key.size();
    const std::optional<qint64> number = numberAt(text, at);
    const std::optional<qint64> generation = numberAt(text, at);
    skipSpace(text, at);
    if (!number || generation != 0 || at >= text.size() || text[at] != 'R' || *number > INT_MAX)
        return -1;
    return int(*number);
}

// Reads the cross-reference table at `at` into object spans; false when it is not one.
bool readXref(PartLayout& part, qsizetype at)
{
    const QByteArrayView text = part.bytes;
    if (!text.sliced(at).startsWith("xref"))
        return false;
    at += 4;
    std::vector<ObjectSpan> objects;
    for (;;) {
        qsizetype next = at;
        skipSpace(text, next);
        if (text.sliced(next).startsWith("trailer"))
            break;
        const std::optional<qint64> first = numberAt(text, at);
        const std::optional<qint64> count = numberAt(text, at);
        if (!first || !count || *first + *count > INT_MAX)
            return false;
        for (qint64 i = 0; i < *count; ++i) {
            const std::optional<qint64> offset = numberAt(text, at);
            const std::optional<qint64> generation = numberAt(text, at);
            skipSpace(text, at);
            if (!offset || !generation || at >= text.size())
                return false;
            const char kind = text[at++];
            if (kind == 'n')
                objects.push_back({int(*first + i), qsizetype(*offset), 0});
            else if (kind != 'f')
                return false;
        }
    }
    std::sort(objects.begin(), objects.end(),
              [](const ObjectSpan& a, const ObjectSpan& b) { return a.begin < b.begin; });
    const qsizetype tableStart = text.indexOf("xref", objects.empty() ? 0 : objects.back().begin);
    for (size_t i = 0; i < objects.size(); ++i) {
        ObjectSpan& object = objects[i];
        object.end = i + 1 < objects.size() ? objects[i + 1].begin : tableStart;
        qsizetype header = object.begin;
        if (object.end <= object.begin || object.end > text.size() ||
            numberAt(text, header) != object.number || !text.sliced(header).startsWith(" 0 obj"))
            return false;
    }
    part.objects = std::move(objects);
    return true;
}

const ObjectSpan* findObject(const PartLayout& part, int number)
{
    for (const ObjectSpan& object : part.objects) {
        if (object.number == number)
            return &object;
    }
    return nullptr;
}

QByteArrayView objectText(const PartLayout& part, int number)
{
    const ObjectSpan* object = findObject(part, number);
    return object ? part.bytes.sliced(object->begin, object->end - object->begin)
                  : QByteArrayView();
}

bool readPageTree(PartLayout& part)
{
    part.pages = referenceAfter(objectText(part, part.root), "/Pages");
    const QByteArrayView pages = objectText(part, part.pages);
    const qsizetype kids = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kids);
    const qsizetype close = pages.indexOf(']', open);
    if (kids < 0 || open < 0 || close < 0)
        return false;
    const QByteArrayView list = pages.sliced(open + 1, close - open - 1);
    for (qsizetype at = 0;;) {
        const std::optional<qint64> number = numberAt(list, at);
        if (!number)
            break;
        const std::optional<qint64> generation = numberAt(list, at);
        skipSpace(list, at);
        if (generation != 0 || at >= list.size() || list[at++] != 'R' || *number > INT_MAX)
            return false;
        part.kids << int(*number);
    }
    return true;
}

std::optional<PartLayout> readPart(QByteArrayView bytes)
{
    PartLayout part;
    part.bytes = bytes;
    const qsizetype startxref = bytes.lastIndexOf("startxref");
    if (!bytes.startsWith("%PDF-") || startxref < 0)
        return std::nullopt;
    qsizetype at = startxref + 9;
    const std::optional<qint64> table = numberAt(bytes, at);
    if (!table || *table >= startxref || !readXref(part, qsizetype(*table)))
        return std::nullopt;
    const QByteArrayView trailer = bytes.sliced(bytes.indexOf("trailer", *table));
    qsizetype sizeAt = trailer.indexOf("/Size");
    if (sizeAt < 0)
        return std::nullopt;
    sizeAt += 5;
    const std::optional<qint64> size = numberAt(trailer, sizeAt);
    part.info = referenceAfter(trailer, "/Info");
    part.root = referenceAfter(trailer, "/Root");
    if (!size || *size > INT_MAX || part.root < 0 || part.objects.empty() || !readPageTree(part))
        return std::nullopt;
    part.size = int(*size);
    return part;
}

// The five letters that tag a font subset, made from its descriptor's object number as
// QPdfWriter makes them.
QByteArray subsetTag(int number)
{
    QByteArray tag;
    for (int i = 0; i < 5; ++i) {
        tag += char('A' + number % 26);
        number /= 26;
    }
    return tag;
}

// `head` (object `number` up to its stream data) with every object number mapped; empty when
// a reference leads outside the part.
QByteArray renumbered(QByteArrayView head, int number, const QHash<int, int>& numbers)
{
    QByteArray out;
    out.reserve(head.size() + 16);
    qsizetype copied = 0;
    for (qsizetype at = 0; at < head.size();) {
        if (!isDigit(head[at]) ||
            (at > 0 && !isSpace(head[at - 1]) && head[at - 1] != '[' && head[at - 1] != '<')) {
            ++at;
            continue;
        }
        qsizetype end = at;
        const std::optional<qint64> found = numberAt(head, end);
        const QByteArrayView rest = head.sliced(end);
        const bool reference = rest.startsWith(" 0 R") && endsToken(head, end + 4);
        const bool header = rest.startsWith(" 0 obj");
        if (reference || header) {
            const int mapped = *found > INT_MAX ? -1 : numbers.value(int(*found), -1);
            if (mapped < 0)
                return {};
            out.append(head.sliced(copied, at - copied));
            out.append(QByteArray::number(mapped));
            copied = end;
        }
        at = end;
    }
    out.append(head.sliced(copied));
    const qsizetype tag = out.indexOf("/FontName /Q");
    if (tag >= 0 && out.size() > tag + 18 && out[tag + 17] == '+')
        out.replace(tag + 12, 5, subsetTag(numbers.value(number)));
    return out;
}

// The part of an object before its stream data (all of it when it has none).
qsizetype headLength(QByteArrayView object)
{
    const qsizetype stream = object.indexOf("stream");
    return stream < 0 ? object.size() : stream;
}

class Joiner
{
public:
    explicit Joiner(QIODevice& out)
        : mOut(out)
    {}

    bool join(const std::vector<PartLayout>& parts);

private:
    bool write(QByteArrayView bytes)
    {
        mWritten += bytes.size();
        return mOut.write(bytes.data(), bytes.size()) == bytes.size();
    }
    bool writeObject(int number, QByteArrayView bytes)
    {
        if (size_t(number) >= mOffsets.size())
            mOffsets.resize(size_t(number) + 1, -1);
        mOffsets[size_t(number)] = mWritten;
        return write(bytes);
    }
    bool writeFirstPart(const PartLayout& part);
    bool writeLaterPart(const PartLayout& part, int& next);
    bool writePageTree(const PartLayout& first);
    bool writeTable(const PartLayout& first);

    QIODevice& mOut;
    int mRootPages = -1;
    qint64 mWritten = 0;
    std::vector<qint64> mOffsets; // by object number; -1 for none
    QList<int> mKids;
};

bool Joiner::writeFirstPart(const PartLayout& part)
{
    if (!write(part.bytes.first(part.objects.front().begin)))
        return false;
    for (const ObjectSpan& object : part.objects) {
        if (object.number != part.pages &&
            !writeObject(object.number, part.bytes.sliced(object.begin, object.end - object.begin)))
            return false;
    }
    mKids = part.kids;
    return true;
}

bool Joiner::writeLaterPart(const PartLayout& part, int& next)
{
    QHash<int, int> numbers;
    for (const ObjectSpan& object : part.objects) {
        if (object.number != part.info && object.number != part.root && object.number != part.pages)
            numbers.insert(object.number, next++);
    }
    numbers.insert(part.pages, mRootPages);
    for (const ObjectSpan& object : part.objects) {
        if (!numbers.contains(object.number) || object.number == part.pages)
            continue;
        const QByteArrayView bytes = part.bytes.sliced(object.begin, object.end - object.begin);
        const qsizetype head = headLength(bytes);
        const QByteArray mapped = renumbered(bytes.first(head), object.number, numbers);
        if (mapped.isEmpty() || !writeObject(numbers[object.number], mapped) ||
            !write(bytes.sliced(head)))
            return false;
    }
    for (int kid : part.kids)
        mKids << numbers.value(kid);
    return true;
}

bool Joiner::writePageTree(const PartLayout& first)
{
    QByteArray kids;
    for (int kid : mKids)
        kids += QByteArray::number(kid) + " 0 R\n";
    QByteArray tree = objectText(first, first.pages).toByteArray();
    const qsizetype open = tree.indexOf('[', tree.indexOf("/Kids"));
    tree.replace(open + 1, tree.indexOf(']', open) - open - 1, "\n" + kids);
    qsizetype count = tree.indexOf("/Count");
    if (count < 0)
        return false;
    count += 6;
    qsizetype end = count;
    if (!numberAt(tree, end))
        return false;
    tree.replace(count, end - count, " " + QByteArray::number(mKids.size()));
    return writeObject(first.pages, tree);
}

bool Joiner::writeTable(const PartLayout& first)
{
    const qint64 table = mWritten;
    QByteArray text = "xref\n0 " + QByteArray::number(qsizetype(mOffsets.size())) + "\n";
    for (size_t number = 0; number < mOffsets.size(); ++number) {
        text += mOffsets[number] < 0
                    ? QByteArray("0000000000 65535 f \n")
                    : QByteArray::number(mOffsets[number]).rightJustified(10, '0') + " 00000 n \n";
    }
    text += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(mOffsets.size())) + "\n";
    if (first.info >= 0)
        text += "/Info " + QByteArray::number(first.info) + " 0 R\n";
    text += "/Root " + QByteArray::number(first.root) + " 0 R\n>>\nstartxref\n" +
            QByteArray::number(table) + "\n%%EOF\n";
    return write(text);
}

bool Joiner::join(const std::vector<PartLayout>& parts)
{
    const PartLayout& first = parts.front();
    mRootPages = first.pages;
    mOffsets.assign(size_t(first.size), -1);
    if (!writeFirstPart(first))
        return false;
    int next = first.size;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!writeLaterPart(parts[i], next))
            return false;
    }
    return writePageTree(first) && writeTable(first);
}

} // namespace

bool JoinPdfParts(const QList<QByteArrayView>& parts, QIODevice& out, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (parts.size() == 1) {
        if (out.write(parts.front().data(), parts.front().size()) != parts.front().size())
            return fail(out.errorString());
        return true;
    }
    std::vector<PartLayout> layouts;
    for (QByteArrayView bytes : parts) {
        std::optional<PartLayout> layout = readPart(bytes);
        if (!layout)
            return fail(QStringLiteral("a part of the PDF cannot be read back"));
        layouts.push_back(std::move(*layout));
    }
    if (layouts.empty())
        return fail(QStringLiteral("the PDF has no pages"));
    if (!Joiner(out).join(layouts))
        return fail(out.errorString().isEmpty()
                        ? QStringLiteral("the parts of the PDF cannot be joined")
                        : out.errorString());
    return true;
}

} // namespace vq
