#include "GoToPageDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace vq {
namespace {

constexpr int kTitleBarButtons = 120;

} // namespace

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
    // The frame's title bar is as wide as the dialog: leave room for the whole title beside the
    // frame's icon and buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons);
}

int GoToPageDialog::page() const
{
    return mField->value();
}

} // namespace vq
