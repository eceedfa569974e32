// The start-label dialog: the label of the first sheet where printing from a log begins.
#pragma once

#include <QDialog>

class QSpinBox;

namespace vq {

// "Print from...": "Begin print from" [1 ... LabelColumns x LabelRows] "label" and "OK"; no
// cancel button and no close box. "OK" or Enter sets StartLabel from the field (within its
// limits; a text that is not a number counts as 1); any other way of closing leaves it 0.
class TPrintFromLabelForm : public QDialog
{
    Q_OBJECT

public:
    // `labels`: the cells of one sheet.
    explicit TPrintFromLabelForm(int labels, QWidget* parent = nullptr);

    // The zero-based first label chosen; 0 until "OK" or Enter.
    int StartLabel() const { return mStartLabel; }
    QSpinBox* labelField() const { return mField; }

    void OKButtonClick();

    // Shows the dialog modally and returns the zero-based start label.
    static int ask(int labels, QWidget* parent);

private:
    QSpinBox* mField;
    int mLabels;
    int mStartLabel = 0;
};

} // namespace vq
