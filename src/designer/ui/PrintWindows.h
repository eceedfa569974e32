// The printing windows plugged into the designer window's commands.
#pragma once

#include "print/ui/PrintFromFile.h"
#include "qso/ZkTable.h"

#include <QObject>

namespace vq {

class TQSLDesignerForm;

// Connects "Print from ADIF file", "Page setup" and "Setup for labels" and the command line's
// print hook of `form` to the printing windows. Owns the program's QSO table, which keeps the
// cards of the last conversion. Make it after the window and before FormCreate; it is the
// window's child.
class PrintWindows : public QObject
{
    Q_OBJECT

public:
    explicit PrintWindows(TQSLDesignerForm& form);

    // The designer's values printing from `fileName` reads (only after FormCreate).
    PrintFromFileInput printInput();

    void PrintFromFileMenuClick();
    bool PrintFromFile(const QString& fileName);
    // The page setup dialog for the designer's page; then the page is drawn again.
    void PageSetupMenuClick();
    // The label sheet dialog, only while a page is shown; then the page is drawn again.
    void LabelSetupMenuClick();

private:
    TQSLDesignerForm& mForm;
    TZkTable mTable;
};

} // namespace vq
