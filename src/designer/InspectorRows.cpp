// The object inspector's row tables per figure kind and the texts of their values.
#include "designer/InspectorRows.h"

#include "config/TranslateText.h"

#include <array>

namespace vq {
namespace {

using K = InspectorKey;

// One entry of the row table: the literal key, its edit mode, the typed-length limit (0 for none)
// and whether only digits may be typed.
struct KeyInfo
{
    const char* text;
    InspectorEdit edit;
    int maxLength;
    bool digitsOnly;
};

// Indexed by InspectorKey.
constexpr std::array<KeyInfo, 21> kKeys = {{
    {"Type", InspectorEdit::ReadOnly, 0, false},
    {"XBegin", InspectorEdit::Typed, 0, false},
    {"YBegin", InspectorEdit::Typed, 0, false},
    {"XEnd", InspectorEdit::Typed, 0, false},
    {"YEnd", InspectorEdit::Typed, 0, false},
    {"XCurve", InspectorEdit::Typed, 0, false},
    {"YCurve", InspectorEdit::Typed, 0, false},
    {"LeftLine", InspectorEdit::PickList, 0, false},
    {"RightLine", InspectorEdit::PickList, 0, false},
    {"TopLine", InspectorEdit::PickList, 0, false},
    {"BottomLine", InspectorEdit::PickList, 0, false},
    {"LineWidth", InspectorEdit::Typed, 1, true},
    {"LineStyle", InspectorEdit::PickList, 0, false},
    {"Text", InspectorEdit::EditButton, 0, false},
    {"Font", InspectorEdit::EditButton, 0, false},
    {"VAlign", InspectorEdit::PickList, 0, false},
    {"HAlign", InspectorEdit::PickList, 0, false},
    {"PenColor", InspectorEdit::EditButton, 0, false},
    {"BrushColor", InspectorEdit::EditButton, 0, false},
    {"Picture", InspectorEdit::EditButton, 0, false},
    {"Transparent", InspectorEdit::Typed, 3, false},
}};

const KeyInfo& info(InspectorKey key)
{
    // The table is indexed by the enum value, so kKeys must list its entries in InspectorKey's
    // declaration order.
    return kKeys[size_t(key)];
}

QStringList translated(const QStringList& texts)
{
    QStringList result;
    // Each entry is translated on its own while the list keeps its order, so a pick index means
    // the same entry in any language.
    result.reserve(texts.size());
    for (const QString& text : texts)
        result.append(TranslateText(text));
    return result;
}

// The entry of `list` at `value`; empty when the value lies outside it.
QString entryAt(const QStringList& list, int value)
{
    // A negative value, such as -1 for a row without a list, also yields an empty text.
    return value >= 0 && value < list.size() ? list.at(value) : QString();
}

bool sideFlag(InspectorKey key, const TFigureObj& figure)
{
    // Only side keys reach this function. Every key other than the first three reads BottomLine.
    switch (key) {
    case K::LeftLine:
        return figure.LeftLine;
    case K::RightLine:
        return figure.RightLine;
    case K::TopLine:
        return figure.TopLine;
    default:
        return figure.BottomLine;
    }
}

// The field a pick-list row stands for, as the index of its entry.
int pickValue(InspectorKey key, const TFigureObj& figure)
{
    switch (key) {
    case K::LeftLine:
    case K::RightLine:
    case K::TopLine:
    case K::BottomLine:
        // A set flag maps to index 0 and a clear flag to index 1, matching the "True", "False"
        // order of the side pick list.
        return sideFlag(key, figure) ? 0 : 1;
    case K::LineStyle:
        // The stored enum value serves directly as the entry index. A damaged value beyond the
        // list shows as empty through entryAt.
        return int(figure.LineStyle);
    case K::VAlign:
        return int(figure.VAlign);
    case K::HAlign:
        return int(figure.HAlign);
    default:
        // -1 marks a row without a pick list.
        return -1;
    }
}

QString numberText(InspectorKey key, const TFigureObj& figure)
{
    switch (key) {
    case K::XBegin:
        return QString::number(figure.XBegin);
    case K::YBegin:
        return QString::number(figure.YBegin);
    case K::XEnd:
        return QString::number(figure.XEnd);
    case K::YEnd:
        return QString::number(figure.YEnd);
    case K::XCurve:
        return QString::number(figure.XCurve);
    case K::YCurve:
        return QString::number(figure.YCurve);
    case K::LineWidth:
        return QString::number(figure.LineWidth);
    default:
        // From InspectorValueText, only Transparent reaches this default; the other numeric keys
        // have their own cases.
        return QString::number(figure.FillTransparent);
    }
}

} // namespace

QString InspectorKeyText(InspectorKey key)
{
    // The table texts are plain ASCII literals, so Latin-1 decoding yields them unchanged.
    return QString::fromLatin1(info(key).text);
}

std::optional<InspectorKey> InspectorKeyFromText(QStringView text)
{
    // The search is linear with exact, case-sensitive matching. The position i becomes the key,
    // which again relies on table order matching the enum.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        if (text == QLatin1StringView(kKeys[i].text))
            return InspectorKey(i);
    }
    return std::nullopt;
}

