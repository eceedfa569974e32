/*
 * Runs the preview window: the tool bar, scroll box and status bar are built from QActions, and
 * connectCommands ties each action to a handler. Page moves go through setCurPage, which updates
 * the page label and hands the page, count, zoom and grid to both page panels; UpdatePageButtons
 * then enables the commands that fit that page. Zoom choices, fit commands, one- or two-page
 * choices and viewport resizes all end in PreviewScrollBoxResize, which asks LayoutPreview for the
 * zoom, container size and panel rectangles and applies them. An event filter on the viewport and
 * on the first panel turns resizes, wheel turns and mouse presses or drags into relayout,
 * scrolling, zoom steps or panning.
 */
#include "PreviewForm.h"

#include "print/PreviewLayout.h"
#include "print/ui/GoToPageDialog.h"
#include "print/ui/PreviewOutput.h"
#include "print/ui/PreviewPageView.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {
namespace {

// The zoom tool's cursor and its hot spot (the lens's centre).
QCursor zoomCursor()
{
    return QCursor(QPixmap(QStringLiteral(":/cursors/ZOOM_CURSOR")), 12, 12);
}

// The status bar is a plain widget, not a QToolBar, so addTool does not place its actions there;
// each one gets an auto-raised tool button here, which shows the action's text and tips, follows
// its enabled state and triggers it.
QToolButton* statusButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The order matters: createToolBar creates ZoomBox and the actions that connectCommands connects,
// and the connections exist before ZoomBox->setCurrentIndex(kZoom100), so that change can reach
// PreviewScrollBoxResize.
TPreviewForm::TPreviewForm(const PrintDocument& document, QPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , mDocument(document)
    , mPrinter(printer)
{
    setWindowTitle(QStringLiteral("Preview"));
    setModal(true);
    auto* toolBar = new QToolBar(this);
    createToolBar(toolBar);

    PreviewScrollBox = new QScrollArea(this);
    PreviewScrollBox->setWidgetResizable(false);
    PreviewScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ContainerPanel = new QWidget;
    ContainerPanel->setAutoFillBackground(true);
    QPalette dark = ContainerPanel->palette();
    dark.setColor(QPalette::Window, QColor(96, 96, 96));
    ContainerPanel->setPalette(dark);
    // Both panels draw from the same document; PB2 stays hidden until a layout asks for two pages.
    PB1 = new PreviewPageView(mDocument, ContainerPanel);
    PB2 = new PreviewPageView(mDocument, ContainerPanel);
    PB2->hide();
    PreviewScrollBox->setWidget(ContainerPanel);
    // The viewport's filter catches resizes and wheel turns. Only PB1 is filtered for the mouse,
    // so the zoom and hand tools act on the first panel only.
    PreviewScrollBox->viewport()->installEventFilter(this);
    PB1->installEventFilter(this);

    auto* statusBar = new QWidget(this);
    createStatusBar(statusBar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(PreviewScrollBox, 1);
    layout->addWidget(statusBar);

    connectCommands();
    ZoomBox->setCurrentIndex(kZoom100);
    // ZoomToolButton was checked before toggled was connected, so the initial cursor has to be set
    // by this direct call.
    toolChanged();
    // Fills the screen also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

// The action is owned by the form and added to `bar` only when `bar` is a QToolBar. Without a
// hint, the tooltip is the text without its "&", so "Pre&v" becomes "Prev". The status tip copies
// the tooltip, and event() shows it in HintLabel.
QAction* TPreviewForm::addTool(QWidget* bar, const QString& text, const QString& hint,
                               bool checkable)
{
    auto* action = new QAction(text, this);
    // Tool buttons show the icon text, which drops "&" and "..." unless given whole; given
    // whole, the button underlines its letter and answers Alt with it as a menu does.
    action->setIconText(text);
    action->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
    action->setStatusTip(action->toolTip());
    action->setCheckable(checkable);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar))
        toolBar->addAction(action);
    return action;
}

void TPreviewForm::createToolBar(QWidget* bar)
{
    // The constructor passes only its QToolBar here, so the cast holds; addTool also receives that
    // bar and places each action on it.
    auto* toolBar = static_cast<QToolBar*>(bar);
    PrintButton = addTool(bar, QStringLiteral("&Print..."),
                          QStringLiteral("Print the Current Document"), false);
    PrevButton = addTool(bar, QStringLiteral("Pre&v"), {}, false);
    NextButton = addTool(bar, QStringLiteral("&Next"), {}, false);
    toolBar->addSeparator();
    ZoomBox = new QComboBox(toolBar);
    ZoomBox->addItems(PreviewZoomTexts());
    ZoomBox->setStatusTip(QStringLiteral("Zoom"));
    toolBar->addWidget(ZoomBox);
    FitPageButton = addTool(bar, QStringLiteral("Fit to Page"), {}, true);
    FitWidthButton = addTool(bar, QStringLiteral("Fit to Width"), {}, true);
    GridButton = addTool(bar, QStringLiteral("Grid"), QStringLiteral("Turns Grid On/Off"), true);
    toolBar->addSeparator();
    ZoomToolButton = addTool(bar, QStringLiteral("Zoom"),
                             QStringLiteral("Selects the Zoom Tool to zoom in or out"), true);
    HandToolButton = addTool(bar, QStringLiteral("Hand"),
                             QStringLiteral("Selects the Hand Tool to pan across the Page"), true);
    // A QActionGroup is exclusive by default, so checking Hand unchecks Zoom. As a result,
    // ZoomToolButton's toggled signal fires whichever tool is chosen.
    auto* tools = new QActionGroup(this);
    tools->addAction(ZoomToolButton);
    tools->addAction(HandToolButton);
    ZoomToolButton->setChecked(true);
    OnePageButton =
        addTool(bar, QStringLiteral("&1"), QStringLiteral("Display One page at a time"), true);
    TwoPageButton =
        addTool(bar, QStringLiteral("&2"), QStringLiteral("Display Two pages side by side"), true);
    auto* views = new QActionGroup(this);
    views->addAction(OnePageButton);
    views->addAction(TwoPageButton);
    OnePageButton->setChecked(true);
    toolBar->addSeparator();
    SaveButton = addTool(bar, QStringLiteral("Save"), {}, false);
    CloseButton = addTool(bar, QStringLiteral("&Close"), {}, false);
}

void TPreviewForm::createStatusBar(QWidget* bar)
{
    FirstPageButton = addTool(bar, QStringLiteral("|<"), QStringLiteral("First page"), false);
    PriorPageButton = addTool(bar, QStringLiteral("<"), QStringLiteral("Previous page"), false);
    NextPageButton = addTool(bar, QStringLiteral(">"), QStringLiteral("Next page"), false);
    LastPageButton = addTool(bar, QStringLiteral(">|"), QStringLiteral("Last page"), false);
    GoToPageButton =
        addTool(bar, QStringLiteral("#"), QStringLiteral("Go to Page by Page Number"), false);
    CurPageLabel = new QLabel(bar);
    ZoomLabel = new QLabel(bar);
    HintLabel = new QLabel(bar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QAction* action :
         {FirstPageButton, PriorPageButton, NextPageButton, LastPageButton, GoToPageButton})
        layout->addWidget(statusButton(bar, action));
    layout->addSpacing(12);
    layout->addWidget(CurPageLabel);
    layout->addSpacing(24);
    layout->addWidget(ZoomLabel);
    layout->addSpacing(24);
    layout->addWidget(HintLabel, 1);
    // The minimum widths are measured on sample texts, so the labels keep their width and the hint
    // label does not shift as page and zoom texts change.
    CurPageLabel->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("Page 0000 of 0000")));
    ZoomLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00,000%")));
}

