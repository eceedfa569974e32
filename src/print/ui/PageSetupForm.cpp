/*
 * Builds the page setup dialog from three group boxes and fills it in FormShow. The paper choice
 * and the orientation drive the size fields. FillPaperList reloads mPapers from the current
 * printer and selects a paper. PaperComboBoxChange either copies that paper's size for the
 * orientation or enables the fields for a typed size, and OrientationClick swaps the picture and
 * reapplies the size. A printer change makes that printer current and refills the list, keeping
 * the paper by name; storeInto reads every field back into a PageDocument.
 */
#include "PageSetupForm.h"

#include "config/LanguageFile.h"
#include "config/ui/TranslateForm.h"
#include "print/PaperList.h"
#include "utils/Rounding.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vq {
namespace {

// Page sizes from just above 0 to 1000 mm: a size of 0 would divide by 0 when the page is
// fitted or mapped onto the printer's paper.
constexpr double kMinPageSideMM = 0.1;
constexpr double kMaxPageSideMM = 1000;
// Margins may be 0, unlike page sides.
constexpr double kMaxMarginMM = 1000;

// One decimal and a 1 mm step, with values limited to [min, max].
TFloatSpinEditZk* lengthField(QWidget* parent, double min, double max)
{
    auto* field = new TFloatSpinEditZk(parent);
    field->setDecimal(1);
    field->setIncrement(1);
    field->setMinValue(min);
    field->setMaxValue(max);
    return field;
}

// Read-only and narrow: these show the printer's minimal margins and take no input.
QLineEdit* minimalField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setMaximumWidth(60);
    return field;
}

// A sheet of paper with a few lines of text, upright or lying.
QPixmap orientationPicture(bool landscape)
{
    // The sheet is centred in a 48 px square; landscape 44 x 32 sits at (2, 8).
    const QSize sheet = landscape ? QSize(44, 32) : QSize(32, 44);
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect page(QPoint((48 - sheet.width()) / 2, (48 - sheet.height()) / 2), sheet);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::darkGray);
    // Text lines every 5 px, inset 5 px from the sides, starting 6 px below the top and stopping
    // before 4 px above the bottom.
    for (int y = page.top() + 6; y < page.bottom() - 4; y += 5)
        painter.drawLine(page.left() + 5, y, page.right() - 5, y);
    return picture;
}

} // namespace

TPageSetupForm::TPageSetupForm(PrinterInformation& printers, const PageGeometry& printerFields,
                               QWidget* parent)
    : QDialog(parent)
    , mPrinters(printers)
    , mPrinterFields(printerFields)
{
    setWindowTitle(QStringLiteral("Page setup"));
    PrinterComboBox = new QComboBox(this);
    auto* printerRow = new QFormLayout;
    printerRow->addRow(QStringLiteral("Printer"), PrinterComboBox);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* middle = new QHBoxLayout;
    // createOrientation and createMargins, and createSizes below, must run before the connects at
    // the end, which use the widgets they create.
    middle->addWidget(createOrientation());
    middle->addWidget(createMargins());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(printerRow);
    layout->addWidget(createSizes());
    layout->addLayout(middle);
    layout->addWidget(buttons);

    // activated is emitted only for a user's choice, so the programmatic refill in FormShow does
    // not change the current printer.
    connect(PrinterComboBox, &QComboBox::activated, this, &TPageSetupForm::PrinterComboBoxChange);
    // currentIndexChanged also fires on programmatic changes, which is why FillPaperList blocks it
    // while refilling.
    connect(PaperComboBox, &QComboBox::currentIndexChanged, this,
            &TPageSetupForm::PaperComboBoxChange);
    // The two radio buttons are exclusive, so portrait's toggled fires for a change in either
    // direction.
    connect(PortraitRadioButton, &QRadioButton::toggled, this, &TPageSetupForm::OrientationClick);
    TranslateForm(this, CurrentLanguageFile());
}

