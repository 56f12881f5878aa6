/*
 * Keeps a single record of the level entered last: each save writes the same file again, and load
 * checks the numbers before handing them out.
 */
#include "sudoku/core/LastGame.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/BoardKind.h"

namespace {

std::string filePath() { return tw::FileUtils::getInstance()->getWritablePath() + LastGame::kFileName; }

} // namespace

void LastGame::save(GameType kind, int difficulty, int level)
{
    const tw::ValueMap entries{{"type", tw::Value(static_cast<int>(kind))},
                               {"diff", tw::Value(difficulty)},
                               {"level", tw::Value(level)}};
    tw::FileUtils::getInstance()->writeValueMapToFile(entries, filePath());
}

std::optional<LastGame> LastGame::load()
{
    auto* files = tw::FileUtils::getInstance();
    const std::string path = filePath();
    // No file exists until the first save, so this case returns without a log line.
    if (!files->isFileExist(path)) {
        return std::nullopt;
    }
    const tw::ValueMap entries = files->getValueMapFromFile(path);
    const LastGame last{entries.at("type").asInt(), entries.at("diff").asInt(), entries.at("level").asInt()};
    // Difficulty and level count from 1, so diff 0 with level 7 gives nullopt even for a known
    // board kind; no upper limit is tested here.
    if (!BoardKind::of(last.type).isKnown() || last.diff < 1 || last.level < 1) {
        tw::log("LastGame: %s does not name a level (type %d, diff %d, level %d)", kFileName, last.type, last.diff,
                last.level);
        return std::nullopt;
    }
    return last;
}
