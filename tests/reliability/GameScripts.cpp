#include "tests/reliability/GameScripts.h"

#include <array>

namespace reliability {

namespace {

constexpr int kTagTwenty = 103;

// Twenty: the centres of the 5 x 5 tiles; a tap merges the group under it (when it has one) and
// stores the score.
std::vector<std::string> twentyMoves(int count)
{
    constexpr std::array<int, 5> columns = {92, 234, 376, 519, 661};
    constexpr std::array<int, 5> rows = {308, 453, 598, 743, 888};
    std::vector<std::string> commands;
    for (int move = 0; move < count; ++move) {
        // A fixed walk over the board that visits every tile.
        const int cell = (move * 7) % 25;
        commands.push_back("touch " + std::to_string(columns[static_cast<std::size_t>(cell % 5)]) + " " +
                           std::to_string(rows[static_cast<std::size_t>(cell / 5)]));
        commands.push_back("frames 30");
        if (move % 10 == 9) {
            commands.push_back("background");
            commands.push_back("foreground");
        }
    }
    return commands;
}

GameScript twenty()
{
    GameScript script{"twenty", openGame(kTagTwenty), "ZOTileMatrix"};
    const std::vector<std::string> moves = twentyMoves(30);
    script.commands.insert(script.commands.end(), moves.begin(), moves.end());
    return script;
}

}  // namespace

std::vector<std::string> openGame(int hubTag)
{
    return {"frames 90", "tap #" + std::to_string(hubTag), "frames 40"};
}

std::vector<GameScript> gameScripts()
{
    std::vector<GameScript> scripts;
#ifdef TW_HAVE_TWENTY
    scripts.push_back(twenty());
#endif
    return scripts;
}

}  // namespace reliability
