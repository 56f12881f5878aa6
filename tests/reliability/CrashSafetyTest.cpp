// Kills with SIGKILL at random moments, then reads the writable folder as the next start would:
// the settings database must pass PRAGMA integrity_check, every property list must parse, the next
// start must not set the database aside, and every stored value must be the one the last completed
// action left (or, for the action the kill interrupted, the one it was writing).
//
// TW_CRASH_KILLS (kills per game, four times as many for the store probe) and TW_CRASH_SEED make a
// longer run; each test prints its figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/DataFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/reliability/GameScripts.h"
#include "tests/reliability/StoreRounds.h"
#include "tests/reliability/Trials.h"

namespace reliability {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kDefaultGameKills = 12;
constexpr int kSeed = 7;

int killsPerGame()
{
    return environmentNumber("TW_CRASH_KILLS", kDefaultGameKills);
}

std::mt19937 trialRandom()
{
    return std::mt19937(static_cast<unsigned>(environmentNumber("TW_CRASH_SEED", 20240611)));
}

// What a killed folder looks like from outside, for one trial.
struct KillOutcome {
    std::vector<std::string> lost;
    bool between = false;  // the kill left some values of the interrupted action written, some not
};

// Reads the folder after a kill; `before` is the state of the last completed action, `after` the
// state the interrupted one would have left.
KillOutcome examine(const DataFolder& folder, const Snapshot& before, const Snapshot& after, Writes writes)
{
    EXPECT_EQ(folder.integrity(), "ok");
    EXPECT_EQ(folder.brokenPropertyLists(), std::vector<std::string>{});
    const Snapshot found = folder.snapshot();
    KillOutcome outcome;
    outcome.lost = lostValues(found, before, after, writes);
    outcome.between = found != before && found != after;
    const auto valueOf = [](const Snapshot& snapshot, const std::string& name) {
        const auto at = snapshot.find(name);
        return at == snapshot.end() ? std::string("nothing") : at->second.substr(0, 200);
    };
    for (const std::string& name : outcome.lost) {
        ADD_FAILURE() << name << " holds " << valueOf(found, name) << "; the last completed action left "
                      << valueOf(before, name) << ", the interrupted one would leave " << valueOf(after, name);
    }
    return outcome;
}

// The next start on the killed folder: it runs, answers, and keeps the database it found.
void expectRestart(const tw::testing::TempFolder& scratch, const DataFolder& folder)
{
    DriverSession restart(folder.path(), kSeed, scratch / "restart-stderr.txt");
    ASSERT_TRUE(restart.started());
    const auto answer = restart.run("frames 5");
    ASSERT_TRUE(answer.has_value()) << "the program does not answer after a kill";
    EXPECT_EQ(*answer, R"({"ok":true,"frames":5})");
    EXPECT_EQ(restart.finish(), 0);
    EXPECT_EQ(folder.corruptCopies(), std::vector<std::string>{});
}

void report(const std::string& what, int kills, int lostTrials, int between, std::size_t temporaries)
{
    std::printf("crash safety: %s: %d kills, %d lost a stored value, %d inside a write, %zu temporary files left\n",
                what.c_str(), kills, lostTrials, between, temporaries);
    ::testing::Test::RecordProperty("kills", kills);
    ::testing::Test::RecordProperty("lost", lostTrials);
}

// ---- the store itself, written as fast as it goes ----

// The state after rounds 1 ... N of the store probe, written in this process into a folder of its own.
class ProbeStates {
public:
    const Snapshot& after(int round)
    {
        while (static_cast<int>(states_.size()) <= round) {
            const int next = static_cast<int>(states_.size());
            if (next > 0) {
                writeStoreRound(folder_.path(), next);
            }
            states_.push_back(DataFolder(folder_.path()).snapshot());
        }
        return states_[static_cast<std::size_t>(round)];
    }

private:
    tw::testing::TempFolder folder_;
    std::vector<Snapshot> states_;
};

// Reads the probe's "round N" lines until `until` (or, once it is past, those already in the pipe);
// the last round reported, or `round` when none came.
int lastRound(ChildProcess& probe, std::chrono::steady_clock::time_point until, int round)
{
    while (true) {
        const auto left = std::chrono::duration_cast<milliseconds>(until - std::chrono::steady_clock::now());
        const auto line = probe.readLine(std::max(left, milliseconds(0)));
        if (line) {
            std::sscanf(line->c_str(), "round %d", &round);
        } else if (left <= milliseconds(0)) {
            return round;
        }
    }
}

TEST(CrashSafety, StoreKilledMidWriteKeepsEveryCompletedWrite)
{
    const int kills = 4 * killsPerGame();
    std::mt19937 random = trialRandom();
    std::uniform_int_distribution<int> delay(0, 150'000);
    ProbeStates states;
    int lostTrials = 0;
    int between = 0;
    std::size_t temporaries = 0;
    for (int trial = 0; trial < kills; ++trial) {
        tw::testing::TempFolder scratch;
        const DataFolder folder(scratch / "data");
        const std::string probe = std::string(TW_BIN_DIR) + "/tw-store-probe";
        ChildProcess child({probe, folder.path(), "1000000"}, scratch / "stderr.txt");
        ASSERT_TRUE(child.started());
        int round = lastRound(child, std::chrono::steady_clock::now() + microseconds(delay(random)), 0);
        child.kill();
        // Lines already in the pipe were written before the kill: those rounds completed.
        round = lastRound(child, std::chrono::steady_clock::now(), round);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", last completed round " + std::to_string(round));
        const KillOutcome outcome = examine(folder, states.after(round), states.after(round + 1), Writes::ONCE);
        lostTrials += outcome.lost.empty() ? 0 : 1;
        between += outcome.between ? 1 : 0;
        temporaries += folder.leftoverTemporaries().size();
    }
    report("store probe", kills, lostTrials, between, temporaries);
    EXPECT_EQ(lostTrials, 0);
}

// ---- each game through the driver ----

// The game played once to the end without a kill: the stored state after every command and how
// long each command took.
struct Reference {
    std::vector<Snapshot> after;
    std::vector<microseconds> took;
    microseconds total{0};
};

Reference playReference(const GameScript& script, const tw::testing::TempFolder& scratch)
{
    const DataFolder folder(scratch / "reference");
    DriverSession session(folder.path(), kSeed, scratch / "reference-stderr.txt");
    Reference reference;
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        const std::string& command = script.commands[i];
        const auto start = std::chrono::steady_clock::now();
        const auto answer = session.run(command);
        const auto took = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_TRUE(answer && answer->starts_with(R"({"ok":true)"))
            << "command " << i << ": " << command << " -> " << answer.value_or("nothing");
        reference.after.push_back(folder.snapshot());
        reference.took.push_back(took);
        reference.total += took;
    }
    const auto found = session.run("find " + script.gameNode);
    EXPECT_TRUE(found && found->starts_with(R"({"ok":true)")) << script.game << " did not start";
    EXPECT_EQ(session.finish(), 0);
    return reference;
}

