/*
 * A filter line above a list of label products. Each text change rebuilds the list from the
 * indices FilterLabelProducts returns into the stored products. Each item keeps that index, so a
 * click or Enter emits the product's position in products(), not its row in the filtered list. A
 * product whose sheet does not fit is shown disabled with its reason, and choose ignores it.
 * setCatalogue replaces the products and the note and refreshes the list.
 */
#include "LabelProductPicker.h"

#include "print/labels/LabelProductSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace vq {
namespace {

// The item holds the index into mProducts, because the row changes with the filter.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kListHeight = 140;
// Wide enough for a product's name, paper, label size and grid.
constexpr int kListWidth = 460;

// "Avery 7160 - Mailing labels, A4, 63.99 x 38.1 mm, 3 x 7", and the reason for one that
// does not fit.
QString itemText(const LabelProduct& product, const LabelProductSheet& sheet)
{
    // Uses the columns from the third on and drops the empty ones, so the join leaves no empty ",
    // , " entries.
    QStringList details = LabelProductColumns(product).mid(2);
    details.removeAll(QString());
    QString text =
        LabelProductName(product) + QStringLiteral(" - ") + details.join(QStringLiteral(", "));
    if (!sheet.fits())
        text += QStringLiteral(" (") + sheet.reason + QLatin1Char(')');
    return text;
}

} // namespace

LabelProductPicker::LabelProductPicker(QWidget* parent)
    : QWidget(parent)
    , ProductEdit(new QLineEdit(this))
    , ProductList(new QListWidget(this))
    , ProductNote(new QLabel(this))
{
    ProductEdit->setClearButtonEnabled(true);
    ProductList->setFixedHeight(kListHeight);
    ProductList->setMinimumWidth(kListWidth);
    ProductNote->setWordWrap(true);
    ProductNote->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProductEdit);
    layout->addWidget(ProductList);
    layout->addWidget(ProductNote);
    connect(ProductEdit, &QLineEdit::textChanged, this, &LabelProductPicker::showMatches);
    connect(ProductList, &QListWidget::itemClicked, this, &LabelProductPicker::choose);
    connect(ProductList, &QListWidget::itemActivated, this, &LabelProductPicker::choose);
}

void LabelProductPicker::setCatalogue(const LabelCatalogue& catalogue)
{
    mProducts = catalogue.products;
    ProductNote->setText(catalogue.missing);
    ProductNote->setVisible(!catalogue.missing.isEmpty());
    showMatches();
}

void LabelProductPicker::showMatches()
{
    // clear() deletes the old items.
    ProductList->clear();
    for (int index : FilterLabelProducts(mProducts, ProductEdit->text())) {
        const LabelProductSheet sheet = SheetOfLabelProduct(mProducts[index]);
        auto* item = new QListWidgetItem(itemText(mProducts[index], sheet), ProductList);
        // The full text goes in the tooltip as well, since a long line can be cut off at the
        // list's width.
        item->setToolTip(item->text());
        item->setData(kIndexRole, index);
        if (!sheet.fits())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
}

void LabelProductPicker::choose(QListWidgetItem* item)
{
    // Both click and activation come here, so a missing or disabled item is ignored and never
    // emits.
    if (item && item->flags().testFlag(Qt::ItemIsEnabled))
        emit productChosen(item->data(kIndexRole).toInt());
}

} // namespace vq
