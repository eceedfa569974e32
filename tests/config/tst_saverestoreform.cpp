// Window place and control values across runs: stored keys and texts, corrections on restoring.
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/ControlRegistry.h"
#include "config/ui/SaveRestoreForm.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

using namespace vq;

namespace {

// Section the form's values are stored under; the window's object name is set to it, and every
// read below looks in this section.
const QString kSection = QStringLiteral("TestForm");

// A window with one control of each registered kind.
struct Form
{
    // Registers each control under the name used in the "Name.Property" entries. The step range
    // 2..10 and start value 3 give the limited and untouched values expected in
    // storedTextsThatDoNotFit.
    Form()
    {
        window.setObjectName(kSection);
        window.resize(300, 200);
        grid.setCheckable(true);
        step.setRange(2, 10);
        step.setValue(3);
        styles.addItems({QStringLiteral("Line"), QStringLiteral("Dash"), QStringLiteral("Dot")});
        units.addItems({QStringLiteral("Mm"), QStringLiteral("Pixels")});
        field.setDecimal(1);
        controls.addChecked(QStringLiteral("ShowGridMenu"), &grid);
        controls.addValue(QStringLiteral("GridStepEdit"), &step);
        controls.addItemIndex(QStringLiteral("LineStyleComboBox"), &styles);
        controls.addText(QStringLiteral("GridStepFormatComboBox"), &units);
        controls.addValue(QStringLiteral("MarginEdit"), &field);
    }
    // Entries in the "Control.Property" form; the store key replaces the dot with an underscore,
    // so "GridStepEdit.Value" becomes "GridStepEdit_Value".
    QStringList entries() const
    {
        return {QStringLiteral("ShowGridMenu.Checked"), QStringLiteral("GridStepEdit.Value"),
                QStringLiteral("LineStyleComboBox.ItemIndex"),
                QStringLiteral("GridStepFormatComboBox.Text"), QStringLiteral("MarginEdit.Value")};
    }
    // window is declared first, so it is constructed before, and destroyed after, the controls
    // that name it as their parent.
    QWidget window;
    QAction grid{&window};
    QSpinBox step{&window};
    QComboBox styles{&window};
    QComboBox units{&window};
    TFloatSpinEditZk field{&window};
    // Holds pointers to the members above; as the last member it is destroyed first, before the
    // controls it points to.
    ControlRegistry controls;
};

} // namespace

class TstSaveRestoreForm : public QObject
{
    Q_OBJECT

private slots:
    void controlValuesAreStoredInTheirTextForms();
    void controlValuesComeBack();
    void storedTextsThatDoNotFit_data();
    void storedTextsThatDoNotFit();
    void floatValueIgnoresTheLocaleSeparator();
    void unregisteredEntriesAreSkipped();
    void firstRunKeepsTheDesignedPlace();
    void placeComesBack();
    void edgeNearTheScreenEdgeIsCorrected_data();
    void edgeNearTheScreenEdgeIsCorrected();
    void placeOnADetachedScreenMovesToThePrimary();
    void fixedSizeWindowStoresNoSize();
    void damagedPlaceStaysWithinReach();
    void maximisedWindowStoresItsNormalPlace();
};