// A moment of the reference run: the command running then and how far into it.
struct KillPoint {
    std::size_t command = 0;
    microseconds into{0};
};

// Half the kills fall into commands that store something (a move, leaving a screen), at a random
// moment of them; the others anywhere in the run.
KillPoint pickKillPoint(const Reference& reference, std::mt19937& random)
{
    std::vector<std::size_t> writing;
    for (std::size_t i = 0; i < reference.after.size(); ++i) {
        if (reference.after[i] != (i > 0 ? reference.after[i - 1] : Snapshot{})) {
            writing.push_back(i);
        }
    }
    if (!writing.empty() && random() % 2 == 0) {
        const std::size_t command = writing[random() % writing.size()];
        std::uniform_int_distribution<long> into(0, reference.took[command].count());
        return {command, microseconds(into(random))};
    }
    std::uniform_int_distribution<long> at(0, reference.total.count());
    long left = at(random);
    for (std::size_t i = 0; i < reference.took.size(); ++i) {
        if (left <= reference.took[i].count()) {
            return {i, microseconds(left)};
        }
        left -= reference.took[i].count();
    }
    return {reference.took.size() - 1, reference.took.back()};
}

class GameCrashSafety : public ::testing::TestWithParam<GameScript> {};

TEST_P(GameCrashSafety, KilledWhilePlayingKeepsWhatTheLastCompletedActionStored)
{
    const GameScript& script = GetParam();
    tw::testing::TempFolder referenceScratch;
    const Reference reference = playReference(script, referenceScratch);
    ASSERT_FALSE(HasFailure());
    std::mt19937 random = trialRandom();
    const int kills = killsPerGame();
    int lostTrials = 0;
    int between = 0;
    std::size_t temporaries = 0;
    for (int trial = 0; trial < kills; ++trial) {
        const KillPoint point = pickKillPoint(reference, random);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": killed " + std::to_string(point.into.count()) +
                     " us into \"" + script.commands[point.command] + "\" (command " + std::to_string(point.command) +
                     ")");
        tw::testing::TempFolder scratch;
        const DataFolder folder(scratch / "data");
        DriverSession session(folder.path(), kSeed, scratch / "stderr.txt");
        for (std::size_t i = 0; i < point.command; ++i) {
            ASSERT_TRUE(session.run(script.commands[i]).has_value()) << script.commands[i];
        }
        session.send(script.commands[point.command]);
        std::this_thread::sleep_for(point.into);
        session.kill();
        const bool answered = session.answer(milliseconds(0)).has_value();
        static const Snapshot nothing;
        const Snapshot& after = reference.after[point.command];
        const Snapshot& before = answered ? after : point.command > 0 ? reference.after[point.command - 1] : nothing;
        const KillOutcome outcome = examine(folder, before, after, Writes::ANY);
        lostTrials += outcome.lost.empty() ? 0 : 1;
        between += outcome.between ? 1 : 0;
        temporaries += folder.leftoverTemporaries().size();
        expectRestart(scratch, folder);
    }
    report(script.game, kills, lostTrials, between, temporaries);
    EXPECT_EQ(lostTrials, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, GameCrashSafety, ::testing::ValuesIn(gameScripts()),
                         [](const ::testing::TestParamInfo<GameScript>& game) { return game.param.game; });

}  // namespace
}  // namespace reliability
