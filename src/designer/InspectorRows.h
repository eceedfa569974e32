// The object inspector's rows: which properties each figure kind lists, the text each value
// shows and how each row may be edited.
#pragma once

#include "model/Figure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// The properties the inspector can list, one per row.
enum class InspectorKey : quint8 {
    Type,
    XBegin,
    YBegin,
    XEnd,
    YEnd,
    XCurve,
    YCurve,
    LeftLine,
    RightLine,
    TopLine,
    BottomLine,
    LineWidth,
    LineStyle,
    Text,
    Font,
    VAlign,
    HAlign,
    PenColor,
    BrushColor,
    Picture,
    Transparent,
};

// How the value of a row is changed.
enum class InspectorEdit : quint8 {
    ReadOnly,   // shown only
    Typed,      // typed into the cell
    PickList,   // chosen from a drop-down list; nothing can be typed
    EditButton, // an ellipsis button runs a dialog; nothing can be typed
};

// One row as the inspector shows it.
struct InspectorRow
{
    InspectorKey key = InspectorKey::Type;
    QString keyText; // the literal key of the first column; never translated
    QString value;   // the value text in the interface language
    InspectorEdit edit = InspectorEdit::ReadOnly;
    QStringList pickList; // the translated entries of a pick-list row
    int maxLength = 0;    // the longest text that can be typed; 0 for no limit
    bool digitsOnly = false;
};

// The literal key of a row ("XBegin") and the key a literal names.
QString InspectorKeyText(InspectorKey key);
std::optional<InspectorKey> InspectorKeyFromText(QStringView text);

// The keys listed for a kind, in display order; none for ftNone, ftGroup and unknown kinds.
QList<InspectorKey> InspectorKeysFor(TFigureType kind);

// The rows of a figure with its current values.
QList<InspectorRow> InspectorRowsFor(const TFigureObj& figure);
InspectorRow InspectorRowFor(InspectorKey key, const TFigureObj& figure);

// The value text of one row for the figure's current values. A style or alignment outside its
// list (possible in a damaged file) shows as an empty text.
QString InspectorValueText(InspectorKey key, const TFigureObj& figure);

// The translated entries of a pick-list row; empty for every other row. For the side rows the
// entries are "True" then "False".
QStringList InspectorPickList(InspectorKey key);

// The pick-list entry that shows the figure's current value; -1 for a row without a pick list or
// a value outside it.
int InspectorPickIndex(InspectorKey key, const TFigureObj& figure);

} // namespace vq
