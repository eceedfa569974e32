// Dialog service for the printing windows' tests: answers at once, as told, and counts the asks.
#pragma once

#include "utils/ui/DialogService.h"

#include <QPrinter>

#include <functional>

namespace vq::test {

// Installs itself while it lives.
class FakeDialogs : public DialogService
{
public:
    FakeDialogs() { setDialogService(this); }
    ~FakeDialogs() override { setDialogService(nullptr); }

    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return fileName;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        ++asked;
        return fileName;
    }
    QString existingFolder(QWidget*, const QString&, const QString&) override
    {
        ++asked;
        return folder;
    }
    std::optional<QColor> color(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
    bool printDialog(QWidget*, QPrinter&, bool) override { return false; }
    bool printPagesDialog(QWidget*, QPrinter& printer, int pages) override
    {
        ++asked;
        offeredPages = pages;
        return choosePrint && choosePrint(printer);
    }

    QString fileName; // the file the open and save dialogs choose; empty: Cancel
    QString folder;   // the folder the folder chooser chooses; empty: Cancel
    // Sets up the printer as the user would; unset or false: Cancel.
    std::function<bool(QPrinter&)> choosePrint;
    int asked = 0;
    int offeredPages = 0;
};

} // namespace vq::test