QWidget* TPageSetupForm::createSizes()
{
    auto* group = new QGroupBox(QStringLiteral("Sizes"), this);
    PaperComboBox = new QComboBox(group);
    PageWidthEdit = lengthField(group, kMinPageSideMM, kMaxPageSideMM);
    PageHeightEdit = lengthField(group, kMinPageSideMM, kMaxPageSideMM);
    auto* layout = new QFormLayout(group);
    layout->addRow(PaperComboBox);
    layout->addRow(QStringLiteral("Page width, mm."), PageWidthEdit);
    layout->addRow(QStringLiteral("Page height, mm"), PageHeightEdit);
    return group;
}

QWidget* TPageSetupForm::createOrientation()
{
    auto* group = new QGroupBox(QStringLiteral("Orientation"), this);
    PortraitRadioButton = new QRadioButton(QStringLiteral("Portrait"), group);
    LandscapeRadioButton = new QRadioButton(QStringLiteral("Landscape"), group);
    PortraitRadioButton->setChecked(true);
    PortraitImage = new QLabel(group);
    PortraitImage->setPixmap(orientationPicture(false));
    LandscapeImage = new QLabel(group);
    LandscapeImage->setPixmap(orientationPicture(true));
    LandscapeImage->hide();
    auto* layout = new QGridLayout(group);
    layout->addWidget(PortraitRadioButton, 0, 0);
    layout->addWidget(LandscapeRadioButton, 1, 0);
    layout->addWidget(PortraitImage, 0, 1, 2, 1);
    layout->addWidget(LandscapeImage, 0, 1, 2, 1);
    return group;
}

QWidget* TPageSetupForm::createMargins()
{
    auto* group = new QGroupBox(QStringLiteral("Fields, mm"), this);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Minimal"), group), 0, 2);
    const QString names[] = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
                             QStringLiteral("Bottom")};
    TFloatSpinEditZk** fields[] = {&LeftEdit, &RightEdit, &TopEdit, &BottomEdit};
    QLineEdit** minimal[] = {&MinLeftEdit, &MinRightEdit, &MinTopEdit, &MinBottomEdit};
    for (int i = 0; i < 4; ++i) {
        *fields[i] = lengthField(group, 0, kMaxMarginMM);
        *minimal[i] = minimalField(group);
        layout->addWidget(new QLabel(names[i], group), i + 1, 0);
        layout->addWidget(*fields[i], i + 1, 1);
        layout->addWidget(*minimal[i], i + 1, 2);
    }
    return group;
}

void TPageSetupForm::FormShow(const PageDocument* page)
{
    FillPaperList(page ? page->PageFormName : QString());
    // Brings the pictures and the size fields in line with the radio buttons as they stand.
    OrientationClick();
    {
        const QSignalBlocker blocker(PrinterComboBox);
        PrinterComboBox->clear();
        PrinterComboBox->addItems(mPrinters.printerNames());
        // findText gives -1, no selection, when the current printer is not in the list.
        PrinterComboBox->setCurrentIndex(PrinterComboBox->findText(mPrinters.currentPrinter()));
    }
    const PageGeometry& p = mPrinterFields;
    // With a page, its stored values are shown; without one, each margin starts at the printer's
    // minimal margin, rounded.
    if (page) {
        PageWidthEdit->setValue(page->PageWidthMM);
        PageHeightEdit->setValue(page->PageHeightMM);
        LeftEdit->setValue(page->MarginLeftMM);
        RightEdit->setValue(page->MarginRightMM);
        TopEdit->setValue(page->MarginTopMM);
        BottomEdit->setValue(page->MarginBottomMM);
    } else {
        LeftEdit->setValue(roundHalfEven(MinimalMarginMM(p.PrinterOffsetLeft, p.PrinterDpiWidth)));
        RightEdit->setValue(
            roundHalfEven(MinimalMarginMM(p.PrinterOffsetRight, p.PrinterDpiWidth)));
        TopEdit->setValue(roundHalfEven(MinimalMarginMM(p.PrinterOffsetTop, p.PrinterDpiHeight)));
        BottomEdit->setValue(
            roundHalfEven(MinimalMarginMM(p.PrinterOffsetBottom, p.PrinterDpiHeight)));
    }
    showMinimalMargins();
    // Checked last: if this changes the orientation, OrientationClick runs and replaces the page
    // sizes from 813 and 814 with the listed paper's size; "Other format" keeps them.
    LandscapeRadioButton->setChecked(page && page->PageOrientation == 1);
}

