#pragma once
// The Block game in the store (keys of loUserData): the board cells, the tray slots, the score, the
// last score and the best score, read into a board model and written from one. A whole model is
// written in one settings batch, so a kill keeps all of a change or none of it. A value goes to the
// store only when it is not known to be there already, so storing after every drop costs a few
// writes instead of seventy. The board layer is the only writer of these keys while it lives.

#include <array>
#include <optional>

#include "block/loBoardModel.h"

class loStoredGame {
public:
    static constexpr int kSize = loBoardModel::kSize;
    static constexpr int kSlots = loBoardModel::kSlots;

    // The stored game: cells, tray, the last score as its score, and the best score. A stored value
    // that is no piece is read as empty, a score out of range as 0 (StoredNumber), each logged the
    // first time.
    loBoardModel load();
    // The stored tray alone, read as load() reads it.
    loBoardModel::Tray loadTray();
    // Writes the model in one batch: board, tray, score, last score (the score) and best score. Of a
    // game that is over only the tray and the scores; its board is for reset() to empty.
    void store(const loBoardModel& model);
    // Empties the stored board and the last score in one batch; the tray slots stay.
    void reset();

private:
    void setCell(int i, int j, int type);
    void setSlot(int slot, int type);
    void setLastScore(int score);
    void setScore(int score);
    void setBestScore(int score);

    std::array<std::array<std::optional<int>, kSize>, kSize> m_cells;
    std::array<std::optional<int>, kSlots> m_slots;
    std::optional<int> m_lastScore;
    std::optional<int> m_score;
    std::optional<int> m_bestScore;
};
