// Validation of a value edited in the object inspector: parsing, limits and the message for a
// text that is no number.
#pragma once

#include "designer/InspectorRows.h"

namespace vq {

// The largest and smallest pen width the inspector stores.
inline constexpr qint32 kMaxLineWidth = 9;
inline constexpr qint32 kMinLineWidth = 1;

// A typed pen width within kMinLineWidth to kMaxLineWidth: above 9 becomes 9, 0 or less 1.
qint32 ClampLineWidth(qint32 value);

// The message shown for a typed text that is no integer: "<text> is not valid integer value!".
QString NotValidIntegerMessage(const QString& text);

// Writes the edited value of row `key` into the figure:
// - coordinates, curves and Transparent: `text` as an integer (coordinates kept within the
//   renderer's range); LineWidth the same, then ClampLineWidth;
// - pick-list rows (sides, LineStyle, VAlign, HAlign): the entry `pickIndex` of the row's list,
//   so a translated "True" or "False" is read by its place and never by its wording; an index
//   outside the list changes nothing;
// - other rows change nothing here (their edit buttons run dialogs).
// A text that is no integer shows NotValidIntegerMessage through MSG ("Error!") and leaves the
// field as it was. A Label's box is measured again at `fontDpi` after XBegin or YBegin, valid
// or not. Returns false only for a text that was rejected.
bool ApplyInspectorValue(TFigureObj& figure, InspectorKey key, const QString& text, int pickIndex,
                         int fontDpi);

} // namespace vq
