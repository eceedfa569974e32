// The designer's editing commands: tools, toolbar boxes, grid, colours, background, figure menu.
#pragma once

#include "designer/DesignerTools.h"

#include <QObject>

class QAction;
class QMenu;

namespace vq {

class TQSLDesignerForm;

// Connects the Draw and Grid menus, the toolbar and the figure menu to the document, and keeps
// the check marks and boxes in step with it.
class EditCommands : public QObject
{
public:
    explicit EditCommands(TQSLDesignerForm& form);
    ~EditCommands() override;

    // The figure menu opened by a right-button release on the page.
    QMenu* figureMenu() const { return mFigureMenu; }

private:
    void connectTools();
    void connectToolbar();
    void connectGrid();
    void connectDrawMenu();
    void createFigureMenu();
    void chooseTool(ToolKind tool);
    void showTool(ToolKind tool);
    void showGrid();
    void gridBoxChanged();
    void chooseColor(bool fill);
    void setBackground();
    void openFigureMenu();
    // "QR code": the selected Square, Label or Group Field becomes a QR code (one undo step), then
    // the editor.
    void startQrCode();
    void setCursorShape(Qt::CursorShape shape);

    TQSLDesignerForm& mForm;
    QMenu* mFigureMenu = nullptr;
    QAction* mMenuNotTransparent = nullptr;
    QAction* mMenuFullTransparent = nullptr;
    QAction* mMenuQrCode = nullptr;
    bool mCrossCursor = false;
};

} // namespace vq
