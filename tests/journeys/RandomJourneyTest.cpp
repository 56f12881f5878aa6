// Seeded random journeys over the whole collection: a wanderer taps through the hub, the four
// games and their screens (moves, pause, home, result buttons, background and foreground, the
// video closing) and now and then ends the program and starts it again on the same folder. After
// every step:
// - no resource is missing (no missing-resource line in the log);
// - every property list in the data folder parses;
// - at the hub, the live engine objects are what they were at the last hub visit of the run with
//   the same games visited (those decide which sprite sheets stay loaded), unless a kind of step
//   new to the run came between (some objects are made once, on first use);
// - across a restart, every game's stored state is the one it had before.
//
// TW_JOURNEYS, TW_JOURNEY_STEPS and TW_JOURNEY_SEED make a long run (scripts/journeys).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/journeys/Journey.h"
#include "tests/reliability/Trials.h"

namespace journeys {
namespace {

using Commands = std::vector<std::string>;

constexpr int kDefaultJourneys = 24;
constexpr int kDefaultSteps = 200;

int journeyCount()
{
    return reliability::environmentNumber("TW_JOURNEYS", kDefaultJourneys);
}

// The screens of each game a player can reach, by the names of their buttons.
const std::map<std::string, std::vector<Commands>>& screenSteps()
{
    static const std::map<std::string, std::vector<Commands>> steps = {
        {"sudoku",
         {{"tap GameLayer/btn_pause", "wait 2.5"},
          {"tap PauseLayer/btn_close", "frames 30"},
          {"tap PauseLayer/btn_restart", "frames 60"},
          {"tap PauseLayer/btn_home", "wait 2"},
          {"tap GameLayer/Panel_9g/btn_back", "frames 10"},
          {"tap GameLayer/Panel_9g/btn_forward", "frames 10"},
          {"tap GameLayer/Panel_9g/btn_del", "frames 10"},
          {"tap GameLayer/btn_tip", "frames 30"},
          {"tap GameLayer/btn_mxvideo", "wait 6"},
          {"tap OverLayer/btn_reselect", "wait 0.6"},
          {"tap OverLayer/btn_again", "wait 0.6"},
          {"tap OverLayer/btn_next", "wait 0.6"},
          {"tap OverLayer/btn_backhome", "wait 0.6"},
          {"tap SelectLevelLayer/btn_back", "wait 0.6"},
          {"tap SelectLevelLayer/btn_level", "wait 1.6"},
          {"tap HomeLayer/btn_9g", "wait 0.6"},
          {"tap HomeLayer/btn_4g", "wait 0.6"},
          {"tap HomeLayer/btn_6g", "wait 0.6"}}},
        {"block",
         {{"tap pauseButton", "wait 2.5"},
          {"tap pause/resume", "frames 30"},
          {"tap pause/home", "frames 60"},
          {"tap over/again", "frames 40"},
          {"tap over/home", "frames 60"},
          {"tap videoButton", "wait 6"}}},
        {"hex",
         {{"tap pause", "wait 2.5"},
          {"tap #2001", "frames 30"},
          {"tap #2002", "frames 60"},
          {"tap #3001", "frames 40"},
          {"tap #3002", "frames 60"}}},
        {"twenty",
         {{"tap btn_pause", "wait 2.5"},
          {"tap ZOPauseLayer/Panel/btn_continue", "frames 30"},
          {"tap ZOPauseLayer/Panel/btn_home", "frames 60"},
          {"tap ZOOverLayer/Panel/btn_next", "frames 40"},
          {"tap ZOOverLayer/Panel/btn_home", "frames 60"}}},
    };
    return steps;
}

// What the platform does to any screen.
const std::vector<Commands> kPlatformSteps = {
    {"background", "foreground"},
    {"background", "frames 30", "foreground", "frames 10"},
    {"video close", "frames 10"},
    {"frames 30"},
};

// Launch counters the launch itself writes (the only stored values a start may change).
const std::set<std::string> kLaunchKeys = {"setting:user_data_game_count", "setting:user_data_game_ingame",
                                           "setting:user_data_game_CANPINGJIA"};

reliability::Snapshot withoutLaunchKeys(reliability::Snapshot snapshot)
{
    for (const std::string& key : kLaunchKeys) {
        snapshot.erase(key);
    }
    return snapshot;
}

class Wanderer {
public:
    explicit Wanderer(unsigned seed) : random_(seed) {}

    bool chance(double probability) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability; }

    template <class T>
    const T& pick(const std::vector<T>& items)
    {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random_)];
    }

    // The next step from where the player is: at the hub a game (or the platform), in a game one
    // of its moves, one of its screens' buttons, the way home or the platform.
    Commands next(const Game* where)
    {
        if (where == nullptr) {
            if (chance(0.1)) {
                return pick(kPlatformSteps);
            }
            const Game& game = pick(games());
            Commands enter = {"tap #" + std::to_string(game.hubTag)};
            enter.insert(enter.end(), game.open.begin(), game.open.end());
            return enter;
        }
        const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (roll < 0.55) {
            return pick(where->moves);
        }
        if (roll < 0.65) {
            return where->leave;
        }
        if (roll < 0.9) {
            return pick(screenSteps().at(where->name));
        }
        return pick(kPlatformSteps);
    }

private:
    std::mt19937 random_;
};

