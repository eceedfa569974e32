// The page setup and label setup dialogs over a fake printer: paper list, orientation, other
// format, minimal margins, OK values, printer change; live label rules moving the figures.
#include "print/ui/PageSetupForm.h"
#include "print/ui/SetupLabelsForm.h"
#include "support/FigureBuilder.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace vq;

namespace {

// Sixty characters long, as the paper list test asserts, so it is longer than the 50 characters a
// stored form name is cut to, and the stored name no longer matches this listed paper.
const QString kLongName =
    QStringLiteral("Driver form with a very long name: sixty characters, exactly");

// Printer information with two printers whose paper lists differ and no capabilities.
// setCurrentPrinter only records the name in current, so a test can read which printer the form
// chose.
class FakePrinters : public PrinterInformation
{
public:
    QStringList printerNames() const override { return {"Office", "Labels"}; }
    QString currentPrinter() const override { return current; }
    std::optional<PrinterCaps> capabilities() const override { return std::nullopt; }
    // Sizes are in tenths of a millimetre: 2100 x 2970 shows as "A4, 210 x 297 mm", and 1000 x
    // 1480 gives a 100 mm width edit.
    QList<TPaperNameSizeInfo> paperSizes() const override
    {
        // The Labels printer lists one paper, so after a printer change the paper combo holds it
        // and "Other format", two entries.
        if (current == QLatin1String("Labels"))
            return {{"Label roll", 1000, 620}};
        return {{"A4", 2100, 2970}, {"Letter", 2159, 2794}, {kLongName, 1000, 1480}};
    }
    void setCurrentPrinter(const QString& name) override { current = name; }

    // Starts at Office, so every form opens on the three-paper list.
    QString current = QStringLiteral("Office");
};

// 600 dpi with a 100-dot left and a 50-dot top offset: 100 / 600 x 25.4 = 4.23 mm shows as "4.2",
// and 50 / 600 x 25.4 = 2.12 mm as "2.1". The right offset stays 0 and shows as "0.0".
PageGeometry printerWithBorder()
{
    PageGeometry geometry;
    geometry.PrinterDpiWidth = geometry.PrinterDpiHeight = 600;
    geometry.PrinterOffsetLeft = 100;
    geometry.PrinterOffsetTop = 50;
    return geometry;
}

// Starts from a reset QSL card page so that margins and other fields hold defaults. Then it sets
// only the form name and the size in millimetres.
PageDocument pageNamed(const QString& name, double width, double height)
{
    PageDocument page;
    ResetPage(page, PageType::QslCard, PageDefaults{});
    page.PageFormName = name;
    page.PageWidthMM = width;
    page.PageHeightMM = height;
    return page;
}

} // namespace

class TestPageSetupForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fixed US English locale makes the sizes in the combo texts use a decimal point.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void landscapeSwapsTheListedSize()
    {
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        PageDocument page = pageNamed("A4", 210, 297);
        form.FormShow(&page);
        QCOMPARE(form.PaperComboBox->currentText(), QStringLiteral("A4, 210 x 297 mm"));
        QCOMPARE(form.PaperComboBox->itemText(form.PaperComboBox->count() - 1),
                 QStringLiteral("Other format"));
        // A listed paper fixes the size, so the size edits stay disabled until "Other format" is
        // chosen.
        QVERIFY(!form.PageWidthEdit->isEnabled());
        form.LandscapeRadioButton->setChecked(true);
        // Landscape swaps the listed 210 x 297 mm into the edits. storeInto then writes
        // orientation 1 with the swapped size.
        QCOMPARE(form.PageWidthEdit->Value(), 297.0);
        QCOMPARE(form.PageHeightEdit->Value(), 210.0);
        QVERIFY(form.LandscapeImage->isVisibleTo(&form));
        QVERIFY(!form.PortraitImage->isVisibleTo(&form));
        form.LeftEdit->setValue(12.5);
        form.storeInto(page);
        QCOMPARE(page.PageFormName, QStringLiteral("A4"));
        QCOMPARE(page.PageOrientation, quint8(1));
        QCOMPARE(page.PageWidthMM, 297.0);
        QCOMPARE(page.PageHeightMM, 210.0);
        QCOMPARE(page.MarginLeftMM, 12.5);
    }

    void otherFormatKeepsTheTypedSize()
    {
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        PageDocument page = pageNamed("Letter", 215.9, 279.4);
        form.FormShow(&page);
        form.PaperComboBox->setCurrentIndex(form.papers().size()); // "Other format"
        QVERIFY(form.PageWidthEdit->isEnabled() && form.PageHeightEdit->isEnabled());
        QCOMPARE(form.PageWidthEdit->Value(), 215.9);
        form.PageWidthEdit->setValue(0); // no page of 0 mm
        // The edits clamp to 0.1 to 1000 mm: 0 becomes 0.1 and 5000 becomes 1000.
        QCOMPARE(form.PageWidthEdit->Value(), 0.1);
        form.PageHeightEdit->setValue(5000);
        QCOMPARE(form.PageHeightEdit->Value(), 1000.0);
        form.storeInto(page);
        // On "Other format" the stored form name is that literal text, and the size is the typed
        // one.
        QCOMPARE(page.PageFormName, QStringLiteral("Other format"));
        QCOMPARE(page.PageWidthMM, 0.1);
    }

    // Neither name is on the Office list. The cut name fails because only the full 60-character
    // name is listed.
    void unknownPaperKeepsThePageSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("paper the printer lacks") << "A6";
        QTest::newRow("60-character name stored cut to 50") << kLongName.left(50);
    }

    void unknownPaperKeepsThePageSize()
    {
        QFETCH(QString, name);
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        PageDocument page = pageNamed(name, 105, 148);
        const PageDocument before = page;
        // An unknown name opens on "Other format". Storing right away keeps the page's own 105 x
        // 148 mm size and its margins, which are compared with the copy taken before the form was
        // shown.
        form.FormShow(&page);
        QCOMPARE(form.PaperComboBox->currentText(), QStringLiteral("Other format"));
        form.storeInto(page);
        QCOMPARE(page.PageWidthMM, 105.0);
        QCOMPARE(page.PageHeightMM, 148.0);
        QCOMPARE(page.PageFormName, QStringLiteral("Other format"));
        QCOMPARE(page.MarginLeftMM, before.MarginLeftMM);
    }

    void longPaperNameIsStoredCut()
    {
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        PageDocument page = pageNamed("A4", 210, 297);
        form.FormShow(&page);
        // Index 2 is the long-named driver form, 1000 tenths, so 100 mm wide.
        form.PaperComboBox->setCurrentIndex(2);
        QCOMPARE(form.PageWidthEdit->Value(), 100.0);
        form.storeInto(page);
        QCOMPARE(page.PageFormName, kLongName.left(50));
    }

    void minimalMargins()
    {
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        form.FormShow(nullptr); // no page open: margins from the printer
        // The minimal fields show one decimal, while the margin edits start at 4.0 and 2.0 mm.
        // With no page, the paper list starts on its first entry.
        QCOMPARE(form.MinLeftEdit->text(), QStringLiteral("4.2"));
        QCOMPARE(form.MinTopEdit->text(), QStringLiteral("2.1"));
        QCOMPARE(form.MinRightEdit->text(), QStringLiteral("0.0"));
        QVERIFY(form.MinLeftEdit->isReadOnly());
        QCOMPARE(form.LeftEdit->Value(), 4.0);
        QCOMPARE(form.TopEdit->Value(), 2.0);
        QCOMPARE(form.PaperComboBox->currentIndex(), 0);
    }

    void printerChangeRefillsThePapers()
    {
        FakePrinters printers;
        const PageGeometry caps = printerWithBorder();
        TPageSetupForm form(printers, caps);
        PageDocument page = pageNamed("A4", 210, 297);
        form.FormShow(&page);
        QCOMPARE(form.PrinterComboBox->currentText(), QStringLiteral("Office"));
        form.PrinterComboBox->setCurrentIndex(1);
        // The handler is called directly after the index is set, so the check does not depend on
        // the combo's signal.
        form.PrinterComboBoxChange();
        QCOMPARE(printers.current, QStringLiteral("Labels")); // chosen at once, kept on Cancel
        QCOMPARE(form.PaperComboBox->count(), 2);
        // Labels does not list A4, so the page falls to "Other format" and keeps its 210 mm width.
        QCOMPARE(form.PaperComboBox->currentText(), QStringLiteral("Other format"));
        QCOMPARE(form.PageWidthEdit->Value(), 210.0);
        QCOMPARE(form.MinLeftEdit->text(), QStringLiteral("4.2")); // not read again
    }

    void labelSetupAppliesLive()
    {
        PageDocument page;
        ResetPage(page, PageType::Labels, PageDefaults{});
        // One square whose left edge, XBegin, starts at 50. Margin changes should move it.
        page.figures << test::figureAt(TFigureType::ftSquare, 50, 60, 150, 120);
        PageGeometry geometry;
        geometry.UpdatePageSetup(page);
        int applied = 0;
        // Each edit goes to the callback, which applies it to the page and counts it. The page
        // therefore shows every live change.
        TSetupLabelsForm form(page, geometry, [&](const LabelSheetEdit& edit) {
            ApplyLabelSheetEdit(page, edit);
            ++applied;
        });
        form.show();
        QCOMPARE(applied, 0); // showing five rows applies nothing
        QCOMPARE(form.HorzStepEdit->Value(), 95.0);

        form.LeftMarginEdit->setValue(15);
        // Raising the left margin to 15 mm moves the figure from XBegin 50 to 69 and stores the
        // margin on the page.
        QCOMPARE(page.figures[0].XBegin, 69);
        QCOMPARE(page.LabelLeftMarginMM, 15.0);

        form.ColumnsEdit->setValue(3); // 15 + 3 x 95 mm is wider than the page
        // The column count falls back to 2 both in the spin box and on the page.
        QCOMPARE(form.ColumnsEdit->value(), 2);
        QCOMPARE(page.LabelColumns, 2);

        form.LabelWidthEdit->setValue(100);
        // A label width above the 95 mm step raises the step to 100 mm.
        QCOMPARE(form.HorzStepEdit->Value(), 100.0);
        QCOMPARE(page.LabelHorzStepMM, 100.0);

        form.LabelWidthEdit->setValue(63.5);
        form.LabelHeightEdit->setValue(38.1);
        form.LeftMarginEdit->setValue(10);
        // Autosize makes the steps equal the label size, 63.5 x 38.1 mm. It fits 3 columns and 7
        // rows from the 10 mm margin, and the figure returns to XBegin 50.
        form.AutosizeButtonClick();
        QCOMPARE(form.HorzStepEdit->Value(), 63.5);
        QCOMPARE(form.VertStepEdit->Value(), 38.1);
        QCOMPARE(form.ColumnsEdit->value(), 3);
        QCOMPARE(form.RowsEdit->value(), 7);
        QCOMPARE(page.LabelRows, 7);
        QCOMPARE(page.figures[0].XBegin, 50);
        // Every change above was applied on its own, so the count exceeds five.
        QVERIFY(applied > 5);
    }
};

// QTEST_MAIN creates a QApplication, which the dialogs need in order to be shown.
QTEST_MAIN(TestPageSetupForm)
#include "tst_pagesetupform.moc"
