/*
 * Copies a board model to the stored keys and back. save() and reset() write the same cell and
 * tray keys, each inside a batch, and load() checks every value it reads before building a model
 * from them. The model itself then decides whether the game is still live.
 */
#include "hex/SixStoredGame.h"

#include <algorithm>

#include "app/StoredNumber.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "hex/SixUserData.h"

namespace {

constexpr int kEmpty = SixBoardModel::kEmpty;
constexpr const char* kOwner = "SixStoredGame";

// Lets through the empty mark and the piece types 0 to 24; 25, for one, comes back as empty.
// `what` and `index` serve only the log line.
int checked(int value, const char* what, int index, bool report)
{
    if (value == kEmpty || isShapeType(value)) {
        return value;
    }
    if (report) {
        tw::log("%s: stored %s %d holds %d, not a piece type; reading it as empty", kOwner, what, index, value);
    }
    return kEmpty;
}

} // namespace

void SixStoredGame::save(const SixBoardModel& model)
{
    // The batch lasts as long as this variable, so it must be named and stand before the first
    // write.
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < SixBoardModel::kCellCount; ++serial) {
        SixUserData::setDataByIndex(serial, model.getCell(serial));
    }
    for (int slot = 0; slot < SixBoardModel::kTraySlots; ++slot) {
        SixUserData::setBottomTetris(slot, model.getTray()[static_cast<std::size_t>(slot)]);
    }
    // The two scores part only in reset(), which zeroes the last score and leaves this one.
    SixUserData::setScore(model.getScore());
    SixUserData::setLastScore(model.getScore());
    // A best score out of range is no record: the game's score takes its place.
    const int stored = SixUserData::getBestScore();
    // With 300 stored and a score of 450, 450 is written; with 500 stored nothing is. A negative
    // stored value counts as 0, so it is replaced even when the score is 0.
    const int best = std::max(StoredNumber::checked(stored, 0, kOwner, "best score", false), model.getScore());
    if (best != stored) {
        SixUserData::setBestScore(best);
    }
}

void SixStoredGame::reset()
{
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < SixBoardModel::kCellCount; ++serial) {
        SixUserData::setDataByIndex(serial, kEmpty);
    }
    for (int slot = 0; slot < SixBoardModel::kTraySlots; ++slot) {
        SixUserData::setBottomTetris(slot, kEmpty);
    }
    SixUserData::setLastScore(0);
}

std::optional<SixBoardModel> SixStoredGame::load(const SixUnitTable& table, bool report)
{
    SixBoardModel::Cells cells;
    for (int serial = 0; serial < SixBoardModel::kCellCount; ++serial) {
        cells[static_cast<std::size_t>(serial)] = checked(SixUserData::getDataByIndex(serial), "cell", serial, report);
    }
    SixBoardModel::Tray tray;
    for (int slot = 0; slot < SixBoardModel::kTraySlots; ++slot) {
        tray[static_cast<std::size_t>(slot)] = checked(SixUserData::getBottomTetris(slot), "tray slot", slot, report);
    }
    // The game resumes from the last score, the one reset() clears, not from the score kept for
    // the result.
    const int lastScore = StoredNumber::checked(SixUserData::getLastSocre(), 0, kOwner, "last score", report);
    // Told here, mended by the next save.
    StoredNumber::checked(SixUserData::getBestScore(), 0, kOwner, "best score", report);
    SixBoardModel model(table, cells, tray, lastScore);
    // An emptied tray has no piece that fits, so a game cleared by reset() ends here, as does one
    // whose remaining pieces were all unreadable.
    if (model.isGameOver()) {
        return std::nullopt;
    }
    return model;
}
