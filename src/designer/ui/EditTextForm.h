// The text and macro editor for the selected figure.
#pragma once

#include "designer/EditorRules.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;

namespace vq {

class DesignerDocument;

// "Editor": tab "Text" with the text box and the "Macros" list, tab "Format" with the visible
// sides, the two alignments and the picture buttons, and the buttons "OK", "Cancel", "Font" and
// "Font color" at the bottom. It shows the document's selected figure when created.
//
// OK writes the text, the alignments and the sides (and measures a Label again); Cancel writes
// nothing. Font, font colour and picture changes go to the figure at once and stay after Cancel.
class TEditTextForm : public QDialog
{
    Q_OBJECT

public:
    TEditTextForm(DesignerDocument& document, QWidget* mainWindow);

    // OK: the editor's values into the figure, then the editor closes with OK.
    void accept() override;

private:
    QWidget* createTextTab();
    QWidget* createFormatTab();
    QGroupBox* createRadioGroup(const QString& title, const QStringList& entries,
                                QButtonGroup*& group);
    QWidget* createButtons();
    void showFigure();
    void MacrosListClick(QListWidgetItem* item);
    QWidget* createQrLevel();
    // The error level box follows the text: enabled with the text's level for a QR code text.
    void showQrLevel();
    void QrLevelChange(int index);
    // Replaces the text box's text by `text` as one step of the box's undo, the caret at the end.
    void replaceText(const QString& text);
    EditorValues values() const;

    DesignerDocument& mDocument;
    QTabWidget* mTabs = nullptr;
    QPlainTextEdit* mText = nullptr;
    QListWidget* mMacros = nullptr;
    QComboBox* mQrLevel = nullptr;
    QCheckBox* mSides[4] = {};
    QGroupBox* mSidesGroup = nullptr;
    QGroupBox* mVAlignGroup = nullptr;
    QButtonGroup* mVAlign = nullptr;
    QButtonGroup* mHAlign = nullptr;
};

// Runs the editor modally for the document's selected figure, centred on `mainWindow`, and
// releases it. Returns whether it was closed with OK; nothing happens without a selected figure.
bool runTextEditor(DesignerDocument& document, QWidget* mainWindow);

} // namespace vq