void TstSaveRestoreForm::controlValuesAreStoredInTheirTextForms()
{
    Form form;
    form.grid.setChecked(true);
    form.step.setValue(7);
    form.styles.setCurrentIndex(2);
    form.units.setCurrentIndex(1);
    form.field.setValue(12.5);
    TZkIniFile store;
    // One save writes every registered value and the window place into kSection.
    SaveRestoreForm(form.window, store, SaveRestoreMode::Save, &form.controls, form.entries());
    // Booleans are stored as the word True, not as 1.
    QCOMPARE(store.ReadString(kSection, QStringLiteral("ShowGridMenu_Checked")), "True");
    QCOMPARE(store.ReadString(kSection, QStringLiteral("GridStepEdit_Value")), "7");
    QCOMPARE(store.ReadString(kSection, QStringLiteral("LineStyleComboBox_ItemIndex")), "2");
    QCOMPARE(store.ReadString(kSection, QStringLiteral("GridStepFormatComboBox_Text")), "Pixels");
    QCOMPARE(store.ReadString(kSection, QStringLiteral("MarginEdit_Value")), "12.5");
    // The place keys are written even for a window that was never shown.
    for (const QString& key : {kKeyLeft, kKeyTop, kKeyState, kKeyWidth, kKeyHeight, kKeyFormStyle})
        QVERIFY2(!store.ReadString(kSection, key).isEmpty(), qPrintable(key));
    // State 0 stands for a normal window; maximisedWindowStoresItsNormalPlace expects 2 for a
    // maximised one.
    QCOMPARE(store.ReadInteger(kSection, kKeyState, -1), 0);
    QCOMPARE(store.ReadInteger(kSection, kKeyFormStyle, -1), 0);
}

void TstSaveRestoreForm::controlValuesComeBack()
{
    TZkIniFile store;
    {
        // This form is destroyed before the second is built, so the restore can only take its
        // values from the store.
        Form form;
        form.grid.setChecked(true);
        form.step.setValue(9);
        form.styles.setCurrentIndex(1);
        form.units.setCurrentIndex(1);
        form.field.setValue(3.5);
        SaveRestoreForm(form.window, store, SaveRestoreMode::Save, &form.controls, form.entries());
    }
    Form form;
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore, &form.controls, form.entries());
    QVERIFY(form.grid.isChecked());
    QCOMPARE(form.step.value(), 9);
    QCOMPARE(form.styles.currentIndex(), 1);
    // The unit is stored as text, so the restored text is compared rather than the index.
    QCOMPARE(form.units.currentText(), QStringLiteral("Pixels"));
    QCOMPARE(form.field.Value(), 3.5);
}

void TstSaveRestoreForm::storedTextsThatDoNotFit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // The expected state is four values joined by spaces, in the order storedTextsThatDoNotFit
    // builds them.
    QTest::addColumn<QString>("shown"); // grid mark, step, style, unit
    QTest::newRow("boolean in any case") << "ShowGridMenu_Checked"
                                         << "tRUE"
                                         << "1 3 0 Mm";
    QTest::newRow("unknown boolean leaves the mark") << "ShowGridMenu_Checked"
                                                     << "maybe"
                                                     << "0 3 0 Mm";
    // "x" reads as 0, and the spin box's minimum of 2 then limits it, giving "0 2 0 Mm".
    QTest::newRow("bad integer restores 0, limited") << "GridStepEdit_Value"
                                                     << "x"
                                                     << "0 2 0 Mm";
    // An index outside 0..2 leaves the combo box at its start index 0 rather than clearing it.
    QTest::newRow("index past the list ignored") << "LineStyleComboBox_ItemIndex"
                                                 << "255"
                                                 << "0 3 0 Mm";
    QTest::newRow("negative index ignored") << "LineStyleComboBox_ItemIndex"
                                            << "-1"
                                            << "0 3 0 Mm";
    QTest::newRow("combo text in another case") << "GridStepFormatComboBox_Text"
                                                << "pixels"
                                                << "0 3 0 Pixels";
    QTest::newRow("combo text without a match selects the first item")
        << "GridStepFormatComboBox_Text"
        << "Inch"
        << "0 3 0 Mm";
}

void TstSaveRestoreForm::storedTextsThatDoNotFit()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Form form;
    // Starting units at Pixels means only a restored "no match" can bring it back to Mm. For every
    // other key it is reset to Mm, so those rows expect the default unit.
    form.units.setCurrentIndex(1); // so that "no match" visibly selects the first item
    if (key != QLatin1String("GridStepFormatComboBox_Text"))
        form.units.setCurrentIndex(0);
    TZkIniFile store;
    store.WriteString(kSection, key, stored);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore, &form.controls, form.entries());
    // The four values in the order of the "shown" column, for example "0 3 0 Mm" for an untouched
    // form.
    const QString state = QStringLiteral("%1 %2 %3 %4")
                              .arg(int(form.grid.isChecked()))
                              .arg(form.step.value())
                              .arg(form.styles.currentIndex())
                              .arg(form.units.currentText());
    QCOMPARE(state, shown);
}

