// The desktop message box: icon and buttons chosen by the flags, the answer as the result.
#include "utils/ui/MessageBoxSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace vq;

// MessageBoxSink::show must open a QMessageBox whose icon and buttons follow the flags, and return
// the button pressed as a kId value.
class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the flags passed, the icon and standard buttons expected, the button to press, and
    // the value show must return.
    void flagsAndAnswers_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("icon"); // QMessageBox::Icon
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        const int ok = QMessageBox::Ok;
        const int yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("0: OK, no icon") << 0 << int(QMessageBox::NoIcon) << ok << ok << kIdOk;
        QTest::newRow("16: OK, error icon")
            << 16 << int(QMessageBox::Critical) << ok << ok << kIdOk;
        // The extra bits in this value leave the icon and buttons the same as for 16.
        QTest::newRow("331792: OK, error icon, system-modal")
            << 331792 << int(QMessageBox::Critical) << ok << ok << kIdOk;
        QTest::newRow("4: Yes answered")
            << 4 << int(QMessageBox::NoIcon) << yesNo << int(QMessageBox::Yes) << kIdYes;
        QTest::newRow("4: No answered")
            << 4 << int(QMessageBox::NoIcon) << yesNo << int(QMessageBox::No) << kIdNo;
    }
    void flagsAndAnswers()
    {
        QFETCH(int, flags);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, result);
        QString seenText;
        QString seenCaption;
        int seenIcon = -1;
        int seenButtons = -1;
        bool onTop = false;
        // show() blocks in the box's modal loop. The zero timer fires inside that loop, reads the
        // box and clicks a button. Everything is copied before the click, because the click closes
        // the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            seenButtons = int(box->standardButtons());
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::StandardButton(press))->click();
        });
        MessageBoxSink sink;
        // The text, newlines included, must reach the box unchanged, and every box must stay on
        // top.
        QCOMPARE(sink.show(QStringLiteral("/opt/vq:\n\nSave?"), kCaptionWarning, flags), result);
        QCOMPARE(seenText, QStringLiteral("/opt/vq:\n\nSave?"));
        QCOMPARE(seenCaption, kCaptionWarning);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, buttons);
        QVERIFY(onTop);
    }
};

// QTEST_MAIN creates the QApplication that the message box needs.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
