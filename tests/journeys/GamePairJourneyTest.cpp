// Going from one game to another and back: hub -> A (moves that are stored) -> hub -> B (a move)
// -> hub -> A, for every ordered pair of games. Each game has same-named files of its own
// ("all_image.plist", "number.png", "bg_pause.png"), so A shows its own art only when its folders
// are searched first again; and B must not touch what A stored.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/journeys/Journey.h"

namespace journeys {
namespace {

struct Pair {
    const Game* first;
    const Game* second;
};

void PrintTo(const Pair& pair, std::ostream* out)
{
    *out << pair.first->name << " then " << pair.second->name;
}

std::vector<Pair> orderedPairs()
{
    std::vector<Pair> pairs;
    for (const Game& a : games()) {
        for (const Game& b : games()) {
            if (&a != &b) {
                pairs.push_back({&a, &b});
            }
        }
    }
    return pairs;
}

class GamePair : public ::testing::TestWithParam<Pair> {
protected:
    void enter(const Game& game)
    {
        player->send("tap #" + std::to_string(game.hubTag));
        player->play(game.open);
        ASSERT_EQ(player->where(), &game) << game.name << " did not start\n" << trail.lastSteps();
    }
    // The first moves of the game, until one of them stored something.
    void moveUntilStored(const Game& game)
    {
        const reliability::Snapshot before = progressOf(game, player->stored());
        for (const std::vector<std::string>& move : game.moves) {
            player->play(move);
            if (progressOf(game, player->stored()) != before) {
                return;
            }
        }
        FAIL() << "no move of " << game.name << " stored anything\n" << trail.lastSteps();
    }
    void leave(const Game& game)
    {
        player->play(game.leave);
        ASSERT_TRUE(player->atHub()) << game.name << " did not go back to the hub\n" << trail.lastSteps();
    }
    void expectOwnArt(const Game& game)
    {
        const std::vector<std::string> signature = player->texturesUnder(game.signature);
        EXPECT_FALSE(signature.empty()) << game.signature << " of " << game.name << " draws nothing";
        EXPECT_EQ(foreignTextures(signature, game.folder), std::vector<std::string>{}) << game.signature;
        EXPECT_EQ(foreignTextures(player->texturesUnder(""), game.folder), std::vector<std::string>{})
            << "the " << game.name << " scene draws art of another folder";
    }

    tw::testing::TempFolder scratch;
    Trail trail;
    std::unique_ptr<Player> player = std::make_unique<Player>(scratch / "data", scratch.path(), 5, trail);
};

TEST_P(GamePair, TheFirstGameComesBackWithItsOwnArtAndProgress)
{
    const Game& a = *GetParam().first;
    const Game& b = *GetParam().second;
    std::vector<std::string> log;
    const auto keepLog = [&] {
        const std::vector<std::string> lines = player->newLogLines();
        log.insert(log.end(), lines.begin(), lines.end());
    };

    ASSERT_NO_FATAL_FAILURE(enter(a));
    expectOwnArt(a);
    ASSERT_NO_FATAL_FAILURE(moveUntilStored(a));
    ASSERT_NO_FATAL_FAILURE(leave(a));
    const reliability::Snapshot progress = progressOf(a, player->stored());
    keepLog();

    ASSERT_NO_FATAL_FAILURE(enter(b));
    expectOwnArt(b);
    player->play(b.moves.front());
    ASSERT_NO_FATAL_FAILURE(leave(b));
    EXPECT_EQ(progressOf(a, player->stored()), progress) << b.name << " changed what " << a.name << " stored";
    keepLog();

    ASSERT_NO_FATAL_FAILURE(enter(a));
    player->send("frames 60");
    expectOwnArt(a);
    keepLog();
    EXPECT_EQ(missingResourceLines(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Games, GamePair, ::testing::ValuesIn(orderedPairs()),
                         [](const ::testing::TestParamInfo<Pair>& pair) {
                             return pair.param.first->name + "_then_" + pair.param.second->name;
                         });

}  // namespace
}  // namespace journeys