void TPreviewForm::connectCommands()
{
    // Any index change in the zoom list, whether made by the user or by chooseZoom, lays the pages
    // out again.
    connect(ZoomBox, &QComboBox::currentIndexChanged, this, &TPreviewForm::PreviewScrollBoxResize);
    // The fit commands go through chooseZoom, so choosing the fit that is already selected still
    // lays the pages out again.
    connect(FitPageButton, &QAction::triggered, this, [this] { chooseZoom(kZoomFitToPage); });
    connect(FitWidthButton, &QAction::triggered, this, [this] { chooseZoom(kZoomFitToWidth); });
    connect(OnePageButton, &QAction::triggered, this, [this] { showPages(false); });
    connect(TwoPageButton, &QAction::triggered, this, [this] { showPages(true); });
    connect(GridButton, &QAction::toggled, this, &TPreviewForm::repaintPages);
    connect(ZoomToolButton, &QAction::toggled, this, &TPreviewForm::toolChanged);
    // The tool bar and status bar Next commands take the same one-page step from CurPage().
    connect(NextButton, &QAction::triggered, this, [this] { movePage(CurPage() + 1); });
    connect(NextPageButton, &QAction::triggered, this, [this] { movePage(CurPage() + 1); });
    connect(PrevButton, &QAction::triggered, this, [this] { movePage(CurPage() - 1); });
    connect(PriorPageButton, &QAction::triggered, this, [this] { movePage(CurPage() - 1); });
    connect(FirstPageButton, &QAction::triggered, this, [this] { movePage(0); });
    // Pages is a count and pages are zero-based, so the last page is Pages - 1.
    connect(LastPageButton, &QAction::triggered, this, [this] { movePage(Pages - 1); });
    connect(GoToPageButton, &QAction::triggered, this, &TPreviewForm::GoToPageClick);
    connect(PrintButton, &QAction::triggered, this, &TPreviewForm::PrintButtonClick);
    connect(SaveButton, &QAction::triggered, this, &TPreviewForm::SaveButtonClick);
    connect(CloseButton, &QAction::triggered, this, &QDialog::reject);
}

