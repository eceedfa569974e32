// Writing a card: its QSOs' values as lines of the per-QSO fields, and the card's own fields.
#include "qso/CardWriter.h"

#include "qso/PreparedQsos.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"

#include <bitset>

namespace vq {
namespace {

constexpr int kFirstLine = qsofield::QSO_DATE;
constexpr int kLineFields = qsofield::LastFurther - qsofield::QSO_DATE + 1;

} // namespace

QsoCardWriter::QsoCardWriter(TZkTable& table, int qsoCountOnQsl)
    : mTable(table)
    , mLines(std::size_t(kLineFields * qsoCountOnQsl))
{
    for (int i = 0; i < qsofield::Count; ++i)
        mFields.push_back(table.FieldByNumber(i));
}

void QsoCardWriter::writeCards(const PreparedQsos& qsos, const CardGrouping& grouping, int first,
                               int last)
{
    for (int card = first; card < last; ++card)
        writeCard(qsos, grouping, card);
}

void QsoCardWriter::writeCard(const PreparedQsos& qsos, const CardGrouping& grouping, int card)
{
    using namespace qsofield;
    const int lineCount = grouping.qsoCount[std::size_t(card)];
    const int first = grouping.firstQso[std::size_t(card)];
    const PreparedQso head = qsos.at(first);
    PreparedQso countrySource = head;
    QByteArrayView via;
    int line = 0;
    mFilledLines.clear();
    for (int q = first; q >= 0; q = grouping.nextQso[std::size_t(q)], ++line) {
        const PreparedQso qso = qsos.at(q);
        qso.forEachValue([&](int fieldNo, QByteArrayView text) {
            if (fieldNo >= kFirstLine && fieldNo < kFirstLine + kLineFields) {
                const std::size_t at = std::size_t((fieldNo - kFirstLine) * lineCount + line);
                mLines[at] = text;
                mFilledLines.push_back(at);
            } else if (fieldNo == QSL_VIA) {
                via = text;
            }
        });
        // A later QSO with a valid via gives the card the via's country and area.
        if (line > 0 && qso.viaResolved())
            countrySource = qso;
    }
    mTable.Insert();
    // The per-QSO fields none of the card's QSOs has: a line feed per further QSO, not stored.
    mTable.SetAbsentLineFeeds(lineCount - 1);
    mTable.SetAsNumber(field(QSOCount), lineCount);
    mTable.SetAsString(field(CALL), head.valueOf(CALL));
    writeLines(lineCount);
    mTable.SetAsString(field(QSL_VIA), via);
    mTable.SetAsString(field(AREA), countrySource.valueOf(AREA));
    mTable.SetAsString(field(COUNTRY), countrySource.valueOf(COUNTRY));
    mTable.SetAsNumber(field(DATETIMEQSO), head.dateTime());
    mTable.Post(0);
}

// The per-QSO fields of the card being inserted that one of its QSOs has, from mLines, which is
// left empty.
void QsoCardWriter::writeLines(int lineCount)
{
    std::bitset<kLineFields> filled;
    for (std::size_t at : mFilledLines)
        filled.set(at / std::size_t(lineCount));
    for (int f = 0; f < kLineFields; ++f)
        if (filled.test(std::size_t(f)))
            mTable.SetLines(*mFields[std::size_t(kFirstLine + f)],
                            &mLines[std::size_t(f * lineCount)], lineCount);
    for (std::size_t at : mFilledLines)
        mLines[at] = {};
}

} // namespace vq
