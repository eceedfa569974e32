// The page setup dialog: printer, paper size from the printer's list or typed, orientation and
// margins of the template's page.
#pragma once

#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "model/PrinterInformation.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vq {

class TFloatSpinEditZk;

// Choosing a printer makes it the current one at once (a Cancel keeps it). The "Minimal"
// fields show the unprintable border of the printer figures read at start-up or in the last
// "Print setup" (`printerFields`), whatever printer is chosen here.
class TPageSetupForm : public QDialog
{
    Q_OBJECT

public:
    // `printers` and `printerFields` must outlive the dialog.
    TPageSetupForm(PrinterInformation& printers, const PageGeometry& printerFields,
                   QWidget* parent = nullptr);

    // The show step: the paper list, the printer list and the fields from `page`, or the
    // printer's minimal margins when no page is open (nullptr).
    void FormShow(const PageDocument* page);
    // The OK step's values: PageFormName, orientation, size and margins written into `page`.
    void storeInto(PageDocument& page) const;

    // FillPaperList: the current printer's papers, then "Other format"; `formName` chosen, or
    // "Other format" when the printer lacks it (the size fields keep their values), or the first
    // paper for an empty name.
    void FillPaperList(const QString& formName);
    void PrinterComboBoxChange();
    // The paper change rule: "Other format" enables the size fields with their values, a paper
    // disables them and shows its size for the orientation.
    void PaperComboBoxChange();
    void OrientationClick();

    const QList<TPaperNameSizeInfo>& papers() const { return mPapers; }

    QComboBox* PrinterComboBox;
    QComboBox* PaperComboBox;
    TFloatSpinEditZk* PageWidthEdit;
    TFloatSpinEditZk* PageHeightEdit;
    QRadioButton* PortraitRadioButton;
    QRadioButton* LandscapeRadioButton;
    QLabel* PortraitImage;
    QLabel* LandscapeImage;
    TFloatSpinEditZk* LeftEdit;
    TFloatSpinEditZk* RightEdit;
    TFloatSpinEditZk* TopEdit;
    TFloatSpinEditZk* BottomEdit;
    QLineEdit* MinLeftEdit;
    QLineEdit* MinRightEdit;
    QLineEdit* MinTopEdit;
    QLineEdit* MinBottomEdit;

private:
    QWidget* createSizes();
    QWidget* createOrientation();
    QWidget* createMargins();
    void showMinimalMargins();

    PrinterInformation& mPrinters;
    const PageGeometry& mPrinterFields;
    QList<TPaperNameSizeInfo> mPapers;
};

} // namespace vq
