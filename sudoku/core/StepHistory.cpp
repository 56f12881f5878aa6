/*
 * Moves one position, from 0 to the step count, through the list; after two of five steps are
 * undone, a new one puts it at 6.
 */
#include "sudoku/core/StepHistory.h"

void StepHistory::record(GameStep* step)
{
    m_steps.emplace_back(step);
    m_index = static_cast<int>(m_steps.size());
}

const GameStep* StepHistory::forward()
{
    if (m_index >= static_cast<int>(m_steps.size())) {
        return nullptr;
    }
    ++m_index;
    return m_steps[static_cast<std::size_t>(m_index - 1)].get();
}

const GameStep* StepHistory::back()
{
    if (m_index <= 0) {
        return nullptr;
    }
    --m_index;
    return m_steps[static_cast<std::size_t>(m_index)].get();
}