// This sets the page, its label and both panels, but not the command states. movePage adds
// UpdatePageButtons for moves made by the user.
void TPreviewForm::setCurPage(int value)
{
    FCurPage = value;
    CurPageLabel->setText(PageLabelText(FCurPage, Pages));
    repaintPages();
}

void TPreviewForm::movePage(int page)
{
    setCurPage(page);
    UpdatePageButtons();
}

void TPreviewForm::UpdatePageButtons()
{
    // PageButtonsFor decides. The three forward commands share one flag, and the three backward
    // commands share another.
    const PageButtons buttons = PageButtonsFor(FCurPage, Pages);
    for (QAction* next : {NextButton, NextPageButton, LastPageButton})
        next->setEnabled(buttons.next);
    for (QAction* prev : {PrevButton, PriorPageButton, FirstPageButton})
        prev->setEnabled(buttons.prev);
    GoToPageButton->setEnabled(buttons.goTo);
    PrintButton->setEnabled(buttons.print);
}

// setCurrentIndex emits currentIndexChanged only when the index differs. When it is unchanged, for
// example Fit to Page picked again after switching to two pages, the layout is run directly
// instead.
void TPreviewForm::chooseZoom(int index)
{
    const bool unchanged = ZoomBox->currentIndex() == index;
    ZoomBox->setCurrentIndex(index);
    if (unchanged)
        PreviewScrollBoxResize();
}

void TPreviewForm::showPages(bool two)
{
    (two ? TwoPageButton : OnePageButton)->setChecked(true);
    // A change between one and two pages always goes back to Fit to Page.
    chooseZoom(kZoomFitToPage);
}

void TPreviewForm::PreviewScrollBoxResize()
{
    // The method must not run inside itself: resizing ContainerPanel can add or remove scroll bars
    // and so resize the viewport, whose Resize event comes back here through eventFilter.
    if (mLayingOut)
        return;
    mLayingOut = true;
    PreviewLayoutInput input;
    input.zoomIndex = ZoomBox->currentIndex();
    input.zoom = mZoom;
    input.client = PreviewScrollBox->viewport()->size();
    input.page =
        QSize(mDocument.geometry.RealPrintPageWidth(), mDocument.geometry.RealPrintPageHeight());
    input.twoPages = TwoPageButton->isChecked();
    const PreviewLayout layout = LayoutPreview(input);
    // LayoutPreview may choose another zoom index than the list shows. The blocker writes that
    // index back without emitting currentIndexChanged, which would request another layout.
    if (ZoomBox->currentIndex() != layout.zoomIndex) {
        const QSignalBlocker blocker(ZoomBox);
        ZoomBox->setCurrentIndex(layout.zoomIndex);
    }
    // The fit actions are checkable but not grouped; their check marks simply mirror the zoom
    // list.
    FitPageButton->setChecked(layout.zoomIndex == kZoomFitToPage);
    FitWidthButton->setChecked(layout.zoomIndex == kZoomFitToWidth);
    // When the layout declines two pages, One page is checked, and the exclusive group unchecks
    // Two.
    if (!layout.twoPages)
        OnePageButton->setChecked(true);
    mZoom = layout.zoom;
    ContainerPanel->resize(layout.container);
    PB1->setGeometry(QRect(layout.first, layout.panel));
    PB2->setGeometry(QRect(layout.second, layout.panel));
    // PB2 always receives geometry, but it is shown only when the layout uses two pages.
    PB2->setVisible(layout.twoPages);
    ZoomLabel->setText(ZoomLabelText(mZoom));
    repaintPages();
    mLayingOut = false;
}

void TPreviewForm::repaintPages()
{
    const bool grid = GridButton->isChecked();
    PB1->setPage(FCurPage, Pages, mZoom, grid);
    // The second panel always gets the page after the first, whether or not it is shown.
    PB2->setPage(FCurPage + 1, Pages, mZoom, grid);
}

