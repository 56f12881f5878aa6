#pragma once
// The empty cells of a level's puzzle with their solutions, in the answer file's order, read from
// the committed packs: what the driver flows enter to play or solve a level.

#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "sudoku/core/LevelData.h"

namespace levelcells {

struct Cell {
    int row;
    int col;
    int answer;
    int index() const { return row * 9 + col; }
};

inline std::vector<Cell> emptyCells(GameType kind, int difficulty, int level)
{
    auto* files = tw::FileUtils::getInstance();
    files->setResourceRoot(std::string(TW_SOURCE_DIR) + "/assets/res/");
    files->setSearchPaths({});
    const ObjNumList puzzle = LevelData::getInstance()->parseJsonFile(kind, difficulty, level);
    std::vector<Cell> cells;
    for (const auto& record : LevelData::getInstance()->parseAnswerJsonFile(kind, difficulty, level)) {
        bool given = false;
        for (const auto& entry : puzzle) {
            given = given || (entry->row == record->row && entry->col == record->col && entry->num != 0);
        }
        if (!given) {
            cells.push_back({record->row, record->col, record->num});
        }
    }
    return cells;
}

}  // namespace levelcells
