#pragma once
// The stored Block game (board cells, tray slots, last score) as the board layer last read or wrote
// it. A value goes to the store only when it is not known to be there already, so storing the game
// after every drop and every cleared line costs a few writes instead of seventy. The board layer is
// the only writer of these keys while it lives; it reads them through here when it restores a game.

#include <array>
#include <optional>

class loStoredGame {
public:
    static constexpr int kSize = 8;
    static constexpr int kSlots = 3;

    int getCell(int i, int j);
    void setCell(int i, int j, int type);
    int getSlot(int slot);
    void setSlot(int slot, int type);
    void setLastScore(int score);

private:
    std::array<std::array<std::optional<int>, kSize>, kSize> m_cells;
    std::array<std::optional<int>, kSlots> m_slots;
    std::optional<int> m_lastScore;
};
