// A dialog service for tests: answers every dialog at once with the values set beforehand.
#pragma once

#include "utils/ui/DialogService.h"

#include <QPrinter>
#include <QStringList>

#include <functional>

namespace vq::test {

// Installs itself while it lives. Unset answers mean Cancel. `asked` records which dialogs ran.
class FakeDialogService : public DialogService
{
public:
    FakeDialogService() { setDialogService(this); }
    ~FakeDialogService() override { setDialogService(nullptr); }

    QString openFileName(QWidget*, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        asked.append(QStringLiteral("open"));
        lastFilter = filter;
        lastOpen = {caption, folder, filter};
        return openAnswer;
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& folder,
                         const QString& filter, const QString& defaultSuffix) override
    {
        asked.append(QStringLiteral("save"));
        lastSave = {caption, folder, filter, defaultSuffix};
        return saveAnswer;
    }
    QString existingFolder(QWidget*, const QString&, const QString&) override
    {
        asked.append(QStringLiteral("folder"));
        return folderAnswer;
    }
    std::optional<QColor> color(QWidget*, const QColor& initial) override
    {
        asked.append(QStringLiteral("color"));
        lastColor = initial;
        return colorAnswer;
    }
    std::optional<QFont> font(QWidget*, const QFont&) override
    {
        asked.append(QStringLiteral("font"));
        return std::nullopt;
    }
    std::optional<FontChoice> fontWithColor(QWidget*, const QFont& initial,
                                            const QColor& color) override
    {
        asked.append(QStringLiteral("fontWithColor"));
        lastFont = initial;
        lastColor = color;
        return fontAnswer;
    }
    bool printDialog(QWidget*, QPrinter&) override
    {
        asked.append(QStringLiteral("print"));
        return false;
    }
    bool printerSetupDialog(QWidget*, QPrinter&) override
    {
        asked.append(QStringLiteral("printerSetup"));
        return false;
    }
    bool printPagesDialog(QWidget*, QPrinter& printer, int pages) override
    {
        asked.append(QStringLiteral("printPages"));
        lastPages = pages;
        return printPagesAnswer && printPagesAnswer(printer);
    }

    QString openAnswer;
    QString saveAnswer;
    QString folderAnswer;
    // Sets up the printer as the user would in the print dialog of a document; unset or false:
    // Cancel.
    std::function<bool(QPrinter&)> printPagesAnswer;
    int lastPages = 0;    // pages offered by the last print dialog of a document
    QStringList lastSave; // caption, folder, filter and default suffix of the last save dialog
    QStringList lastOpen; // caption, folder and filter of the last open dialog
    std::optional<QColor> colorAnswer;
    std::optional<FontChoice> fontAnswer;
    QStringList asked;
    QString lastFilter;
    QFont lastFont;
    QColor lastColor;
};

} // namespace vq::test
