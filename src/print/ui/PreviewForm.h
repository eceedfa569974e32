// The preview window: the pages of a document from a log, zoomed and paged through, printed or
// saved as JPEG images.
#pragma once

#include "print/PrintComposition.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMouseEvent;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace vq {

class PreviewPageView;

// Modal and maximised. Every paint draws its pages afresh with DrawPrintPage at the current
// zoom; nothing is cached. The document (with the page macros switched on) and the printer must
// outlive the window. Set Pages before showing it; each showing starts at page 1, 100%, one page,
// zoom tool.
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    TPreviewForm(const PrintDocument& document, QPrinter& printer, QWidget* parent = nullptr);

    int Pages = 0;
    int CurPage() const { return FCurPage; }
    void setCurPage(int value);
    // Screen pixels per page pixel.
    double Zoom() const { return mZoom; }

    // Tool bar.
    QAction* PrintButton;
    QAction* PrevButton;
    QAction* NextButton;
    QComboBox* ZoomBox;
    QAction* FitPageButton;
    QAction* FitWidthButton;
    QAction* GridButton;
    QAction* ZoomToolButton;
    QAction* HandToolButton;
    QAction* OnePageButton;
    QAction* TwoPageButton;
    QAction* SaveButton;
    QAction* CloseButton;
    // Status bar.
    QAction* FirstPageButton;
    QAction* PriorPageButton;
    QAction* NextPageButton;
    QAction* LastPageButton;
    QAction* GoToPageButton;
    QLabel* CurPageLabel;
    QLabel* ZoomLabel;
    QLabel* HintLabel;
    // The scroll box with the dark container and its two page panels.
    QScrollArea* PreviewScrollBox;
    QWidget* ContainerPanel;
    PreviewPageView* PB1;
    PreviewPageView* PB2;

    // Lays the page panels out for the zoom list's choice and the scroll box's size.
    void PreviewScrollBoxResize();
    void UpdatePageButtons();

signals:
    // Pages `first` to `last` (zero-based) were printed or saved as images.
    void pagesPrinted(int first, int last);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addTool(QWidget* bar, const QString& text, const QString& hint, bool checkable);
    void createToolBar(QWidget* bar);
    void createStatusBar(QWidget* bar);
    void connectCommands();
    void chooseZoom(int index);
    void showPages(bool two);
    void toolChanged();
    void repaintPages();
    void movePage(int page);
    void GoToPageClick();
    void PrintButtonClick();
    void SaveButtonClick();
    bool pageMouse(QMouseEvent* event);
    // A vertical wheel turn scrolls wheelScrollLines() lines per notch of 120, small touchpad
    // steps in proportion; false (left to the scroll area) for a turn without a vertical part.
    bool wheelLines(int delta);

    const PrintDocument& mDocument;
    QPrinter& mPrinter;
    int FCurPage = 0;
    double mZoom = 1;
    int DownX = 0;
    int DownY = 0;
    bool Moving = false;
    int mWheelRest = 0; // wheel units times lines not yet scrolled
    bool mLayingOut = false;
};

} // namespace vq
