// The object inspector's cell editors and cell drawing.
#include "designer/ui/InspectorDelegate.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <qdrawutil.h>

namespace vq {
namespace {

// Cell texts stand this far in from the cell's sides.
constexpr int kTextInset = 10;
// The colour swatch lies this far inside the cell.
constexpr int kSwatchInset = 2;
// Value texts are drawn bold in this colour.
const QColor kValueColor(0, 0, 128); // navy
// Each editor carries its model row in this dynamic property, because the signal lambdas and
// eventFilter get only the widget, not the index.
const char kRowProperty[] = "inspectorRow";

// "..." drawn into an icon, for the ellipsis button at the end of an edit-button row.
QIcon ellipsisIcon(const QFont& font)
{
    // A transparent 16 by 16 pixmap with "..." centred in the bold form of the editor's font.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

int editorRow(const QObject* editor)
{
    // An editor without the property gives row 0 through QVariant::toInt.
    return editor->property(kRowProperty).toInt();
}

} // namespace

InspectorRow inspectorRowAt(const QModelIndex& index)
{
    // Each row's description lies under kRowRole; an index without one gives a default-constructed
    // InspectorRow.
    return index.data(InspectorDelegate::kRowRole).value<InspectorRow>();
}

QWidget* InspectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    // Only the value column (1) gets an editor; key cells cannot be edited.
    if (index.column() != 1)
        return nullptr;
    const InspectorRow row = inspectorRowAt(index);
    QWidget* editor = row.edit == InspectorEdit::PickList ? createPickList(parent, row)
                                                          : createLineEdit(parent, row);
    // The row is stored before the editor is returned, so every signal from it can name its row.
    editor->setProperty(kRowProperty, index.row());
    // The filled background hides the painted cell under the editor.
    editor->setAutoFillBackground(true);
    return editor;
}

QWidget* InspectorDelegate::createPickList(QWidget* parent, const InspectorRow& row) const
{
    auto* combo = new QComboBox(parent);
    combo->addItems(row.pickList);
    // A chosen entry is validated at once, without leaving the cell.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int pick) {
        // The pick is sent with its entry text and index, e.g. the third entry sends 2;
        // setEditorData blocks signals, so filling the combo sends nothing.
        emit valueCommitted(editorRow(combo), combo->itemText(pick), pick);
    });
    return combo;
}

QWidget* InspectorDelegate::createLineEdit(QWidget* parent, const InspectorRow& row) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // Only Typed rows can be changed by keyboard; other rows show their value read-only, and
    // EditButton rows add the ellipsis action.
    edit->setReadOnly(row.edit != InspectorEdit::Typed);
    if (row.maxLength > 0)
        edit->setMaxLength(row.maxLength);
    // Digits-only rows accept only characters 0 to 9, and empty text as well.
    if (row.digitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    if (row.edit == InspectorEdit::EditButton) {
        QAction* button = edit->addAction(ellipsisIcon(edit->font()), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("ellipsis"));
        connect(button, &QAction::triggered, this,
                [this, edit] { emit editButtonClicked(editorRow(edit)); });
    }
    return edit;
}

void InspectorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Refilling an editor is never an edit of the user's.
    const QSignalBlocker blocker(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(index.data().toString()));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data().toString());
}

void InspectorDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const
{
    // Pick lists report their choice as it is made; only typed rows are committed here.
    const auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && !edit->isReadOnly())
        emit valueCommitted(index.row(), edit->text(), -1);
}

bool InspectorDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const auto* edit = qobject_cast<QLineEdit*>(object);
        // Delete in a pick list or a read-only edit becomes deletePressed and is consumed; in a
        // Typed edit it deletes characters as usual.
        if (!edit || edit->isReadOnly()) {
            emit deletePressed(editorRow(object));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void InspectorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    painter->save();
    // Every cell is first filled with the palette's button colour.
    painter->fillRect(option.rect, option.palette.button());
    if (index.column() == 0)
        paintKey(painter, option, index);
    else
        paintValue(painter, option, index);
    painter->restore();
}

void InspectorDelegate::paintKey(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // Selected key cells drop the sunken panel.
    if (!(option.state & QStyle::State_Selected))
        qDrawShadePanel(painter, option.rect, option.palette, false, 1);
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    const QRect text = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString());
}

void InspectorDelegate::paintValue(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    qDrawShadePanel(painter, option.rect, option.palette, false, 1);
    const QVariant swatch = index.data(kSwatchRole);
    if (swatch.isValid()) {
        // The swatch square is as tall as the cell and sits at its left; on a 20-pixel row,
        // adjusted(2, 2, -3, -3) gives a 15-pixel rectangle whose outline covers pixels 2 to 17,
        // so the inset is 2 on each side.
        const int side = option.rect.height();
        const QRect square(option.rect.topLeft(), QSize(side, side));
        painter->setPen(Qt::black);
        painter->setBrush(swatch.value<QColor>());
        // The pen's one-pixel line lies inside the square's last row and column.
        painter->drawRect(
            square.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset - 1, -kSwatchInset - 1));
        // Swatch rows draw no text.
        return;
    }
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(kValueColor);
    // The value text uses the whole cell, without the kTextInset the key text gets.
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString());
}

} // namespace vq
