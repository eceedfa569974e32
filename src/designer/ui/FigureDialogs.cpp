// Font, colour and picture dialogs for the selected figure.
#include "designer/ui/FigureDialogs.h"

#include "designer/DesignerDocument.h"
#include "designer/PictureFilter.h"
#include "model/Picture.h"
#include "render/GdiCanvas.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"
#include "utils/ui/BusyCursor.h"
#include "utils/ui/DialogService.h"

namespace vq {
namespace {

// Packs red into the low byte, green into bits 8 to 15 and blue into bits 16 to 23, dropping
// alpha; e.g. QColor(255, 128, 0) gives 0x0080FF.
TColor colorRef(const QColor& color)
{
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

QFont figureFont(const TFigureObj& figure)
{
    // The name is converted from the figure's code page; a size of zero or less leaves QFont's
    // default size, and IntToFontStyle applies the style bits.
    QFont font(fromCodePage(figure.FontName));
    if (figure.FontSize > 0)
        font.setPointSize(figure.FontSize);
    IntToFontStyle(figure.FontStyle, font);
    return font;
}

} // namespace

void SetFontForSelectedObject(QWidget* parent, DesignerDocument& document)
{
    const TFigureObj* figure = document.selectedFigure();
    if (!figure)
        return;
    const std::optional<FontChoice> chosen =
        dialogs().fontWithColor(parent, figureFont(*figure), colorFromColorRef(figure->FontColor));
    // The font dialog returns font and colour together, and one setFont call gives both to the
    // document.
    if (chosen)
        document.setFont(chosen->font, colorRef(chosen->color));
}

void SetFontColorForSelectedObject(QWidget* parent, DesignerDocument& document)
{
    const TFigureObj* figure = document.selectedFigure();
    if (!figure)
        return;
    if (const std::optional<QColor> chosen =
            dialogs().color(parent, colorFromColorRef(figure->FontColor)))
        document.setFontColor(colorRef(*chosen));
}

void chooseFigureColor(QWidget* parent, DesignerDocument& document, bool brush)
{
    const TFigureObj* figure = document.selectedFigure();
    if (!figure)
        return;
    // `brush` chooses BrushColor as the preset and setFillColor on OK; otherwise PenColor and
    // setDrawColor are used.
    const TColor initial = brush ? figure->BrushColor : figure->PenColor;
    const std::optional<QColor> chosen = dialogs().color(parent, colorFromColorRef(initial));
    if (!chosen)
        return;
    if (brush)
        document.setFillColor(colorRef(*chosen));
    else
        document.setDrawColor(colorRef(*chosen));
}

void loadFigurePicture(QWidget* parent, DesignerDocument& document)
{
    if (!document.selectedFigure())
        return;
    const QString fileName =
        dialogs().openFileName(parent, QStringLiteral("Open"), QString(), PictureDialogFilter());
    // An empty name means the file dialog was cancelled, so nothing is loaded.
    if (fileName.isEmpty())
        return;
    QImage picture;
    QString error;
    // The load runs under the busy cursor; on failure the figure keeps its picture and the error
    // text filled in by LoadPictureFromFile is shown.
    if (BusyCursor::run([&] { return LoadPictureFromFile(picture, fileName, &error); }))
        document.loadFigurePicture(picture);
    else
        MSG(error, kCaptionError, kMbOk | kMbIconError);
}

} // namespace vq
