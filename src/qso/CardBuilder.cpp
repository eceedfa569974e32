// The card builder: grouping QSOs onto cards, writing each card, and the card order.
#include "qso/CardBuilder.h"

#include "config/Settings.h"
#include "qso/CallIndex.h"
#include "qso/PreparedQsos.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"

#include <algorithm>
#include <bitset>

namespace vq {
namespace {

constexpr int kFirstLine = qsofield::QSO_DATE;
constexpr int kLineFields = qsofield::LastFurther - qsofield::QSO_DATE + 1;

// Text up to a zero byte and at most `size` bytes: what a small-string slot keeps.
QByteArrayView asStored(QByteArrayView text, qsizetype size)
{
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text = text.first(zero);
    return text.first(qMin(text.size(), size));
}

} // namespace

QsoCardBuilder::QsoCardBuilder(TZkTable& table, int sortOption, int qsoCountOnQsl)
    : mTable(table)
    , mSortOption(sortOption)
    , mQsoCountOnQsl(std::clamp(qsoCountOnQsl, kMinQSOCountOnQSL, kMaxQSOCountOnQSL))
    , mLines(std::size_t(kLineFields * mQsoCountOnQsl))
{
    for (int i = 0; i < qsofield::Count; ++i)
        mFields.push_back(table.FieldByNumber(i));
}

QString QsoCardBuilder::initialSortKey(int sortOption, int qsoCountOnQsl)
{
    if (qsoCountOnQsl != 1)
        return QStringLiteral("CALL;DATETIMEQSO");
    switch (sortOption) {
    case kSortCountryAreaViaTime:
        return QStringLiteral("COUNTRY;AREA;QSL_VIA;DATETIMEQSO");
    case kSortCountryAreaCallTime:
        return QStringLiteral("COUNTRY;AREA;CALL;DATETIMEQSO");
    case kSortTime:
        return QStringLiteral("DATETIMEQSO");
    case kSortCallTime:
        return QStringLiteral("CALL;DATETIMEQSO");
    default:
        return {};
    }
}

QString QsoCardBuilder::finalSortKey(int sortOption)
{
    switch (sortOption) {
    case kSortCountryAreaViaTime:
        return QStringLiteral("COUNTRY;AREA;QSL_VIA;CALL;DATETIMEQSO");
    case kSortCountryAreaCallTime:
        return QStringLiteral("COUNTRY;AREA;CALL;DATETIMEQSO");
    case kSortTime:
        return QStringLiteral("DATETIMEQSO");
    default:
        return {};
    }
}

QsoCardBuilder::Grouping QsoCardBuilder::groupQsos(const PreparedQsos& qsos) const
{
    Grouping g;
    g.nextQso.assign(std::size_t(qsos.size()), -1);
    std::vector<int> lastQso;
    // For every call (as stored) the one card of it that has room, if any: a new card is opened
    // only when every card of the call is full, so there is never more than one.
    CallIndex openCard;
    for (int i = 0; i < qsos.size(); ++i) {
        const PreparedQso qso = qsos.at(i);
        const QByteArrayView call = asStored(qso.valueOf(qsofield::CALL), CallIndex::kMaxCall);
        const int open = mQsoCountOnQsl < 2 ? -1 : openCard.value(call);
        if (open < 0) {
            if (!qso.dateTimeValid())
                break;
            const int card = int(g.firstQso.size());
            g.firstQso.push_back(i);
            g.qsoCount.push_back(1);
            lastQso.push_back(i);
            if (mQsoCountOnQsl >= 2)
                openCard.set(call, card);
        } else {
            g.nextQso[std::size_t(lastQso[std::size_t(open)])] = i;
            lastQso[std::size_t(open)] = i;
            if (++g.qsoCount[std::size_t(open)] >= mQsoCountOnQsl)
                openCard.set(call, -1);
        }
        g.placed = i + 1;
    }
    return g;
}

void QsoCardBuilder::writeCard(const PreparedQsos& qsos, const Grouping& grouping, int card)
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
void QsoCardBuilder::writeLines(int lineCount)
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

int QsoCardBuilder::BuildCards(const PreparedQsos& qsos)
{
    mTable.Sort(initialSortKey(mSortOption, mQsoCountOnQsl), false);
    mGrouping = groupQsos(qsos);
    for (int card = 0; card < int(mGrouping.firstQso.size()); ++card)
        writeCard(qsos, mGrouping, card);
    return mGrouping.placed;
}

int QsoCardBuilder::CountCards(const PreparedQsos& qsos, int& placed) const
{
    const Grouping grouping = groupQsos(qsos);
    placed = grouping.placed;
    return int(grouping.firstQso.size());
}

void QsoCardBuilder::OrderCards()
{
    const QString initial = initialSortKey(mSortOption, mQsoCountOnQsl);
    const QString final = mTable.RecordCount() > 1 ? finalSortKey(mSortOption) : QString();
    mTable.SortAsInsertedInOrder(initial, final);
}

} // namespace vq
