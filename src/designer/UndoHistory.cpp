// The five-position snapshot history behind Undo and Rendo.
#include "designer/UndoHistory.h"

#include <utility>

namespace vq {
namespace {

// A copy through AssignFigure, so the copy owns its pictures outright.
TFigureArray copyFigures(const TFigureArray& figures)
{
    TFigureArray copy(figures.size());
    for (qsizetype i = 0; i < figures.size(); ++i)
        AssignFigure(copy[i], figures[i]);
    return copy;
}

} // namespace

void UndoHistory::reset()
{
    mIndex = 0;
    mTop = 0;
}

void UndoHistory::SaveUndoStep(const TFigureArray& current)
{
    constexpr quint16 kLast = kPositions - 1;
    if (mTop == kLast && mIndex == mTop) {
        // Full: the oldest snapshot goes and the others slide down one position.
        for (int i = 0; i + 1 < kLast; ++i)
            mSlots[i] = std::move(mSlots[i + 1]);
    } else if (mIndex == mTop) {
        ++mIndex;
        ++mTop;
    } else {
        ++mIndex;
        mTop = mIndex; // the redo states are dropped
    }
    mSlots[mIndex - 1] = copyFigures(current);
}

bool UndoHistory::undo(TFigureArray& current)
{
    if (mIndex == 0)
        return false;
    mSlots[mIndex] = std::move(current);
    --mIndex;
    current = std::move(mSlots[mIndex]);
    return true;
}

bool UndoHistory::redo(TFigureArray& current)
{
    if (mIndex == mTop)
        return false;
    mSlots[mIndex] = std::move(current);
    ++mIndex;
    current = std::move(mSlots[mIndex]);
    return true;
}

const TFigureArray& UndoHistory::snapshot(int position) const
{
    static const TFigureArray kNone;
    return position >= 0 && position < kPositions ? mSlots[position] : kNone;
}

} // namespace vq
