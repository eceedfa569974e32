// The object inspector's cells: the editor each row offers and how its cells are drawn.
#pragma once

#include "designer/InspectorRows.h"

#include <QStyledItemDelegate>

namespace vq {

// Draws the cells of the two-column property list and creates the value editor of a row from
// the InspectorRow stored in its value cell (kRowRole): a line edit for typed rows (maximum
// length, digits only), a drop-down for pick lists, a read-only line edit with an ellipsis
// button for edit-button rows and a read-only line edit otherwise.
//
// The delegate stores nothing in the model: it reports what the user did through its signals
// and leaves the rows to the window that owns them.
class InspectorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The value cell's InspectorRow and, for colour rows, the swatch's QColor.
    static constexpr int kRowRole = Qt::UserRole + 1;
    static constexpr int kSwatchRole = Qt::UserRole + 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    // The value of row `row` was committed: left, Enter, or a pick-list entry chosen.
    // `pickIndex` is the chosen entry of a pick-list row, else -1.
    void valueCommitted(int row, const QString& text, int pickIndex) const;
    // The ellipsis button of row `row` was pressed.
    void editButtonClicked(int row) const;
    // Delete was pressed in the editor of row `row`.
    void deletePressed(int row) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* createPickList(QWidget* parent, const InspectorRow& row) const;
    QWidget* createLineEdit(QWidget* parent, const InspectorRow& row) const;
    void paintKey(QPainter* painter, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;
    void paintValue(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
};

// The row stored in a value cell.
InspectorRow inspectorRowAt(const QModelIndex& index);

} // namespace vq
