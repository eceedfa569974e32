// The designer's undo history: five whole copies of the page's figures.
#pragma once

#include "model/Figure.h"

#include <array>

namespace vq {

// Positions 0 to 4 hold snapshots of the figures. The page being edited belongs to position
// `HistoryIndex`; its figures live with the caller (the page), so the array stored at that
// position is only a placeholder until Undo or Redo leaves it. Snapshots are values: no two
// positions ever share a figure's text or picture.
class UndoHistory
{
public:
    static constexpr int kPositions = 5;

    quint16 HistoryIndex() const { return mIndex; }
    quint16 HistoryTop() const { return mTop; }
    // What the Undo and Rendo buttons show.
    bool canUndo() const { return mIndex != 0; }
    bool canRedo() const { return mIndex != mTop; }

    // Back to position 0 with nothing to undo or redo; the old snapshots become unreachable.
    void reset();
    // Called just before an undoable edit of `current`: keeps a copy of it as the position
    // below the new current one. When all five positions are in use the oldest is dropped;
    // any redo states are dropped. `current` itself is left unchanged for the edit.
    void SaveUndoStep(const TFigureArray& current);
    // Swaps `current` for the snapshot one position down (up for redo), keeping `current` so
    // the opposite step can bring it back. Returns false and changes nothing at the limit.
    bool undo(TFigureArray& current);
    bool redo(TFigureArray& current);

    // The snapshot at `position` (0 to 4); meaningless for HistoryIndex (see above).
    const TFigureArray& snapshot(int position) const;

private:
    std::array<TFigureArray, kPositions> mSlots;
    quint16 mIndex = 0;
    quint16 mTop = 0;
};

} // namespace vq
