// One label product of a maker's catalogue: its sheet, label shape and layouts, in millimetres.
#pragma once

#include <QList>
#include <QString>

namespace vq {

enum class LabelShape : quint8 { Rectangle, Round, Ellipse, Cd };

// A grid of equal labels: nx across, ny down, the first at (x0, y0) from the sheet's top-left
// corner, the next ones dx and dy further.
struct LabelLayout
{
    int nx = 1;
    int ny = 1;
    double x0 = 0;
    double y0 = 0;
    double dx = 0;
    double dy = 0;

    friend bool operator==(const LabelLayout&, const LabelLayout&) = default;
};

// One kind of label of a product and the layouts it is placed in.
struct LabelFrame
{
    LabelShape shape = LabelShape::Rectangle;
    double width = 0; // the bounding box of a round or CD label
    double height = 0;
    double round = 0; // corner radius of a rectangle
    QList<LabelLayout> layouts;

    friend bool operator==(const LabelFrame&, const LabelFrame&) = default;
};

struct LabelProduct
{
    QString brand;
    QString part;
    QString description;
    QString paperName; // the paper's name ("A4", "US Letter"); empty for a sheet of its own size
    double pageWidth = 0;
    double pageHeight = 0;
    QList<LabelFrame> frames;
    QString equivalentOf; // the part this one was copied from; empty for a product of its own

    friend bool operator==(const LabelProduct&, const LabelProduct&) = default;
};

} // namespace vq
