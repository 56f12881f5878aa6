#pragma once
// Driver scripts that play each game of this build from the hub: start, a run of moves that store
// progress, the background and foreground calls. The crash-safety test kills the program inside
// them; the bad-data table opens the games with them.

#include <string>
#include <vector>

namespace reliability {

struct GameScript {
    std::string game;
    /// Driver commands, from the launch on.
    std::vector<std::string> commands;
    /// A node that exists only while the game's scene runs (the test checks the game really started).
    std::string gameNode;
};

/// The commands that launch the program and open a game from the hub (button tag).
std::vector<std::string> openGame(int hubTag);

/// One script for each game of this build.
std::vector<GameScript> gameScripts();

}  // namespace reliability