void TstSaveRestoreForm::floatValueIgnoresTheLocaleSeparator()
{
    // Keeps the current default locale so it can be put back. The German default uses a comma as
    // its decimal separator, yet both reading and writing must keep the dot.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    Form form;
    TZkIniFile store;
    store.WriteString(kSection, QStringLiteral("MarginEdit_Value"), QStringLiteral("12.5"));
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore, &form.controls, form.entries());
    QCOMPARE(form.field.Value(), 12.5);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Save, &form.controls, form.entries());
    QCOMPARE(store.ReadString(kSection, QStringLiteral("MarginEdit_Value")), "12.5");
    QLocale::setDefault(saved);
}

void TstSaveRestoreForm::unregisteredEntriesAreSkipped()
{
    Form form;
    TZkIniFile store;
    store.WriteString(kSection, QStringLiteral("GridStepEdit_Value"), QStringLiteral("8"));
    // Only GridStepEdit.Value names a registered property. The unknown control and the OnChange
    // property must be passed over without stopping the restore of the later entry.
    const QStringList entries = {QStringLiteral("RemovedControl.Value"),
                                 QStringLiteral("GridStepEdit.OnChange"),
                                 QStringLiteral("GridStepEdit.Value")};
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore, &form.controls, entries);
    QCOMPARE(form.step.value(), 8);
}

void TstSaveRestoreForm::firstRunKeepsTheDesignedPlace()
{
    Form form;
    TZkIniFile store;
    // Without a registry or entries, only the window place is handled. With no stored keys, the
    // window keeps position 0,0 and the 300 by 200 size set in Form.
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    QCOMPARE(form.window.pos(), QPoint(0, 0));
    QCOMPARE(form.window.size(), QSize(300, 200));
}

void TstSaveRestoreForm::placeComesBack()
{
    TZkIniFile store;
    QRect outer;
    {
        Form form;
        // The window is shown and exposed so that frameGeometry includes the frame the window
        // system adds.
        form.window.setGeometry(40, 50, 320, 240);
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        outer = form.window.frameGeometry();
        SaveRestoreForm(form.window, store, SaveRestoreMode::Save);
    }
    // The frame's position and the outer size, not the client area's.
    QCOMPARE(QRect(store.ReadInteger(kSection, kKeyLeft, 0),
                   store.ReadInteger(kSection, kKeyTop, 0),
                   store.ReadInteger(kSection, kKeyWidth, 0),
                   store.ReadInteger(kSection, kKeyHeight, 0)),
             outer);
    Form form;
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    // QTRY_COMPARE waits, because the window system may apply the geometry after show returns.
    QTRY_COMPARE(form.window.frameGeometry(), outer);
    // Saving again after a restore must give the same width. Treating the stored outer width as a
    // client width would add the frame on every run.
    SaveRestoreForm(form.window, store, SaveRestoreMode::Save);
    QCOMPARE(store.ReadInteger(kSection, kKeyWidth, 0), outer.width()); // no growth
}

void TstSaveRestoreForm::edgeNearTheScreenEdgeIsCorrected_data()
{
    // Expected values follow the primary screen's width. With 1920, a left of 1906 is within 20 of
    // the right edge, so it moves to 1620 and the 300-wide window fits.
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    QTest::addColumn<int>("storedLeft");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("left");
    QTest::newRow("within 20 of the edge moves in") << width - 14 << 300 << width - 300;
    // With 1920, a left of 1899 is 21 from the edge and is kept, even though the window then
    // reaches past the screen.
    QTest::newRow("21 away stays") << width - 21 << 300 << width - 21;
    // A window wider than the screen cannot fit anywhere, so its left goes to 0.
    QTest::newRow("wider than the screen goes to 0") << width + 50 << width + 100 << 0;
}

