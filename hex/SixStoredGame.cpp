#include "hex/SixStoredGame.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "hex/SixUserData.h"

namespace {

constexpr int kEmpty = SixBoardModel::kEmpty;

int checked(int value, const char* what, int index, bool report)
{
    if (value == kEmpty || isShapeType(value)) {
        return value;
    }
    if (report) {
        tw::log("SixStoredGame: stored %s %d holds %d, not a piece type; reading it as empty", what, index, value);
    }
    return kEmpty;
}

} // namespace

void SixStoredGame::save(const SixBoardModel& model)
{
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < SixBoardModel::kCellCount; ++serial) {
        SixUserData::setDataByIndex(serial, model.getCell(serial));
    }
    for (int slot = 0; slot < SixBoardModel::kTraySlots; ++slot) {
        SixUserData::setBottomTetris(slot, model.getTray()[static_cast<std::size_t>(slot)]);
    }
    SixUserData::setScore(model.getScore());
    SixUserData::setLastScore(model.getScore());
    if (SixUserData::getBestScore() < model.getScore()) {
        SixUserData::setBestScore(model.getScore());
    }
}

void SixStoredGame::reset()
{
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < SixBoardModel::kCellCount; ++serial) {
        SixUserData::setDataByIndex(serial, kEmpty);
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
    int lastScore = SixUserData::getLastSocre();
    if (lastScore < 0) {
        if (report) {
            tw::log("SixStoredGame: stored last score %d is below 0; reading it as 0", lastScore);
        }
        lastScore = 0;
    }
    SixBoardModel model(table, cells, tray, lastScore);
    if ((lastScore == 0 && !model.hasCell()) || model.isGameOver()) {
        return std::nullopt;
    }
    return model;
}