void TPageSetupForm::showMinimalMargins()
{
    const PageGeometry& p = mPrinterFields;
    MinLeftEdit->setText(
        MinimalMarginText(MinimalMarginMM(p.PrinterOffsetLeft, p.PrinterDpiWidth)));
    MinRightEdit->setText(
        MinimalMarginText(MinimalMarginMM(p.PrinterOffsetRight, p.PrinterDpiWidth)));
    MinTopEdit->setText(MinimalMarginText(MinimalMarginMM(p.PrinterOffsetTop, p.PrinterDpiHeight)));
    MinBottomEdit->setText(
        MinimalMarginText(MinimalMarginMM(p.PrinterOffsetBottom, p.PrinterDpiHeight)));
}

void TPageSetupForm::FillPaperList(const QString& formName)
{
    // A fresh list from the printer current at this moment.
    mPapers = mPrinters.paperSizes();
    {
        // The blocker keeps PaperComboBoxChange from running on each step of the refill; it runs
        // once below instead.
        const QSignalBlocker blocker(PaperComboBox);
        PaperComboBox->clear();
        PaperComboBox->addItems(PaperChoices(mPapers));
        // Without a page the first paper is offered.
        PaperComboBox->setCurrentIndex(formName.isEmpty() ? 0
                                                          : InitialPaperIndex(mPapers, formName));
    }
    PaperComboBoxChange();
}

void TPageSetupForm::PrinterComboBoxChange()
{
    mPrinters.setCurrentPrinter(PrinterComboBox->currentText());
    // The arguments are evaluated before FillPaperList replaces mPapers, so the name comes from
    // the old printer's list and the same paper stays chosen if the new printer has it.
    FillPaperList(PageFormNameFor(mPapers, PaperComboBox->currentIndex()));
}

void TPageSetupForm::PaperComboBoxChange()
{
    const int index = PaperComboBox->currentIndex();
    // The "Other format" entry sits at index mPapers.size(), after the papers, and -1 means
    // nothing is selected; both leave the sizes to the user.
    const bool other = index < 0 || index >= mPapers.size();
    PageWidthEdit->setEnabled(other);
    PageHeightEdit->setEnabled(other);
    if (other)
        return;
    const QSizeF size = PaperSizeMM(mPapers[index], LandscapeRadioButton->isChecked());
    PageWidthEdit->setValue(size.width());
    PageHeightEdit->setValue(size.height());
}

void TPageSetupForm::OrientationClick()
{
    // Only the picture for the checked orientation is visible; both share one grid cell.
    PortraitImage->setVisible(PortraitRadioButton->isChecked());
    LandscapeImage->setVisible(LandscapeRadioButton->isChecked());
    PaperComboBoxChange();
}

void TPageSetupForm::storeInto(PageDocument& page) const
{
    page.PageFormName = PageFormNameFor(mPapers, PaperComboBox->currentIndex());
    // 0 for portrait, 1 for landscape, matching the test in FormShow.
    page.PageOrientation = PortraitRadioButton->isChecked() ? 0 : 1;
    // Read even when the fields are disabled, because they then hold the listed paper's size.
    page.PageWidthMM = PageWidthEdit->Value();
    page.PageHeightMM = PageHeightEdit->Value();
    page.MarginLeftMM = LeftEdit->Value();
    page.MarginRightMM = RightEdit->Value();
    page.MarginTopMM = TopEdit->Value();
    page.MarginBottomMM = BottomEdit->Value();
}

} // namespace vq
