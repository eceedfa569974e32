// The object inspector window: its property list, validation and edit buttons.
#include "designer/ui/ObjectInspectorForm.h"

#include "config/LanguageFile.h"
#include "config/ui/TranslateForm.h"
#include "designer/DesignerDocument.h"
#include "designer/InspectorValidation.h"
#include "designer/ui/EditTextForm.h"
#include "designer/ui/FigureDialogs.h"
#include "designer/ui/InspectorDelegate.h"
#include "designer/ui/InspectorHeader.h"
#include "designer/ui/ToolWindowFlags.h"
#include "render/GdiCanvas.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {
namespace {

constexpr QSize kInitialSize(199, 326);
constexpr int kKeyColumnWidth = 95;
// Rows are a line of text high with this much room for the cell frames and editors.
constexpr int kRowPadding = 6;

} // namespace

TObjectInspectorForm::TObjectInspectorForm(DesignerDocument& document, QWidget* mainWindow)
    : QWidget(mainWindow, kToolWindowFlags)
    , mDocument(document)
{
    setObjectName(QStringLiteral("ObjectInspectorForm"));
    setWindowTitle(QStringLiteral("Object Inspector"));
    createList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mList);
    resize(kInitialSize);
    TranslateForm(this, CurrentLanguageFile());
    connect(&document, &DesignerDocument::selectionChanged, this,
            &TObjectInspectorForm::CreateNewObjectInspector);
    connect(&document, &DesignerDocument::redrawWanted, this,
            &TObjectInspectorForm::RedrawSelectedObject);
    connect(&document, &DesignerDocument::layoutChanged, this,
            &TObjectInspectorForm::RedrawSelectedObject);
    CreateNewObjectInspector();
}

TObjectInspectorForm::~TObjectInspectorForm()
{
    // An open cell editor commits when it loses the focus on the way out, after this window's
    // own part is gone: its value no longer has anywhere to go.
    mDelegate->disconnect(this);
}

void TObjectInspectorForm::createList()
{
    mList = new QTableWidget(0, 2, this);
    mList->setObjectName(QStringLiteral("ObjectValueListEditor"));
    mList->setHorizontalHeader(new InspectorHeader(mList));
    mList->setHorizontalHeaderLabels({QStringLiteral("Properties"), QStringLiteral("Value")});
    // The keys' column can be resized; the values take the rest of the width (98 pixels at the
    // window's first size), so the keys never scroll out of sight.
    mList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    mList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mList->setColumnWidth(0, kKeyColumnWidth);
    mList->verticalHeader()->hide();
    mList->verticalHeader()->setMinimumSectionSize(1);
    mList->verticalHeader()->setDefaultSectionSize(mList->fontMetrics().height() + kRowPadding);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setShowGrid(false);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setEditTriggers(QAbstractItemView::AllEditTriggers);
    mDelegate = new InspectorDelegate(mList);
    mList->setItemDelegate(mDelegate);
    connect(mDelegate, &InspectorDelegate::valueCommitted, this, &TObjectInspectorForm::validate);
    connect(mDelegate, &InspectorDelegate::editButtonClicked, this,
            &TObjectInspectorForm::runEditButton);
    connect(mDelegate, &InspectorDelegate::deletePressed, this,
            &TObjectInspectorForm::deletePressed);
    // The value cell's editor is always shown: it opens again after Enter or leaving closed it,
    // and a click on a key moves to the value beside it.
    connect(mDelegate, &QAbstractItemDelegate::closeEditor, this,
            &TObjectInspectorForm::editCurrentValue, Qt::QueuedConnection);
    connect(mList, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column == 0)
            mList->setCurrentCell(row, 1);
    });
}

void TObjectInspectorForm::CreateNewObjectInspector()
{
    const std::optional<InspectorKey> current = keyAt(mList->currentRow());
    const QSignalBlocker blocker(mList);
    mList->setRowCount(0);
    const TFigureObj* figure = mDocument.selectedFigure();
    if (!figure) {
        mList->hide();
        return;
    }
    const QList<InspectorRow> rows = InspectorRowsFor(*figure);
    mList->setRowCount(int(rows.size()));
    int currentRow = 0;
    for (int row = 0; row < rows.size(); ++row) {
        fillRow(row, rows.at(row));
        setValue(row, *figure);
        if (current == rows.at(row).key)
            currentRow = row;
    }
    mList->show();
    if (!rows.isEmpty())
        mList->setCurrentCell(currentRow, 1);
    editCurrentValue();
}

