// Dialog service for widget tests: answers at once with what the test prepared.
#pragma once

#include "utils/ui/DialogService.h"

#include <QStringList>

namespace vq::test {

// Installs itself while it lives. Every file, folder, colour and font question takes the next
// prepared answer (Cancel when none is left); the print dialog answers `printAnswer`. Captions
// asked are recorded.
class FakeDialogs : public DialogService
{
public:
    FakeDialogs() { setDialogService(this); }
    ~FakeDialogs() override { setDialogService(nullptr); }

    QString openFileName(QWidget*, const QString& caption, const QString&,
                         const QString& filter) override
    {
        asked << caption;
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter,
                         const QString&) override
    {
        asked << caption;
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString existingFolder(QWidget*, const QString& caption, const QString&) override
    {
        asked << caption;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    std::optional<QColor> color(QWidget*, const QColor&) override
    {
        asked << QStringLiteral("color");
        return colorAnswer;
    }
    std::optional<QFont> font(QWidget*, const QFont&) override
    {
        asked << QStringLiteral("font");
        return fontAnswer;
    }
    bool printDialog(QWidget*, QPrinter&, bool) override
    {
        asked << QStringLiteral("print");
        return printAnswer;
    }

    QStringList fileNames; // answers of the file and folder dialogs, in order
    std::optional<QColor> colorAnswer;
    std::optional<QFont> fontAnswer;
    bool printAnswer = false;
    QStringList asked;
    QStringList filters;
};

} // namespace vq::test
