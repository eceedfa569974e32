// The font dialog with a text colour beside the font, as figures keep both.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace vq {

// QFontDialog embedded without its buttons, with a "Color" button that picks the text colour
// (through the dialog service) and shows it as a swatch, then OK and Cancel.
class FontColorDialog : public QDialog
{
    Q_OBJECT

public:
    FontColorDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColor() const { return mColor; }

private:
    void chooseColor();
    void showColor();

    QFontDialog* mFontDialog = nullptr;
    QPushButton* mColorButton = nullptr;
    QColor mColor;
};

} // namespace vq
