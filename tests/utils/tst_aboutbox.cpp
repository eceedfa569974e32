// The about box, its link labels, and opening web and mail addresses.
#include "support/RecordingMessageSink.h"
#include "utils/Version.h"
#include "utils/WebLinks.h"
#include "utils/ui/AboutBox.h"
#include "utils/ui/LinkLabel.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

using namespace vq;

namespace {

// Receives the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // The addresses in the order the desktop handed them over.
    QList<QUrl> opened;

public Q_SLOTS:
    // This must stay a slot named "open", because setUrlHandler is given the method by that name.
    void open(const QUrl& url) { opened.append(url); }
};

QColor textColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsVersionPlatformAndMemory()
    {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        // Finds a child label by object name and returns its text, so each check follows the name
        // the box gives that label.
        const auto label = [&box](const char* name) {
            return box.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(label("VersionLabel"), QStringLiteral("Version ") + ProgramVersionText());
        QCOMPARE(label("ProductName"), QStringLiteral("Velloquart"));
        QVERIFY(!label("OSLabel").isEmpty());
        QVERIFY(label("MemoryLabel").startsWith(QStringLiteral("Available Windows Memory : ")));
        QVERIFY(label("MemoryLabel").endsWith(QStringLiteral(" KB")));
        QCOMPARE(label("WebLinkLabel"), kProjectWebAddress);
        QCOMPARE(label("MailLinkLabel"), kProjectMailAddress);

        box.show();
        // The box is shown first so the click reaches a visible button. Accepting sets the result
        // and hides the box.
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }

    void linkLabelsTurnRedUnderTheMouseAndOpenTheirAddress()
    {
        UrlRecorder recorder;
        // The handlers are installed before the box exists and unset at the end, because the
        // recorder is a local that dies when the test returns.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
        TAboutBox box;
        box.show();
        auto* web = box.findChild<LinkLabel*>(QStringLiteral("WebLinkLabel"));
        auto* mail = box.findChild<LinkLabel*>(QStringLiteral("MailLinkLabel"));
        QVERIFY(web->font().underline());
        QCOMPARE(textColor(web), QColor(Qt::blue));
        // The positions are only a point inside the label. Entering turns it red and leaving turns
        // it back to blue.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(web, &enter);
        QCOMPARE(textColor(web), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(web, &leave);
        QCOMPARE(textColor(web), QColor(Qt::blue));

        // The sink is installed only around the clicks, so an empty message list shows no click
        // reported a failure.
        test::RecordingMessageSink sink;
        QTest::mouseClick(web, Qt::LeftButton);
        QTest::mouseClick(mail, Qt::LeftButton);
        // The right click opens nothing: only the two left clicks appear in the expected list.
        QTest::mouseClick(mail, Qt::RightButton);
        QCOMPARE(recorder.opened,
                 QList<QUrl>({QUrl(kProjectWebAddress),
                              QUrl(QStringLiteral("mailto:") + kProjectMailAddress)}));
        QVERIFY(sink.messages.isEmpty());
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }

    void failuresToOpenAreReported()
    {
        // The offscreen platform offers no desktop services: every request fails.
        test::RecordingMessageSink sink;
        // The sink is installed before both calls. Each failure is reported once, with the caption
        // "Error!".
        OpenURL(QStringLiteral("https://example.org/"));
        OpenMail(QStringLiteral("q@example.org"));
        QCOMPARE(sink.texts(),
                 QStringList({"Unable to open https://example.org/. Make sure you have it "
                              "properly set-up on your system.",
                              "Unable to start mail client. Make sure you have it properly "
                              "set-up on your system."}));
        QCOMPARE(sink.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(sink.messages[1].caption, QStringLiteral("Error!"));
    }
};

// Full application main, because the about box is a widget.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
