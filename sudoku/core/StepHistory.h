#pragma once
// The steps of one board's history and where undo and redo stand in them. A new step goes to the
// end and moves the position past every step; the steps undone before it stay in the list.

#include <vector>

#include "engine/core/RefPtr.h"
#include "sudoku/core/GameStep.h"

class StepHistory {
public:
    void record(GameStep* step);
    // The step redo replays, the position moved past it; nullptr (the position kept) at the end.
    const GameStep* forward();
    // The step undo reverts, the position moved before it; nullptr (the position kept) at the start.
    const GameStep* back();

    const std::vector<tw::RefPtr<GameStep>>& steps() const { return m_steps; }
    int index() const { return m_index; }

private:
    std::vector<tw::RefPtr<GameStep>> m_steps;
    int m_index = 0;
};
