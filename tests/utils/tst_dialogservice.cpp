// The platform dialogs of the dialog service as a user meets them.
#include "support/WhenModal.h"
#include "utils/ui/DialogService.h"

#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

class TestDialogService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printerSetupConfirmsWithOkAndPrintsNothing()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("out.pdf"));
        QPrinter printer;
        printer.setOutputFileName(output);
        QStringList buttons;
        // The handler is registered before the call, so it runs once the dialog opens. It records
        // the visible button texts without their '&' mnemonic marks, then accepts, which makes
        // printerSetupDialog return true.
        test::whenModal<QDialog>(this, [&buttons](QDialog& dialog) {
            for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->isVisible())
                    buttons << button->text().remove(QLatin1Char('&'));
            }
            dialog.accept();
        });
        QtDialogService service;
        QVERIFY(service.printerSetupDialog(nullptr, printer));
        QVERIFY2(buttons.contains(QStringLiteral("OK")), qPrintable(buttons.join(u',')));
        QVERIFY(!buttons.contains(QStringLiteral("Print")));
        // Accepting the setup dialog only configures the printer, so no PDF may appear at the
        // output path.
        QVERIFY(!QFile::exists(output));
    }
};

QTEST_MAIN(TestDialogService)
#include "tst_dialogservice.moc"
