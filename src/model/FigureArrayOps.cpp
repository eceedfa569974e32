// Stacking order, deletion, selection and shifting of the figures of a page.
#include "model/FigureArrayOps.h"

namespace vq {
namespace {

bool isIndex(const TFigureArray& figures, int index)
{
    // An index of -1, or any index at or past the size, fails.
    return index >= 0 && index < figures.size();
}

// Adds as the file's integers do, wrapping around instead of overflowing.
qint32 shifted(qint32 value, qint32 moveOn)
{
    // Unsigned addition wraps modulo 2^32 without undefined behaviour, so 2147483647 shifted by 1
    // gives -2147483648.
    return static_cast<qint32>(static_cast<quint32>(value) + static_cast<quint32>(moveOn));
}

} // namespace

int BringToFront(TFigureArray& figures, int index)
{
    if (!isIndex(figures, index))
        return index;
    // QList::move shifts the figures in between down by one, keeping their order among themselves.
    figures.move(index, figures.size() - 1);
    return int(figures.size()) - 1;
}

int SendToBack(TFigureArray& figures, int index)
{
    if (!isIndex(figures, index))
        return index;
    figures.move(index, 0);
    return 0;
}

int DeleteFigure(TFigureArray& figures, int index)
{
    if (!isIndex(figures, index))
        return index;
    figures.removeAt(index);
    // The selection is cleared because the old index now names the figure that followed the
    // deleted one.
    return -1;
}

int DeselectAll(TFigureArray& figures)
{
    for (TFigureObj& figure : figures)
        figure.Selected = false;
    return -1;
}

void MoveAllFigureX(TFigureArray& figures, qint32 moveOn)
{
    for (TFigureObj& figure : figures) {
        // Both ends move by the same amount, so the figure's width stays the same and the order of
        // its ends is kept as it was.
        figure.XBegin = shifted(figure.XBegin, moveOn);
        figure.XEnd = shifted(figure.XEnd, moveOn);
    }
}

void MoveAllFigureY(TFigureArray& figures, qint32 moveOn)
{
    for (TFigureObj& figure : figures) {
        figure.YBegin = shifted(figure.YBegin, moveOn);
        figure.YEnd = shifted(figure.YEnd, moveOn);
    }
}

} // namespace vq
