// The dialogs the object inspector and the text editor open for the selected figure.
#pragma once

class QWidget;

namespace vq {

class DesignerDocument;

// Each acts on the document's selected figure and does nothing without one; Cancel changes
// nothing. The dialogs go through the dialog service, so tests answer them at once.

// SetFontForSelectedObject: the font dialog preset with the figure's font name, size, style and
// colour; OK gives the figure all four.
void SetFontForSelectedObject(QWidget* parent, DesignerDocument& document);
// SetFontColorForSelectedObject: the colour dialog preset with the font colour.
void SetFontColorForSelectedObject(QWidget* parent, DesignerDocument& document);
// The colour dialog preset with PenColor (or BrushColor when `brush`); OK sets it.
void chooseFigureColor(QWidget* parent, DesignerDocument& document, bool brush);
// The picture dialog; the chosen file is loaded into the figure's picture. A file that cannot
// be read leaves the picture as it was and says why ("Error!").
void loadFigurePicture(QWidget* parent, DesignerDocument& document);

} // namespace vq
