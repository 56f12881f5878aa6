#include "block/loStoredGame.h"

#include "block/loUserData.h"

namespace {

// Writes the value unless it is known to be stored already, and remembers it.
template <class Write>
void store(std::optional<int>& known, int value, Write write)
{
    if (known != value) {
        write(value);
        known = value;
    }
}

} // namespace

int loStoredGame::getCell(int i, int j)
{
    m_cells[i][j] = loUserData::getDataByIndex(i, j);
    return *m_cells[i][j];
}

void loStoredGame::setCell(int i, int j, int type)
{
    store(m_cells[i][j], type, [i, j](int value) { loUserData::setDataByIndex(i, j, value); });
}

int loStoredGame::getSlot(int slot)
{
    m_slots[slot] = loUserData::getBottomTetris(slot);
    return *m_slots[slot];
}

void loStoredGame::setSlot(int slot, int type)
{
    store(m_slots[slot], type, [slot](int value) { loUserData::setBottomTetris(slot, value); });
}

void loStoredGame::setLastScore(int score)
{
    store(m_lastScore, score, [](int value) { loUserData::setLastScore(value); });
}
