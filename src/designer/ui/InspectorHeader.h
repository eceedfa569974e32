// The title row of the object inspector's property list.
#pragma once

#include <QHeaderView>

namespace vq {

// Column titles on the button face in a raised frame, bold and underlined, centred.
class InspectorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit InspectorHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
};

} // namespace vq
