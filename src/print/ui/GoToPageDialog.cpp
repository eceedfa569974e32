#include "GoToPageDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace vq {

GoToPageDialog::GoToPageDialog(int pages, int page, QWidget* parent)
    : QDialog(parent)
    , mField(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Go to Page Number"));
    mField->setRange(1, std::max(1, pages));
    mField->setValue(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Page:"), mField);
    layout->addRow(buttons);
}

int GoToPageDialog::page() const
{
    return mField->value();
}

} // namespace vq
