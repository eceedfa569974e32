// The selection dialog of "Print from ADIF file": which QSOs of the log go onto cards, with the
// counts of the choice shown as it changes.
#pragma once

#include "qso/QsoSelection.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

// Modal; created for one use. The counter gets every valid choice and returns the text of its
// counts ("N of M QSOs selected, on K cards").
class TQsoSelectionForm : public QDialog
{
    Q_OBJECT

public:
    using Counter = std::function<QString(const QsoSelection&)>;
    TQsoSelectionForm(const QsoSelection& initial, Counter counter, QWidget* parent = nullptr);

    // The choice, nullopt while a text field holds a value that is no date, band or mode list.
    std::optional<QsoSelection> selection() const;

    QCheckBox* QslSentBoxes[6]; // Y, N, R, Q, I, empty
    QCheckBox* ViaBoxes[5];     // B, D, E, M, empty
    QCheckBox* NoElectronicBox;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QLineEdit* BandsEdit;
    QLineEdit* ModesEdit;
    QLineEdit* StationCallEdit;
    QPushButton* RequestedButton;
    QPushButton* NotSentButton;
    QPushButton* AllButton;
    QLabel* CountLabel;
    QDialogButtonBox* Buttons;

private:
    QWidget* createQslSent();
    QWidget* createVia();
    QWidget* createFields();
    void showSelection(const QsoSelection& selection);
    void recount();

    Counter mCounter;
    bool mShowing = false;
};

} // namespace vq
