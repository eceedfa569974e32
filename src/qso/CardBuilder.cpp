// The card builder: grouping QSOs onto cards, writing each card, and the card order.
#include "qso/CardBuilder.h"

#include "config/Settings.h"
#include "qso/CallIndex.h"
#include "qso/PreparedQsos.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"

#include <algorithm>
#include <future>
#include <thread>

namespace vq {
namespace {

// Fewer cards are written on one thread: a second table and thread would cost more than they
// save.
constexpr int kTwoWritersFrom = 20000;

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
{}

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

CardGrouping QsoCardBuilder::groupQsos(const PreparedQsos& qsos) const
{
    CardGrouping g;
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

int QsoCardBuilder::BuildCards(const PreparedQsos& qsos)
{
    mTable.Sort(initialSortKey(mSortOption, mQsoCountOnQsl), false);
    mGrouping = groupQsos(qsos);
    writeCards(qsos);
    return mGrouping.placed;
}

// Large logs: the second half of the cards goes into a table of its own on a second thread, whose
// records then follow the first half's without a copy of their values.
void QsoCardBuilder::writeCards(const PreparedQsos& qsos)
{
    const int cards = int(mGrouping.firstQso.size());
    QsoCardWriter writer(mTable, mQsoCountOnQsl);
    if (cards < kTwoWritersFrom || std::thread::hardware_concurrency() < 2) {
        writer.writeCards(qsos, mGrouping, 0, cards);
        return;
    }
    const int half = cards / 2;
    TZkTable second;
    CreateQsoTable(second);
    std::future<void> secondHalf = std::async(std::launch::async, [&] {
        QsoCardWriter(second, mQsoCountOnQsl).writeCards(qsos, mGrouping, half, cards);
    });
    writer.writeCards(qsos, mGrouping, 0, half);
    secondHalf.get();
    // Only a table of other fields than the QSO table's refuses them: it gets them written.
    if (!mTable.AppendRecordsOf(second))
        writer.writeCards(qsos, mGrouping, half, cards);
}

int QsoCardBuilder::CountCards(const PreparedQsos& qsos, int& placed) const
{
    const CardGrouping grouping = groupQsos(qsos);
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