QList<InspectorKey> InspectorKeysFor(TFigureType kind)
{
    switch (kind) {
    case TFigureType::ftLine:
        return {K::Type,      K::XBegin,  K::YBegin,     K::XEnd,      K::YEnd,      K::LeftLine,
                K::RightLine, K::TopLine, K::BottomLine, K::LineWidth, K::LineStyle, K::PenColor};
    case TFigureType::ftSquare:
        return {K::Type,      K::XBegin,     K::YBegin,  K::XEnd,       K::YEnd,
                K::LeftLine,  K::RightLine,  K::TopLine, K::BottomLine, K::LineWidth,
                K::LineStyle, K::Text,       K::Font,    K::VAlign,     K::HAlign,
                K::PenColor,  K::BrushColor, K::Picture, K::Transparent};
    case TFigureType::ftRoundRect:
        // A Round rect lists its curves but no side, LineWidth or LineStyle rows.
        return {K::Type,   K::XBegin,   K::YBegin,     K::XEnd,    K::YEnd,
                K::XCurve, K::YCurve,   K::Text,       K::Font,    K::VAlign,
                K::HAlign, K::PenColor, K::BrushColor, K::Picture, K::Transparent};
    case TFigureType::ftLabel:
        // A Label has no end coordinates, because its box is derived from its text. It also has no
        // VAlign row.
        return {K::Type, K::XBegin, K::YBegin, K::Text, K::Font, K::HAlign, K::Transparent};
    case TFigureType::ftField:
        // A Group Field has every Square row except VAlign.
        return {K::Type,       K::XBegin,    K::YBegin,     K::XEnd,       K::YEnd,
                K::LeftLine,   K::RightLine, K::TopLine,    K::BottomLine, K::LineWidth,
                K::LineStyle,  K::Text,      K::Font,       K::HAlign,     K::PenColor,
                K::BrushColor, K::Picture,   K::Transparent};
    default:
        return {};
    }
}

QList<InspectorRow> InspectorRowsFor(const TFigureObj& figure)
{
    QList<InspectorRow> rows;
    // A kind with no keys yields no rows.
    for (InspectorKey key : InspectorKeysFor(figure.FType))
        rows.append(InspectorRowFor(key, figure));
    return rows;
}

InspectorRow InspectorRowFor(InspectorKey key, const TFigureObj& figure)
{
    InspectorRow row;
    row.key = key;
    row.keyText = InspectorKeyText(key);
    row.value = InspectorValueText(key, figure);
    row.edit = info(key).edit;
    // Rows without a pick list get an empty list.
    row.pickList = InspectorPickList(key);
    row.maxLength = info(key).maxLength;
    row.digitsOnly = info(key).digitsOnly;
    return row;
}

QString InspectorValueText(InspectorKey key, const TFigureObj& figure)
{
    switch (key) {
    case K::Type:
        return FigureTypeName(int(figure.FType));
    case K::LeftLine:
    case K::RightLine:
    case K::TopLine:
    case K::BottomLine:
    case K::LineStyle:
    case K::VAlign:
    case K::HAlign:
        // The shown text is the list entry at the field's index, so it is translated like the
        // drop-down itself.
        return entryAt(InspectorPickList(key), pickValue(key, figure));
    case K::Text:
        // Dialog-edited rows show translated placeholders instead of their values.
        return TranslateText(QStringLiteral("(Strings)"));
    case K::Font:
        return TranslateText(QStringLiteral("(Font)"));
    case K::PenColor:
    case K::BrushColor:
        return TranslateText(QStringLiteral("(Color)"));
    case K::Picture:
        // The placeholder depends only on whether a picture is set.
        return TranslateText(figure.BkgPicture.isNull() ? QStringLiteral("(None)")
                                                        : QStringLiteral("(Picture)"));
    default:
        return numberText(key, figure);
    }
}

QStringList InspectorPickList(InspectorKey key)
{
    switch (key) {
    case K::LeftLine:
    case K::RightLine:
    case K::TopLine:
    case K::BottomLine:
        return translated({QStringLiteral("True"), QStringLiteral("False")});
    case K::LineStyle:
        return translated(LineStyleNames());
    case K::VAlign:
        return translated(VAlignNames());
    case K::HAlign:
        return translated(HAlignNames());
    default:
        return {};
    }
}

int InspectorPickIndex(InspectorKey key, const TFigureObj& figure)
{
    const int value = pickValue(key, figure);
    // A non-pick row's -1 passes this test and comes back as -1. A stored style or alignment
    // beyond the last entry also gives -1.
    return value < InspectorPickList(key).size() ? value : -1;
}

} // namespace vq