void TObjectInspectorForm::RedrawSelectedObject()
{
    const TFigureObj* figure = mDocument.selectedFigure();
    if (!figure)
        return;
    mList->show();
    {
        // The cells are refilled without telling the view: an open editor is refreshed below
        // only when the user has not typed into it.
        const QSignalBlocker blocker(mList->model());
        for (int row = 0; row < mList->rowCount(); ++row)
            setValue(row, *figure);
    }
    mList->viewport()->update();
    const QModelIndex current = mList->currentIndex();
    QWidget* editor = current.isValid() ? mList->indexWidget(current) : nullptr;
    const auto* edit = qobject_cast<QLineEdit*>(editor);
    if (editor && !(edit && edit->isModified()))
        mDelegate->setEditorData(editor, current);
}

void TObjectInspectorForm::fillRow(int row, const InspectorRow& values)
{
    auto* key = new QTableWidgetItem(values.keyText);
    key->setFlags(Qt::ItemIsEnabled);
    auto* value = new QTableWidgetItem(values.value);
    value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    value->setData(InspectorDelegate::kRowRole, QVariant::fromValue(values));
    mList->setItem(row, 0, key);
    mList->setItem(row, 1, value);
}

void TObjectInspectorForm::setValue(int row, const TFigureObj& figure)
{
    const std::optional<InspectorKey> key = keyAt(row);
    if (!key)
        return;
    QTableWidgetItem* value = mList->item(row, 1);
    value->setText(InspectorValueText(*key, figure));
    if (key == InspectorKey::PenColor || key == InspectorKey::BrushColor) {
        const TColor color = key == InspectorKey::PenColor ? figure.PenColor : figure.BrushColor;
        value->setData(InspectorDelegate::kSwatchRole, colorFromColorRef(color));
    }
}

void TObjectInspectorForm::editCurrentValue()
{
    const QModelIndex current = mList->currentIndex();
    if (current.isValid() && current.column() == 1 && !mList->indexWidget(current))
        mList->edit(current);
}

void TObjectInspectorForm::validate(int row, const QString& text, int pickIndex)
{
    const std::optional<InspectorKey> key = keyAt(row);
    const TFigureObj* figure = mDocument.selectedFigure();
    if (!key || !figure)
        return;
    // The value is checked on a copy, so that an error box is shown before the document is
    // touched; the document then takes the result, notes whether anything changed and redraws,
    // which refreshes the rows.
    TFigureObj edited = *figure;
    ApplyInspectorValue(edited, *key, text, pickIndex, mDocument.fontDpi());
    // The cell's text is the user's no longer: the refresh puts the field's value back into it.
    if (auto* edit = qobject_cast<QLineEdit*>(mList->indexWidget(mList->model()->index(row, 1))))
        edit->setModified(false);
    mDocument.editSelectedFigure([&edited](TFigureObj& target) { target = edited; });
}

void TObjectInspectorForm::runEditButton(int row)
{
    switch (keyAt(row).value_or(InspectorKey::Type)) {
    case InspectorKey::Font:
        SetFontForSelectedObject(this, mDocument);
        break;
    case InspectorKey::PenColor:
        chooseFigureColor(this, mDocument, false);
        break;
    case InspectorKey::BrushColor:
        chooseFigureColor(this, mDocument, true);
        break;
    case InspectorKey::Picture:
        loadFigurePicture(this, mDocument);
        break;
    case InspectorKey::Text:
        runTextEditor(mDocument, parentWidget());
        break;
    default:
        break;
    }
}

void TObjectInspectorForm::deletePressed(int row)
{
    if (keyAt(row) != InspectorKey::Picture)
        return;
    mDocument.setFigurePicture(QImage());
}

std::optional<InspectorKey> TObjectInspectorForm::keyAt(int row) const
{
    const QTableWidgetItem* value = row >= 0 ? mList->item(row, 1) : nullptr;
    if (!value)
        return std::nullopt;
    return inspectorRowAt(mList->indexFromItem(value)).key;
}

void TObjectInspectorForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit shownChanged(true);
}

void TObjectInspectorForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised main window hides its tool windows too; that is no closing.
    if (!event->spontaneous())
        emit shownChanged(false);
}

} // namespace vq
