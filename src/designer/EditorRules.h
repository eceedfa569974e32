// What the text and macro editor shows for a figure and what its OK writes back.
#pragma once

#include "model/Figure.h"

#include <QString>
#include <QStringList>

namespace vq {

// The macro names of the editor's list in display order, without brackets; never translated.
const QStringList& EditorMacroNames();

// A macro as a text holds it: "[" + `macro` + "]".
QString MacroText(const QString& macro);

// The values the editor's controls hold. `text` has its lines separated by "\n" as a text box
// holds them; the alignments are radio-group indexes (-1 for none chosen).
struct EditorValues
{
    QString text;
    int vAlign = 0;
    int hAlign = 0;
    bool leftLine = false;
    bool rightLine = false;
    bool topLine = false;
    bool bottomLine = false;
};

// The controls' values for a figure: its text decoded from the code page, its alignments and
// side flags. An alignment outside its list (a damaged file) shows as none chosen.
EditorValues EditorValuesOf(const TFigureObj& figure);

// What OK writes, for every kind: the text encoded to the code page with CR LF line breaks, the
// alignments and the four side flags. An alignment with none chosen keeps the figure's value.
// The caller measures a Label's box afterwards.
void ApplyEditorValues(TFigureObj& figure, const EditorValues& values);

// Which parts of the editor a kind may use.
struct EditorLayout
{
    bool formatTab = true;     // the "Format" tab is shown
    bool sidesEnabled = true;  // the "Visible line" check boxes
    bool vAlignEnabled = true; // the "Vertical align" group
};

// Round rect: sides disabled (its outline is always whole); Label: no "Format" tab; Group
// Field: no vertical alignment.
EditorLayout EditorLayoutFor(TFigureType kind);

} // namespace vq
