/*
 * A raised, frameless tool window with a caption and a bold count label. setCount and setSorting
 * change the text and resize the frame to fit it. showCentred sizes the window before centring it
 * on the primary screen. Application modality blocks other windows while it is shown, and
 * closeEvent refuses every close request, so only hide() removes the window.
 */
#include "LoadProgressWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace vq {

LoadProgressWindow::LoadProgressWindow(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , mCaptionLabel(new QLabel(QStringLiteral("Load QSO:"), this))
    , mLoadedQSOLabel(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Load ADIF file"));
    setWindowModality(Qt::ApplicationModal);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = mLoadedQSOLabel->font();
    bold.setBold(true);
    mLoadedQSOLabel->setFont(bold);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(mCaptionLabel);
    layout->addWidget(mLoadedQSOLabel);
    // The window starts showing "0 QSO" and already has a size.
    setCount(0);
}

void LoadProgressWindow::setCount(int qsoCount)
{
    mLoadedQSOLabel->setText(QString::number(qsoCount) + QStringLiteral(" QSO"));
    // The count text grows, from 999 to 1000 for example, so the frame is resized to keep it
    // whole.
    adjustSize();
}

void LoadProgressWindow::setSorting()
{
    mCaptionLabel->setText(QStringLiteral("Sorting... "));
    adjustSize();
}

void LoadProgressWindow::showCentred()
{
    // The size is fixed first so the centring uses the final rectangle.
    adjustSize();
    // Without a primary screen the window shows wherever it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    show();
}

QString LoadProgressWindow::captionText() const
{
    return mCaptionLabel->text();
}

QString LoadProgressWindow::countText() const
{
    return mLoadedQSOLabel->text();
}

void LoadProgressWindow::closeEvent(QCloseEvent* event)
{
    // The conversion offers no cancel; the window goes when it ends.
    event->ignore();
}

} // namespace vq
