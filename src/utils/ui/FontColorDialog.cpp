// The font dialog with a colour button.
#include "utils/ui/FontColorDialog.h"

#include "utils/ui/DialogService.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

FontColorDialog::FontColorDialog(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent)
    , mColor(color)
{
    setWindowTitle(QStringLiteral("Font"));
    mFontDialog = new QFontDialog(font, this);
    // NoButtons and the Qt::Widget flag turn the font dialog into an embedded panel, so this
    // dialog's own OK and Cancel decide the answer.
    mFontDialog->setOptions(QFontDialog::NoButtons);
    mFontDialog->setWindowFlags(Qt::Widget);
    mColorButton = new QPushButton(QStringLiteral("Color"), this);
    mColorButton->setObjectName(QStringLiteral("ColorButton"));
    connect(mColorButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mColorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mFontDialog);
    layout->addLayout(bottom);
    showColor();
}

QFont FontColorDialog::selectedFont() const
{
    // Reads the embedded dialog's current font, since that dialog is never accepted itself and its
    // selectedFont is not set.
    return mFontDialog->currentFont();
}

void FontColorDialog::chooseColor()
{
    // Goes through dialogs(), so an installed service answers; Cancel leaves mColor and the swatch
    // unchanged.
    if (const std::optional<QColor> chosen = dialogs().color(this, mColor)) {
        mColor = *chosen;
        showColor();
    }
}

void FontColorDialog::showColor()
{
    QPixmap swatch(16, 16);
    swatch.fill(mColor);
    // The default black pen outlines the swatch so a white colour still shows; the rectangle is
    // shrunk by one pixel so its right and bottom edges fall inside the pixmap.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    mColorButton->setIcon(QIcon(swatch));
}

} // namespace vq
