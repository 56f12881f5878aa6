/*
 * Carries the game between loBoardModel and the settings store. Each optional member remembers the
 * raw value last read from or written to its key: load() fills most of them, and store() and
 * reset() go through storeOnce, which skips a key whose remembered value already matches. This
 * holds only while nothing else writes these keys.
 */
#include "block/loStoredGame.h"

#include <string>

#include "app/StoredNumber.h"
#include "block/loUserData.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

constexpr const char* kOwner = "loTetrisLayer";

// Writes the value unless it is known to be stored already, and remembers it.
template <class Write>
void storeOnce(std::optional<int>& known, int value, Write write)
{
    // An unset optional differs from any int, so a key not yet read or written is always written.
    // With 3 known, storing 3 does nothing, while storing 0 writes once and a second 0 is skipped.
    if (known != value) {
        write(value);
        known = value;
    }
}

// A stored cell or tray slot as a piece type, remembered as known. A value that is no piece is read
// as empty and logged the first time it is read.
template <class Place>
TetrisType storedPiece(std::optional<int>& known, int value, Place place)
{
    // Compared before known is overwritten. The raw value is remembered, not the empty type
    // returned: a stored 99 is logged once, and the next store of an empty place still differs
    // from it and replaces it.
    const bool logged = known == value;
    known = value;
    if (value == TETRIS_NONE || isTetrisType(value)) {
        return static_cast<TetrisType>(value);
    }
    if (!logged) {
        tw::log("%s: stored %s holds %d, not a piece; it is read as empty", kOwner, place().c_str(), value);
    }
    return TETRIS_NONE;
}

} // namespace

loBoardModel loStoredGame::load()
{
    loBoardModel::Cells cells{};
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            cells[i][j] = storedPiece(m_cells[i][j], loUserData::getDataByIndex(i, j), [i, j] {
                return "cell (" + std::to_string(i) + ", " + std::to_string(j) + ")";
            });
        }
    }
    // The scores as stored are what is known to be there; the model gets them in range.
    m_lastScore = loUserData::getLastSocre();
    m_bestScore = loUserData::getBestScore();
    const int lastScore = StoredNumber::checked(*m_lastScore, 0, kOwner, "last score");
    const int bestScore = StoredNumber::checked(*m_bestScore, 0, kOwner, "best score");
    return loBoardModel(cells, loadTray(), lastScore, bestScore);
}

loBoardModel::Tray loStoredGame::loadTray()
{
    // The board layer calls this again after load() when it resumes a game; the remembered slots
    // keep a bad value from being logged twice.
    loBoardModel::Tray tray{};
    for (int slot = 0; slot < kSlots; ++slot) {
        tray[slot] = storedPiece(m_slots[slot], loUserData::getBottomTetris(slot),
                                 [slot] { return "tray slot " + std::to_string(slot); });
    }
    return tray;
}

void loStoredGame::store(const loBoardModel& model)
{
    const tw::Settings::Batch batch;
    // The cells of a finished game are left out because the board layer calls reset() next, inside
    // the same outer batch.
    if (!model.isOver()) {
        for (int i = 0; i < kSize; ++i) {
            for (int j = 0; j < kSize; ++j) {
                setCell(i, j, model.getCell(i, j));
            }
        }
        setLastScore(model.getScore());
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        setSlot(slot, model.getSlot(slot));
    }
    // load() never fills m_score, so the first store writes this key even if the value is
    // unchanged.
    setScore(model.getScore());
    setBestScore(model.getBestScore());
}

void loStoredGame::reset()
{
    const tw::Settings::Batch batch;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            setCell(i, j, TETRIS_NONE);
        }
    }
    // load() uses the last score as the model's score, so the next game read from the store starts
    // at 0.
    setLastScore(0);
}

void loStoredGame::setCell(int i, int j, int type)
{
    storeOnce(m_cells[i][j], type, [i, j](int value) { loUserData::setDataByIndex(i, j, value); });
}

void loStoredGame::setSlot(int slot, int type)
{
    storeOnce(m_slots[slot], type, [slot](int value) { loUserData::setBottomTetris(slot, value); });
}

void loStoredGame::setLastScore(int score)
{
    storeOnce(m_lastScore, score, [](int value) { loUserData::setLastScore(value); });
}

void loStoredGame::setScore(int score)
{
    storeOnce(m_score, score, [](int value) { loUserData::setScore(value); });
}

void loStoredGame::setBestScore(int score)
{
    storeOnce(m_bestScore, score, [](int value) { loUserData::setBestScore(value); });
}