// This runs on every toggle of ZoomToolButton, so it sees both choosing the zoom tool and leaving
// it for the hand tool. Both panels get the same cursor.
void TPreviewForm::toolChanged()
{
    const QCursor cursor =
        ZoomToolButton->isChecked() ? zoomCursor() : QCursor(Qt::PointingHandCursor);
    PB1->setCursor(cursor);
    PB2->setCursor(cursor);
}

void TPreviewForm::GoToPageClick()
{
    // The dialog works with one-based numbers; the chosen page is converted back to the form's
    // zero-based index.
    GoToPageDialog dialog(Pages, FCurPage + 1, this);
    if (dialog.exec() == QDialog::Accepted)
        movePage(dialog.page() - 1);
}

void TPreviewForm::PrintButtonClick()
{
    PageRange printed;
    // `printed` is read only after a successful print; pagesPrinted carries that zero-based range.
    if (PrintPreviewPages(this, mDocument, Pages, FCurPage, mPrinter, &printed))
        emit pagesPrinted(printed.first, printed.last);
}

void TPreviewForm::SaveButtonClick()
{
    // Saving always covers every page, so the signal reports pages 0 to Pages - 1.
    if (SavePreviewPages(this, mDocument, Pages))
        emit pagesPrinted(0, Pages - 1);
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window; only a show from show() or exec() resets the page and lays the pages out again.
    if (event->spontaneous())
        return;
    setCurPage(0);
    UpdatePageButtons();
    PreviewScrollBoxResize();
}

bool TPreviewForm::event(QEvent* event)
{
    // The hint of the control under the mouse goes to the status bar's hint label.
    if (event->type() == QEvent::StatusTip) {
        // Accepting the event keeps the status tip from going on to the parent widget.
        HintLabel->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PreviewScrollBox->viewport()) {
        // A false result from wheelLines, which comes from a turn without a vertical part, falls
        // through to the scroll area's own handling.
        if (event->type() == QEvent::Resize)
            PreviewScrollBoxResize();
        else if (event->type() == QEvent::Wheel)
            return wheelLines(static_cast<QWheelEvent*>(event)->angleDelta().y());
    } else if (watched == PB1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // pageMouse returns true for every event passed to it, so PB1 handles no presses,
            // moves or releases of its own.
            return pageMouse(static_cast<QMouseEvent*>(event));
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TPreviewForm::pageMouse(QMouseEvent* event)
{
    // The point is in PB1's coordinates. With the zoom tool, only left and right presses act: each
    // steps the zoom list through SteppedZoomIndex, which is told whether the left button was
    // pressed. All other mouse events are consumed.
    const QPoint point = event->position().toPoint();
    if (ZoomToolButton->isChecked()) {
        if (event->type() == QEvent::MouseButtonPress &&
            (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
            chooseZoom(
                SteppedZoomIndex(ZoomBox->currentIndex(), event->button() == Qt::LeftButton));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        DownX = point.x();
        DownY = point.y();
        Moving = true;
    } else if (event->type() == QEvent::MouseMove && Moving) {
        QScrollBar* across = PreviewScrollBox->horizontalScrollBar();
        QScrollBar* down = PreviewScrollBox->verticalScrollBar();
        // The panel moves with the scroll, so the page point that was grabbed stays under the
        // mouse. For example, with a press at x 100 and a move to x 90, the scroll bar goes up by
        // 10, the panel shifts 10 left, and the mouse is back at panel x 100, so DownX stays
        // valid. QScrollBar clamps the values to its range.
        across->setValue(across->value() + DownX - point.x());
        down->setValue(down->value() + DownY - point.y());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        Moving = false;
    }
    return true;
}

bool TPreviewForm::wheelLines(int delta)
{
    constexpr int kNotch = 120;
    if (delta == 0)
        return false;
    // Parts of a notch accumulate. With 3 lines per notch, one mouse notch (120) gives 360, which
    // is 3 lines with 0 left over. A touchpad step of 15 gives 45, which is 0 lines, and eight
    // such steps make 3 lines. Division truncates toward zero, so the remainder keeps its sign for
    // either direction.
    mWheelRest += delta * QApplication::wheelScrollLines();
    const int lines = mWheelRest / kNotch;
    mWheelRest -= lines * kNotch;
    QScrollBar* bar = PreviewScrollBox->verticalScrollBar();
    // A positive delta (a turn away from the user) lowers the value, which scrolls up.
    bar->setValue(bar->value() - lines * bar->singleStep());
    return true;
}

} // namespace vq
