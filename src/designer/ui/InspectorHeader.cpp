// The object inspector's title row.
#include "designer/ui/InspectorHeader.h"

#include <QPainter>
#include <qdrawutil.h>

namespace vq {
namespace {

// Pixels kept clear on each side of a section, so a centred title that is too long is clipped
// before it reaches the frame.
constexpr int kTitleInset = 10;

} // namespace

InspectorHeader::InspectorHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Clicks on a title do nothing and the current cell's column is not shown as highlighted in
    // the title row.
    setSectionsClickable(false);
    setHighlightSections(false);
}

void InspectorHeader::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    // The bold, underlined font and black pen are undone by restore, so they do not carry over to
    // the next section painted.
    painter->save();
    painter->fillRect(rect, palette().button());
    qDrawShadePanel(painter, rect, palette(), false, 1);
    QFont title = font();
    title.setBold(true);
    title.setUnderline(true);
    painter->setFont(title);
    painter->setPen(Qt::black);
    painter->drawText(rect.adjusted(kTitleInset, 0, -kTitleInset, 0),
                      Qt::AlignCenter | Qt::TextSingleLine,
                      model()->headerData(section, orientation()).toString());
    painter->restore();
}

} // namespace vq
