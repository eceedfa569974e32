// The platform's modal dialogs (files, folder, colour, font, printer) behind one replaceable
// service.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace vq {

// A font dialog's answer together with the text colour chosen beside the font.
struct FontChoice
{
    QFont font;
    QColor color;
};

// Every modal platform dialog the program shows goes through dialogs(), so tests install a fake
// that answers at once instead of blocking on a window. Empty texts and nullopt mean Cancel.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // `filter` in Qt's form: "Template files (*.vqt);;All files (*)".
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // `defaultSuffix` is added to a name typed without one.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString existingFolder(QWidget* parent, const QString& caption,
                                   const QString& folder) = 0;
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    // The font dialog with a colour button beside it. By default it asks font() and keeps
    // `color`, so a service that knows only fonts still answers.
    virtual std::optional<FontChoice> fontWithColor(QWidget* parent, const QFont& initial,
                                                    const QColor& color);
    // Lets the user choose the printer and the pages to print in `printer`; true on Print.
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
    // Lets the user set up `printer`'s paper and orientation without printing; true on OK.
    virtual bool printerSetupDialog(QWidget* parent, QPrinter& printer) = 0;
    // The same with one more button, `buttonText`, that calls `clicked` with the dialog as
    // parent. Unless replaced, the plain printer setup dialog.
    virtual bool printerSetupDialogWithButton(QWidget* parent, QPrinter& printer,
                                              const QString& buttonText,
                                              const std::function<void(QWidget*)>& clicked)
    {
        Q_UNUSED(buttonText);
        Q_UNUSED(clicked);
        return printerSetupDialog(parent, printer);
    }
    // The print dialog of a document of pages 1 to `pages` (at least 1): all pages, the current
    // page or a range within those limits, read back from printer.printRange(), fromPage() and
    // toPage(); true on OK. Unless replaced, the plain print dialog.
    virtual bool printPagesDialog(QWidget* parent, QPrinter& printer, int pages)
    {
        Q_UNUSED(pages);
        return printDialog(parent, printer);
    }
};

// The Qt dialogs.
class QtDialogService : public DialogService
{
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter, const QString& defaultSuffix) override;
    QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    std::optional<FontChoice> fontWithColor(QWidget* parent, const QFont& initial,
                                            const QColor& color) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    bool printerSetupDialog(QWidget* parent, QPrinter& printer) override;
    bool printerSetupDialogWithButton(QWidget* parent, QPrinter& printer, const QString& buttonText,
                                      const std::function<void(QWidget*)>& clicked) override;
    bool printPagesDialog(QWidget* parent, QPrinter& printer, int pages) override;
};

// The service in use: the Qt dialogs unless one was installed.
DialogService& dialogs();
// Installs `service` (not owned; nullptr restores the Qt dialogs).
void setDialogService(DialogService* service);

} // namespace vq
