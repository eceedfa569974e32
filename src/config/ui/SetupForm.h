// The setup dialog: default template, interface language, QSO counts, formats, sort order and the
// designer's sample QSO.
#pragma once

#include "config/SetupSettings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vq {

class TZkIniFile;

// Modal; made for one use. Shows the stored settings, with the counts, spacing and formats taken
// from the main window's fields; OK stores every value, saves the settings file at once and
// copies the counts, spacing and formats into `fields`; Cancel changes nothing. The caller
// redraws the page after OK. Translated from the chosen language file when made.
class TSetupForm : public QDialog
{
    Q_OBJECT

public:
    // `programFolder` ends with "/" and holds Language/.
    TSetupForm(TZkIniFile& ini, const QString& programFolder, MainWindowSettingFields& fields,
               QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TZkIniFile& mIni;
    QString mProgramFolder;
    MainWindowSettingFields& mFields;

    // Named after the controls' object names, which the language files and tests address.
    QLineEdit* mQSLFormEdit = nullptr;
    QPushButton* mBrowseVelloquartButton = nullptr;
    QComboBox* mLanComboBox = nullptr;
    QSpinBox* mQSOCountOnQSLEdit = nullptr;
    QSpinBox* mQSOCountOnLogEdit = nullptr;
    QSpinBox* mPointsBetweenQSOEdit = nullptr;
    QCheckBox* mDrawEmptyLinesCheckBox = nullptr;
    QListWidget* mDateFormatListBox = nullptr;
    QListWidget* mFreqFormatListBox = nullptr;
    QButtonGroup* mSortByRadioGroup = nullptr;
    QLineEdit* mCallTempEdit = nullptr;
    QLineEdit* mViaTempEdit = nullptr;
    QLineEdit* mModeTempEdit = nullptr;
    QLineEdit* mOperatorTempEdit = nullptr;
    QLineEdit* mNoteTempEdit = nullptr;
    QCheckBox* mUseTempletCheckBox = nullptr;
    QCheckBox* mViaDetermineCheckBox = nullptr;
    QPushButton* mOKButton = nullptr;

    QWidget* createGeneralTab();
    QWidget* createFormatsTab();
    QWidget* createTemplateTab();
    QWidget* createButtons();

    void FormShow();
    void showValues(const Settings& values);
    Settings chosenValues() const;
    void fillLanguageList();
    void LanComboBoxDropDown();
    void BrowseVelloquartButtonClick();
    void OKButtonClick();
};

} // namespace vq
