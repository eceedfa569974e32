/*
 * Wires the designer's menu items, toolbar controls and figure popup to its DesignerDocument, and
 * shows the document's state back in those controls. The constructor makes each connection once
 * and builds the popup; as a child of the form, the object goes when the form does. Where the
 * document reports a value back (line settings, scale, grid), the control is updated under
 * QSignalBlocker, so showing the value is not sent back as a new edit. Commands that need a page
 * check pageShown first, and checkable items clicked with no page are set back. The cross cursor
 * override is tracked in mCrossCursor so that each one set is restored.
 */
#include "EditCommands.h"

#include "designer/DesignerDocument.h"
#include "designer/PictureFilter.h"
#include "designer/QrCodeEditing.h"
#include "designer/ui/FigureDialogs.h"
#include "designer/ui/MainWindow.h"
#include "model/Picture.h"
#include "utils/Messages.h"
#include "utils/ui/BusyCursor.h"
#include "utils/ui/DialogService.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>

namespace vq {
EditCommands::EditCommands(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
{
    connectTools();
    connectToolbar();
    connectGrid();
    connectDrawMenu();
    createFigureMenu();
}

// Takes back a cross cursor override that is still in force; with none in force, nothing changes.
EditCommands::~EditCommands()
{
    setCursorShape(Qt::ArrowCursor);
}

void EditCommands::connectTools()
{
    DesignerActions& a = mForm.actions();
    // The loop index is the tool number, cast to ToolKind, in the same order tool() returns.
    for (int i = 0; i < 6; ++i)
        connect(a.tool(i), &QAction::triggered, this, [this, i] { chooseTool(ToolKind(i)); });
    DesignerDocument& document = mForm.document();
    connect(&document, &DesignerDocument::toolChanged, this, &EditCommands::showTool);
    connect(&document, &DesignerDocument::cursorWanted, this, &EditCommands::setCursorShape);
    connect(&document, &DesignerDocument::figureMenuWanted, this, &EditCommands::openFigureMenu);
    connect(a.UndoButton, &QAction::triggered, &document, &DesignerDocument::undo);
    connect(a.RedoButton, &QAction::triggered, &document, &DesignerDocument::redo);
    // The document reports both states in one signal, and the buttons stay disabled until it first
    // does.
    connect(&document, &DesignerDocument::undoStateChanged, this, [&a](bool undo, bool redo) {
        a.UndoButton->setEnabled(undo);
        a.RedoButton->setEnabled(redo);
    });
    a.UndoButton->setEnabled(false);
    a.RedoButton->setEnabled(false);
}

void EditCommands::chooseTool(ToolKind tool)
{
    // With no page, the click is undone by checking the document's current tool again in the
    // exclusive group.
    if (!mForm.pageShown()) {
        showTool(mForm.document().CurrentTool());
        return;
    }
    mForm.document().setCurrentTool(tool);
}

void EditCommands::showTool(ToolKind tool)
{
    if (QAction* action = mForm.actions().tool(int(tool)))
        action->setChecked(true);
}

void EditCommands::setCursorShape(Qt::CursorShape shape)
{
    // One override at most, so every one set is taken back.
    const bool cross = shape == Qt::CrossCursor;
    // Two cross requests in a row push one override, and the next non-cross shape of any kind pops
    // it.
    if (cross == mCrossCursor)
        return;
    mCrossCursor = cross;
    if (cross)
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void EditCommands::connectToolbar()
{
    DesignerActions& a = mForm.actions();
    DesignerDocument& document = mForm.document();
    connect(a.LineWidthEdit, &QSpinBox::valueChanged, &document, &DesignerDocument::setLineWidth);
    connect(a.LineStyleComboBox, &QComboBox::currentIndexChanged, this, [&document](int index) {
        // An index of -1, which means an empty selection, is not passed on.
        if (index >= 0)
            document.setLineStyle(TLineStyle(index));
    });
    connect(&document, &DesignerDocument::lineSettingsShown, this,
            [&a](qint32 width, TLineStyle style) {
                // Blocked so that showing the figure's settings does not call setLineWidth or
                // setLineStyle back.
                const QSignalBlocker widthBlocker(a.LineWidthEdit);
                const QSignalBlocker styleBlocker(a.LineStyleComboBox);
                a.LineWidthEdit->setValue(width);
                // A style number past the end of the list leaves the shown style as it was.
                if (int(style) < a.LineStyleComboBox->count())
                    a.LineStyleComboBox->setCurrentIndex(int(style));
            });
    connect(a.ScaleEdit, &QSpinBox::valueChanged, &document, &DesignerDocument::setPageScale);
    connect(&document, &DesignerDocument::pageScaleChanged, this, [&a](int scale) {
        // Blocked so that the scale shown from the document is not sent back through setPageScale.
        const QSignalBlocker blocker(a.ScaleEdit);
        a.ScaleEdit->setValue(scale);
    });
}

void EditCommands::connectGrid()
{
    DesignerActions& a = mForm.actions();
    DesignerDocument& document = mForm.document();
    // Both the step and the unit go through gridBoxChanged, which reads the two controls together.
    connect(a.GridStepEdit, &QSpinBox::valueChanged, this, &EditCommands::gridBoxChanged);
    connect(a.GridStepFormatComboBox, &QComboBox::currentIndexChanged, this,
            &EditCommands::gridBoxChanged);
    connect(&document, &DesignerDocument::gridChanged, this, &EditCommands::showGrid);
    // triggered has already flipped the check, so with no page it is flipped back.
    connect(a.ShowGridMenu, &QAction::triggered, this, [this](bool checked) {
        if (mForm.pageShown())
            mForm.document().setDrawGrid(checked);
        else
            mForm.actions().ShowGridMenu->setChecked(!checked);
    });
    connect(a.UseGridMenu, &QAction::triggered, &document, &DesignerDocument::setUseGrid);
    connect(a.AlignToGridMenu, &QAction::triggered, &document, &DesignerDocument::alignToGrid);
}

void EditCommands::gridBoxChanged()
{
    DesignerActions& a = mForm.actions();
    // The index is the unit: 0 for Mm and 1 for Pixels, in the list's order.
    const int unit = a.GridStepFormatComboBox->currentIndex();
    // The unit's minimum is set first and may clamp the step, so the value read next is already
    // valid for that unit.
    a.GridStepEdit->setMinimum(MinimumGridStep(unit));
    mForm.document().setGridStep(a.GridStepEdit->value(), unit);
}

void EditCommands::showGrid()
{
    DesignerActions& a = mForm.actions();
    const DesignerGrid& grid = mForm.document().grid();
    // Blocked so that showing the grid does not run gridBoxChanged and send the values back.
    const QSignalBlocker stepBlocker(a.GridStepEdit);
    const QSignalBlocker unitBlocker(a.GridStepFormatComboBox);
    // Unit, then minimum, then value: in another order the value could be clamped by the previous
    // unit's minimum.
    a.GridStepFormatComboBox->setCurrentIndex(grid.GridUnit);
    a.GridStepEdit->setMinimum(MinimumGridStep(grid.GridUnit));
    a.GridStepEdit->setValue(grid.GridStepValue);
    // The Grid menu's marks lead: the document takes them over at every reset.
}

void EditCommands::connectDrawMenu()
{
    DesignerActions& a = mForm.actions();
    DesignerDocument& document = mForm.document();
    connect(a.FillColorMenu, &QAction::triggered, this, [this] { chooseColor(true); });
    connect(a.DrawColorMenu, &QAction::triggered, this, [this] { chooseColor(false); });
    connect(a.SetBackgroundMenu, &QAction::triggered, this, &EditCommands::setBackground);
    connect(a.ClearBackgroundMenu, &QAction::triggered, this, [this] {
        if (mForm.pageShown())
            mForm.document().setBackgroundPicture(QImage());
    });
    // Each transparency item is paired with its fill value; the hidden 50% item is connected too.
    const std::pair<QAction*, qint32> modes[] = {{a.NotTransparentMenu, kFillNotTransparent},
                                                 {a.FullTransparentMenu, kFillFullTransparent},
                                                 {a.HalfTransparentMenu, kFillHalfTransparent}};
    for (const auto& [action, value] : modes) {
        // Each lambda gets its own copy of the value, and with the document as context the
        // connection ends with the document.
        connect(action, &QAction::triggered, &document,
                [&document, value = value] { document.setDefaultFillTransparent(value); });
    }
}

void EditCommands::chooseColor(bool fill)
{
    chooseFigureColor(&mForm, mForm.document(), fill);
}

void EditCommands::setBackground()
{
    if (!mForm.pageShown())
        return;
    const QString fileName =
        dialogs().openFileName(&mForm, QStringLiteral("Open"), QString(), PictureDialogFilter());
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty()) {
        QImage picture;
        QString error;
        // On a failed load the document keeps its background, and the error text is shown.
        if (BusyCursor::run([&] { return LoadPictureFromFile(picture, fileName, &error); }))
            mForm.document().setBackgroundPicture(picture);
        else
            MSG(error, kCaptionError, kMbOk | kMbIconError);
    }
}

void EditCommands::createFigureMenu()
{
    DesignerDocument& document = mForm.document();
    // The popup belongs to the form, and its document actions use the document as their context
    // object.
    mFigureMenu = new QMenu(&mForm);
    mFigureMenu->setObjectName(QStringLiteral("FigurePopupMenu"));
    mFigureMenu->addAction(QStringLiteral("Bring to Front"), &document,
                           &DesignerDocument::BringToFront);
    mFigureMenu->addAction(QStringLiteral("Send to Back"), &document,
                           &DesignerDocument::SendToBack);
    mFigureMenu->addSeparator();
    mFigureMenu->addAction(QStringLiteral("Fill color"), this, [this] { chooseColor(true); });
    mFigureMenu->addAction(QStringLiteral("Draw color"), this, [this] { chooseColor(false); });
    mFigureMenu->addSeparator();
    mMenuNotTransparent =
        mFigureMenu->addAction(QStringLiteral("Not transparent"), &document,
                               [&document] { document.setFillTransparent(kFillNotTransparent); });
    mMenuFullTransparent =
        mFigureMenu->addAction(QStringLiteral("Full transparent"), &document,
                               [&document] { document.setFillTransparent(kFillFullTransparent); });
    // Only these two items are checkable; openFigureMenu sets their marks from the selected
    // figure.
    mMenuNotTransparent->setCheckable(true);
    mMenuFullTransparent->setCheckable(true);
    mFigureMenu->addSeparator();
    mFigureMenu->addAction(QStringLiteral("Delete"), &document, &DesignerDocument::deleteSelected);
    mFigureMenu->addSeparator();
    mFigureMenu->addAction(QStringLiteral("Setup obj"), &document, &DesignerDocument::setupObject);
    mMenuQrCode =
        mFigureMenu->addAction(QStringLiteral("QR code"), this, &EditCommands::startQrCode);
}

void EditCommands::startQrCode()
{
    DesignerDocument& document = mForm.document();
    const TFigureObj* figure = document.selectedFigure();
    if (!figure || !CanHoldQrCode(*figure))
        return;
    // The QR start works on a copy, so a failed start leaves the figure as it was, and the undo
    // step is saved only when the figure really changes.
    TFigureObj started = *figure;
    if (StartQrCodeFigure(started)) {
        document.SaveUndoStep();
        document.editSelectedFigure([&started](TFigureObj& selected) { selected = started; });
    }
    // Object setup follows whether or not the start succeeded, once a figure that can hold a QR
    // code is selected.
    document.setupObject();
}

void EditCommands::openFigureMenu()
{
    const TFigureObj* selected = mForm.document().selectedFigure();
    // The QR item is enabled only when a selected figure can hold a QR code.
    mMenuQrCode->setEnabled(selected && CanHoldQrCode(*selected));
    if (const TFigureObj* figure = selected) {
        // Other fill values, such as half transparent, leave both marks as they were the last time
        // the menu opened.
        if (figure->FillTransparent == kFillNotTransparent ||
            figure->FillTransparent == kFillFullTransparent) {
            mMenuNotTransparent->setChecked(figure->FillTransparent == kFillNotTransparent);
            mMenuFullTransparent->setChecked(figure->FillTransparent == kFillFullTransparent);
        }
    }
    // Not exec(): the menu must not hold the mouse release that opened it in a nested loop.
    mFigureMenu->popup(QCursor::pos());
}

} // namespace vq
