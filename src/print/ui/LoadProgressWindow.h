// The small window that counts the QSOs while a log is converted.
#pragma once

#include <QFrame>

class QLabel;

namespace vq {

// Frameless, always on top, centred on the screen, sized to its two labels: "Load QSO:" (or
// "Sorting... ") and the bold running count + " QSO". It is application-modal while shown, so
// the rest of the program takes no input during a conversion; it cannot be closed by the user (hide
// it when the conversion ends).
class LoadProgressWindow : public QFrame
{
    Q_OBJECT

public:
    explicit LoadProgressWindow(QWidget* parent = nullptr);

    void setCount(int qsoCount);
    void setSorting();
    // Shows the window centred on the screen.
    void showCentred();

    QString captionText() const;
    QString countText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* mCaptionLabel;
    QLabel* mLoadedQSOLabel;
};

} // namespace vq