class RandomJourney : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        seed = static_cast<unsigned>(reliability::environmentNumber("TW_JOURNEY_SEED", 1)) * 1000u +
               static_cast<unsigned>(GetParam());
        steps = reliability::environmentNumber("TW_JOURNEY_STEPS", kDefaultSteps);
    }

    std::string context() const { return "journey seed " + std::to_string(seed) + ", " + trail.lastSteps(); }

    // The checks of every step; where the player is now.
    const Game* checkAfterStep()
    {
        for (const std::string& line : missingResourceLines(player->newLogLines())) {
            ADD_FAILURE() << line << "\n" << context();
        }
        for (const std::string& broken : player->folder().brokenPropertyLists()) {
            ADD_FAILURE() << "a property list does not parse: " << broken << "\n" << context();
        }
        // The activity's cards (an interstitial, a video) are first uses too: the first one makes
        // the director's overlay they are shown on.
        const rapidjson::Document calls = player->send("calls");
        if (calls.HasMember("calls") && calls["calls"].IsArray()) {
            for (const auto& call : calls["calls"].GetArray()) {
                stepKinds.insert(std::string("call ") + call.GetString());
            }
        }
        const Game* where = player->where();
        if (where == nullptr && player->atHub()) {
            checkHubObjects();
        }
        return where;
    }

    // Some objects are made once, on the first use of a screen or a call (a sound, the stand-in's
    // card): a visit after steps all used before in this run must find the count of the last visit.
    void checkHubObjects()
    {
        const long objects = player->objects();
        const auto [last, isFirst] = hubObjects.try_emplace(player->visited(), HubVisit{objects, stepKinds.size()});
        if (!isFirst && last->second.stepKinds == stepKinds.size()) {
            EXPECT_EQ(objects, last->second.objects)
                << "live objects at the hub, games visited: " << visitedNames() << "\n"
                << context();
        }
        last->second = {objects, stepKinds.size()};
    }

    void noteStep(const Commands& step)
    {
        for (const std::string& command : step) {
            // A move is one kind whatever its place; a tap is a kind by its node.
            const bool move = command.starts_with("touch ") || command.starts_with("drag ");
            stepKinds.insert(move ? command.substr(0, command.find(' ')) : command);
        }
    }

    std::string visitedNames() const
    {
        std::string names;
        for (const std::string& name : player->visited()) {
            names += names.empty() ? name : ", " + name;
        }
        return names.empty() ? "none" : names;
    }

    void restart()
    {
        const reliability::Snapshot before = withoutLaunchKeys(player->stored());
        player->restart();
        // What a run keeps in memory depends on what is stored (records of the levels played), so
        // each run has its own first visits.
        hubObjects.clear();
        stepKinds.clear();
        ASSERT_EQ(player->folder().integrity(), "ok") << context();
        const reliability::Snapshot after = withoutLaunchKeys(player->stored());
        for (const Game& game : games()) {
            EXPECT_EQ(progressOf(game, after), progressOf(game, before))
                << game.name << "'s stored state changed across a restart\n"
                << context();
        }
    }

    // With TW_JOURNEY_KEEP=DIR a failed journey leaves the script of its last run there, to replay
    // with the driver (the same data folder state is not kept: replay from a fresh folder and the
    // commands of earlier runs, or rerun the journey's seed).
    void keepScript() const
    {
        const char* folder = std::getenv("TW_JOURNEY_KEEP");
        if (folder != nullptr && *folder != '\0') {
            std::ofstream(std::string(folder) + "/journey-" + std::to_string(seed) + ".script") << trail.sinceLastStart();
        }
    }

    unsigned seed = 0;
    int steps = 0;
    tw::testing::TempFolder scratch;
    Trail trail;
    std::unique_ptr<Player> player;
    struct HubVisit {
        long objects;
        std::size_t stepKinds;
    };
    // The hub's live objects at its last visit, by the games visited since the program started.
    std::map<std::set<std::string>, HubVisit> hubObjects;
    // The kinds of step made since the program started.
    std::set<std::string> stepKinds;
};

TEST_P(RandomJourney, KeepsEveryGameWholeAndItsProgress)
{
    Wanderer wanderer(seed);
    player = std::make_unique<Player>(scratch / "data", scratch.path(), seed, trail);
    const Game* where = checkAfterStep();
    for (int step = 0; step < steps; ++step) {
        trail.add("# step " + std::to_string(step));
        if (wanderer.chance(0.03)) {
            ASSERT_NO_FATAL_FAILURE(restart());
        } else {
            const Commands next = wanderer.next(where);
            noteStep(next);
            player->play(next);
        }
        where = checkAfterStep();
        if (HasFailure()) {
            keepScript();
            return;  // the first fault with its trail is the useful report
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomJourney, ::testing::Range(0, journeyCount()));

// A journey's seed is the chosen seed times a thousand, beyond the int range for seeds from
// 2,147,484 up; the program takes every unsigned 32-bit seed.
TEST(JourneySeed, ASeedBeyondTheIntRangeStartsTheProgram)
{
    tw::testing::TempFolder scratch;
    Trail trail;
    Player player(scratch / "data", scratch.path(), 3'999'999'000u, trail);
    EXPECT_TRUE(player.atHub()) << trail.lastSteps();
}

}  // namespace
}  // namespace journeys
