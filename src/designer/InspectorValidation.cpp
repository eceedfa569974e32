// Parsing and storing the values typed or picked in the object inspector.
#include "designer/InspectorValidation.h"

#include "designer/FigureEditing.h"
#include "designer/LabelSize.h"
#include "utils/Messages.h"
#include "utils/NumberText.h"

#include <algorithm>

namespace vq {
namespace {

using K = InspectorKey;

// The integer field a typed row stands for; nullptr for other rows.
qint32* integerField(TFigureObj& figure, InspectorKey key)
{
    // XCurve, YCurve and Transparent are reached only through this pointer; LineWidth also gets
    // its own clamp later.
    switch (key) {
    case K::XBegin:
        return &figure.XBegin;
    case K::YBegin:
        return &figure.YBegin;
    case K::XEnd:
        return &figure.XEnd;
    case K::YEnd:
        return &figure.YEnd;
    case K::XCurve:
        return &figure.XCurve;
    case K::YCurve:
        return &figure.YCurve;
    case K::LineWidth:
        return &figure.LineWidth;
    case K::Transparent:
        return &figure.FillTransparent;
    default:
        return nullptr;
    }
}

bool* sideField(TFigureObj& figure, InspectorKey key)
{
    switch (key) {
    case K::LeftLine:
        return &figure.LeftLine;
    case K::RightLine:
        return &figure.RightLine;
    case K::TopLine:
        return &figure.TopLine;
    case K::BottomLine:
        return &figure.BottomLine;
    default:
        return nullptr;
    }
}

bool isCoordinate(InspectorKey key)
{
    // This relies on the enum order, so the curves count as coordinates and get the same clamp.
    return key >= K::XBegin && key <= K::YCurve;
}

bool applyInteger(qint32& field, InspectorKey key, const QString& text)
{
    const std::optional<int> value = parseInt(text);
    // On a parse failure the message is shown and the field keeps its old value.
    if (!value) {
        MSG(NotValidIntegerMessage(text), kCaptionError, kMbOk);
        return false;
    }
    // Line width is clamped, so 0 becomes 1 and 12 becomes 9. Coordinates and curves are held
    // within ±kCoordinateLimit. Transparent is stored as parsed.
    if (key == K::LineWidth)
        field = ClampLineWidth(*value);
    else if (isCoordinate(key))
        field = clampCoordinate(*value);
    else
        field = *value;
    return true;
}

void applyPick(TFigureObj& figure, InspectorKey key, int pickIndex)
{
    // The translated list is built here only for its size, which bounds a valid index.
    if (pickIndex < 0 || pickIndex >= InspectorPickList(key).size())
        return;
    if (bool* side = sideField(figure, key))
        *side = pickIndex == 0;
    else if (key == K::LineStyle)
        figure.LineStyle = TLineStyle(pickIndex);
    else if (key == K::VAlign)
        figure.VAlign = TVAlign(pickIndex);
    else if (key == K::HAlign)
        figure.HAlign = THAlign(pickIndex);
}

} // namespace

qint32 ClampLineWidth(qint32 value)
{
    return std::clamp(value, kMinLineWidth, kMaxLineWidth);
}

QString NotValidIntegerMessage(const QString& text)
{
    return text + QStringLiteral(" is not valid integer value!");
}

bool ApplyInspectorValue(TFigureObj& figure, InspectorKey key, const QString& text, int pickIndex,
                         int fontDpi)
{
    bool accepted = true;
    // Every non-integer row goes to applyPick. Text, Font, colors and Picture match none of its
    // branches and stay unchanged.
    if (qint32* field = integerField(figure, key))
        accepted = applyInteger(*field, key, text);
    else
        applyPick(figure, key, pickIndex);
    // The Label is re-measured even after a rejected text. For other kinds the call returns
    // without change.
    if (key == K::XBegin || key == K::YBegin)
        SetXEndYEndForLabel(figure, fontDpi);
    return accepted;
}

} // namespace vq
