// The object inspector: a tool window listing the selected figure's properties for editing.
#pragma once

#include "designer/InspectorRows.h"

#include <QWidget>

class QTableWidget;

namespace vq {

class DesignerDocument;
class InspectorDelegate;

// "Object Inspector": a tool window on top of the main window whose property list
// (`ObjectValueListEditor`, columns "Properties" and "Value") shows the rows of the document's
// selected figure. Typed values are validated when the cell is left or Enter is pressed, pick
// lists at once; edit buttons open the font, colour, picture and text dialogs; Delete on the
// Picture row releases the picture. Every edit goes through the document (which sets
// ProjectChanged when the figure changed and asks for a redraw).
//
// The window follows the document by itself: a selection change rebuilds the rows and a redraw
// refreshes their values, also while the window is hidden.
class TObjectInspectorForm : public QWidget
{
    Q_OBJECT

public:
    // `mainWindow` owns the window and keeps it on top of itself.
    TObjectInspectorForm(DesignerDocument& document, QWidget* mainWindow);
    ~TObjectInspectorForm() override;

    // The rows of the selected figure's kind with its values; the list is hidden without one.
    void CreateNewObjectInspector();
    // Every row's value from the selected figure; nothing without one.
    void RedrawSelectedObject();

    QTableWidget& valueList() const { return *mList; }

signals:
    // The window was shown (true) or closed or hidden (false).
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createList();
    void fillRow(int row, const InspectorRow& values);
    void setValue(int row, const TFigureObj& figure);
    void editCurrentValue();
    void validate(int row, const QString& text, int pickIndex);
    void runEditButton(int row);
    void deletePressed(int row);
    std::optional<InspectorKey> keyAt(int row) const;

    DesignerDocument& mDocument;
    QTableWidget* mList = nullptr;
    InspectorDelegate* mDelegate = nullptr;
};

} // namespace vq
