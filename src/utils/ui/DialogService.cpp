// The Qt implementation of the modal dialogs and the switch tests use to replace them.
#include "DialogService.h"

#include "utils/ui/FontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace vq {
namespace {

// The installed replacement, or nullptr for the Qt dialogs; it is not owned, so it must be cleared
// with setDialogService(nullptr) before it is destroyed.
DialogService* gService = nullptr;

} // namespace

QString QtDialogService::openFileName(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtDialogService::saveFileName(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter,
                                      const QString& defaultSuffix)
{
    // A dialog object rather than the static getSaveFileName, which has no way to set a default
    // suffix.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancel and an accept with no selection both give an empty name, the service's sign for
    // Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogService::existingFolder(QWidget* parent, const QString& caption,
                                        const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

std::optional<QColor> QtDialogService::color(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour on Cancel, which becomes nullopt here.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtDialogService::font(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    // Only ok tells Cancel apart, because getFont then returns the initial font.
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<FontChoice> DialogService::fontWithColor(QWidget* parent, const QFont& initial,
                                                       const QColor& color)
{
    const std::optional<QFont> chosen = font(parent, initial);
    if (!chosen)
        return std::nullopt;
    return FontChoice{*chosen, color};
}

std::optional<FontChoice> QtDialogService::fontWithColor(QWidget* parent, const QFont& initial,
                                                         const QColor& color)
{
    // FontColorDialog's Color button asks dialogs().color, so an installed service answers the
    // colour even inside this real dialog.
    FontColorDialog dialog(initial, color, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), dialog.selectedColor()};
}

bool QtDialogService::printDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::printerSetupDialog(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::printerSetupDialogWithButton(QWidget* parent, QPrinter& printer,
                                                   const QString& buttonText,
                                                   const std::function<void(QWidget*)>& clicked)
{
    QPageSetupDialog dialog(&printer, parent);
    // Qt's dialog has no place for a button of ours but its button box.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* button = buttons->addButton(buttonText, QDialogButtonBox::ActionRole);
        // The lambda captures locals by reference; the connection ends with dialog when this
        // function returns, before they go out of scope. The callback gets the dialog so its own
        // windows open above it.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&] { clicked(&dialog); });
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::printPagesDialog(QWidget* parent, QPrinter& printer, int pages)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    // Keeps the range fields within 1 to pages; with 5 pages the user cannot ask for page 6.
    dialog.setMinMax(1, pages);
    printer.setPrintRange(QPrinter::AllPages);
    // Starts from all pages with a range already spanning the document, so the range fields open
    // at 1 to pages.
    printer.setFromTo(1, pages);
    return dialog.exec() == QDialog::Accepted;
}

DialogService& dialogs()
{
    // Built on the first call; an installed service, when set, is returned instead.
    static QtDialogService qtDialogs;
    return gService ? *gService : qtDialogs;
}

void setDialogService(DialogService* service)
{
    gService = service;
}

} // namespace vq
