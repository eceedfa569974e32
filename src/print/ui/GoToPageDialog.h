// "Go to Page Number": a page field from 1 to the document's pages, OK and Cancel.
#pragma once

#include <QDialog>

class QSpinBox;

namespace vq {

class GoToPageDialog : public QDialog
{
    Q_OBJECT

public:
    // `pages` at least 1; `page` is the one-based page shown at first.
    GoToPageDialog(int pages, int page, QWidget* parent = nullptr);

    // The one-based page in the field.
    int page() const;
    QSpinBox* pageField() const { return mField; }

private:
    QSpinBox* mField;
};

} // namespace vq
