// Editing operations on the figure array of a page.
#pragma once

#include "model/Figure.h"

namespace vq {

// Each operation takes the designer's selected index and returns the selection afterwards.
// An index outside the array (such as -1) changes nothing and is returned as it is.

// Moves figure `index` on top of all others; returns the last index.
int BringToFront(TFigureArray& figures, int index);
// Moves figure `index` under all others; returns 0.
int SendToBack(TFigureArray& figures, int index);
// Removes figure `index` with its picture; returns -1.
int DeleteFigure(TFigureArray& figures, int index);
// Clears `Selected` on every figure; returns -1.
int DeselectAll(TFigureArray& figures);

// Adds `moveOn` page pixels to both x (or both y) coordinates of every figure.
void MoveAllFigureX(TFigureArray& figures, qint32 moveOn);
void MoveAllFigureY(TFigureArray& figures, qint32 moveOn);

} // namespace vq
