/*
 * Maps each game to its asset folders and adds them to the file lookup one by one, after emptying
 * the lookup's cache.
 */
#include "app/ResourceUtil.h"

#include <string>

#include "engine/storage/FileUtils.h"

std::vector<std::string_view> ResourceUtil::foldersOf(EnumGameName game)
{
    switch (game) {
    case GAME_NAME_SUDOKU:
        return {"sd", "sd/ui", "sd/pic", "sd/music"};
    case GAME_NAME_BLOCK:
        return {"10", "10/10res", "10/sound"};
    case GAME_NAME_TWENTY:
        return {"20", "20/ZOui", "20/res", "20/ZOmusic"};
    case GAME_NAME_HEXAGON:
        return {"6", "6/6res", "6/sound"};
    }
    return {};
}

void ResourceUtil::initLocal(EnumGameName game)
{
    auto* files = tw::FileUtils::getInstance();
    // Without this, a name resolved earlier could still lead to another game's file.
    files->purgeCachedEntries();
    for (std::string_view folder : foldersOf(game)) {
        files->addSearchPath(std::string(folder), true);
    }
}