void TstSaveRestoreForm::edgeNearTheScreenEdgeIsCorrected()
{
    QFETCH(int, storedLeft);
    QFETCH(int, windowWidth);
    QFETCH(int, left);
    Form form;
    TZkIniFile store;
    store.WriteInteger(kSection, kKeyLeft, storedLeft);
    // Every row keeps top 10, so only the horizontal correction is checked.
    store.WriteInteger(kSection, kKeyTop, 10);
    store.WriteInteger(kSection, kKeyWidth, windowWidth);
    store.WriteInteger(kSection, kKeyHeight, 200);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    QCOMPARE(form.window.pos(), QPoint(left, 10));
}

void TstSaveRestoreForm::placeOnADetachedScreenMovesToThePrimary()
{
    Form form;
    TZkIniFile store;
    // A place far off to the upper left, as on a screen that is no longer attached. Only overlap
    // with the primary screen is checked, not an exact spot.
    store.WriteInteger(kSection, kKeyLeft, -5000);
    store.WriteInteger(kSection, kKeyTop, -4000);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.intersects(QRect(form.window.pos(), form.window.size())));
}

// Values no window system could use, from a damaged settings file: the window stays on the
// screen at a size it can allocate.
void TstSaveRestoreForm::damagedPlaceStaysWithinReach()
{
    Form form;
    TZkIniFile store;
    // Extreme values, including a left and width whose sum exceeds the int range, and a negative
    // height.
    store.WriteInteger(kSection, kKeyLeft, 2147483647);
    store.WriteInteger(kSection, kKeyTop, -2147483647);
    store.WriteInteger(kSection, kKeyWidth, 2000000000);
    store.WriteInteger(kSection, kKeyHeight, -5);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    // A bound of twice the desktop width allows for the correction without requiring one
    // particular size.
    QVERIFY(form.window.width() <= 2 * desktop.width());
    QVERIFY(form.window.height() >= 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.intersects(QRect(form.window.pos(), form.window.size())));
}

void TstSaveRestoreForm::fixedSizeWindowStoresNoSize()
{
    Form form;
    // A fixed size makes the minimum and maximum equal, so no size is saved and a stored width is
    // ignored on restore.
    form.window.setFixedSize(200, 100);
    TZkIniFile store;
    SaveRestoreForm(form.window, store, SaveRestoreMode::Save);
    // A missing key reads as empty, which shows that width and height were not written at all.
    QVERIFY(store.ReadString(kSection, kKeyWidth).isEmpty());
    QVERIFY(store.ReadString(kSection, kKeyHeight).isEmpty());
    store.WriteInteger(kSection, kKeyWidth, 500);
    SaveRestoreForm(form.window, store, SaveRestoreMode::Restore);
    QCOMPARE(form.window.width(), 200);
}

void TstSaveRestoreForm::maximisedWindowStoresItsNormalPlace()
{
    Form form;
    form.window.setGeometry(30, 40, 300, 200);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    // The normal frame geometry is taken before maximising, because the stored place must be this
    // one and not the maximised one.
    const QRect normal = form.window.frameGeometry();
    form.window.showMaximized();
    QTRY_VERIFY(form.window.isMaximized());
    TZkIniFile store;
    SaveRestoreForm(form.window, store, SaveRestoreMode::Save);
    // 2 marks the maximised state.
    QCOMPARE(store.ReadInteger(kSection, kKeyState, -1), 2);
    QCOMPARE(store.ReadInteger(kSection, kKeyLeft, -1), normal.left());
    QCOMPARE(store.ReadInteger(kSection, kKeyWidth, -1), normal.width());
    Form again;
    SaveRestoreForm(again.window, store, SaveRestoreMode::Restore);
    // The new window is never shown. The check is only that it takes the normal position and is
    // not maximised.
    QVERIFY(!again.window.isMaximized());
    QCOMPARE(again.window.pos(), normal.topLeft());
}

QTEST_MAIN(TstSaveRestoreForm)
#include "tst_saverestoreform.moc"
