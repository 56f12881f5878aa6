#pragma once
// Points the file lookup at one game's folders before that game starts.

#include <string_view>
#include <vector>

#include "app/EnumGameName.h"

class ResourceUtil {
public:
    // Forgets every resolved full path, then puts the game's folders at the front of the search
    // paths (the folder listed last is searched first); folders listed already move there, so a
    // game started again finds its own same-named files first. Folders of the other games stay
    // behind them in their order. An unknown value adds nothing.
    static void initLocal(EnumGameName game);

    // The game's folders in the order initLocal adds them (empty for an unknown value).
    static std::vector<std::string_view> foldersOf(EnumGameName game);
};
