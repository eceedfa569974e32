/*
 * A small dialog asks which label on the sheet printing begins at. The spin box offers 1 up to the
 * label count, and OK turns its text into the start label through StartLabelFromText. ask()
 * creates the dialog, runs it modally and returns StartLabel().
 */
#include "PrintFromLabelForm.h"

#include "print/StartLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

TPrintFromLabelForm::TPrintFromLabelForm(int labels, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , mField(new QSpinBox(this))
    , mLabels(labels)
{
    setWindowTitle(QStringLiteral("Print from..."));
    // At least 1, so a sheet with 0 labels still gives the range 1 to 1.
    mField->setRange(1, std::max(1, labels));
    mField->setValue(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TPrintFromLabelForm::OKButtonClick);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Begin print from"), this));
    row->addWidget(mField);
    row->addWidget(new QLabel(QStringLiteral("label"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TPrintFromLabelForm::OKButtonClick()
{
    // cleanText() is the spin box text without prefix, suffix or surrounding spaces.
    mStartLabel = StartLabelFromText(mField->cleanText(), mLabels);
    accept();
}

int TPrintFromLabelForm::ask(int labels, QWidget* parent)
{
    TPrintFromLabelForm form(labels, parent);
    form.exec();
    // StartLabel() is returned whatever exec() returned, so closing with Escape gives whatever
    // value the form holds without OK.
    return form.StartLabel();
}

} // namespace vq
