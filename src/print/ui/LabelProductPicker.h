// The label setup's "Product" field: a filter text over the label products and the list of
// those that match; a product that fits the label setup is chosen by a click or Enter.
#pragma once

#include "print/labels/LabelCatalogue.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vq {

class LabelProductPicker : public QWidget
{
    Q_OBJECT

public:
    explicit LabelProductPicker(QWidget* parent = nullptr);

    // The products to choose from; the note says why the catalogue is missing, if it is.
    void setCatalogue(const LabelCatalogue& catalogue);
    const QList<LabelProduct>& products() const { return mProducts; }

    QLineEdit* ProductEdit;
    QListWidget* ProductList;
    QLabel* ProductNote;

signals:
    // A product that fits was chosen: its index in products().
    void productChosen(int index);

private:
    void showMatches();
    void choose(QListWidgetItem* item);

    QList<LabelProduct> mProducts;
};

} // namespace vq
