#pragma once
// Driver scripts that play each game of this build from the hub: start, a run of moves that store
// progress, the background and foreground calls. The crash-safety test kills the program inside
// them; the bad-data table opens the games with them.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace reliability {

struct GameScript {
    std::string game;
    /// Driver commands, from the launch on.
    std::vector<std::string> commands;
    /// A node that exists only while the game's scene runs (the test checks the game really started).
    std::string gameNode;
    /// From the game back to the hub through its pause screen (which comes with an interstitial
    /// that takes every touch until it closes).
    std::vector<std::string> leave;
};

/// The test's name of the script (gtest prints it for a parameter).
inline std::ostream& operator<<(std::ostream& out, const GameScript& script)
{
    return out << script.game;
}

/// The commands that launch the program and open a game from the hub (button tag).
std::vector<std::string> openGame(int hubTag);

/// One script for each game of this build.
std::vector<GameScript> gameScripts();

/// The first `count` commands of a game's script: its opening and the first moves.
std::vector<std::string> firstCommands(const std::string& game, std::size_t count);

/// Sudoku from the hub to its home screen: the first level of the standard set solved (with the
/// shipped answer), then the result screen's level selection and its way back home.
std::vector<std::string> sudokuToHome();

}  // namespace reliability
