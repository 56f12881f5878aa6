// The Block game killed at any moment. A seeded bot plays a whole game through the driver once,
// keeping its own board model beside the program's and checking after every drop that the store
// holds exactly that model. Then, trial after trial, the same commands run in a fresh data folder
// and the program is killed (SIGKILL) at a random frame, half the time within the few seconds after
// a drop that clears lines or ends the game (lines shrinking, score texts rising, the greying). The
// next start opens the game again; what it resumes must be the game after one of the drops made
// before the kill (a new game when that one could not go on), never a mixture: no full line, no
// line scored twice, the score shown as stored.
//
// TW_BLOCK_KILLS (kills, default 15) and TW_BLOCK_KILL_SEED make a long run: TW_BLOCK_KILLS=300.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "block/loBoardModel.h"
#include "block/loShape.h"
#include "block/loUserData.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/reliability/Trials.h"

namespace {

using reliability::DriverSession;
using std::chrono::microseconds;

constexpr int kProgramSeed = 5;
constexpr int kBotSeed = 11;
// Cell (0, 0) of the phone layout, the cell pitch, and how far above the finger a piece floats.
constexpr float kFirstX = 56.5f;
constexpr float kFirstY = 400.0f;
constexpr float kPitchX = 91.0f;
constexpr float kPitchY = 90.6f;
constexpr float kLift = 150.0f;
// Frames after a clearing or final drop in which the kills are thickest: lines, score texts, greying.
constexpr int kBusyFrames = 260;

// One driver command and the frames it runs.
struct Step {
    std::string command;
    int frames = 0;
    bool drop = false; // the touch's end: the command that makes a drop
};

// What the store holds, as the next start reads it.
struct Stored {
    loBoardModel::Cells cells{};
    loBoardModel::Tray tray{};
    int score = 0;
    int lastScore = 0;
    int bestScore = 0;
    bool operator==(const Stored&) const = default;
};

// The model as the game stores it: a finished game without its board and last score.
Stored storedView(const loBoardModel& model)
{
    Stored stored;
    if (!model.isOver()) {
        stored.cells = model.getCells();
        stored.lastScore = model.getScore();
    }
    stored.tray = model.getTray();
    stored.score = model.getScore();
    stored.bestScore = model.getBestScore();
    return stored;
}

std::string describe(const Stored& stored)
{
    std::string text;
    for (int j = 7; j >= 0; --j) {
        for (int i = 0; i < 8; ++i) {
            const int type = stored.cells[i][j];
            text += type == 0 ? '.' : static_cast<char>(type < 10 ? '0' + type : 'A' + type - 10);
        }
        text += '/';
    }
    text += " tray " + std::to_string(stored.tray[0]) + std::to_string(stored.tray[1]) + std::to_string(stored.tray[2]);
    text += " score " + std::to_string(stored.score) + " last " + std::to_string(stored.lastScore) + " best " +
            std::to_string(stored.bestScore);
    return text;
}

bool hasFullLine(const loBoardModel::Cells& cells)
{
    for (int k = 0; k < 8; ++k) {
        bool row = true;
        bool column = true;
        for (int m = 0; m < 8; ++m) {
            row = row && cells[m][k] != TETRIS_NONE;
            column = column && cells[k][m] != TETRIS_NONE;
        }
        if (row || column) {
            return true;
        }
    }
    return false;
}

// The number after "key": in a driver answer; an absent setting reads 0, as the game reads it.
std::optional<float> number(const std::string& answer, const std::string& key)
{
    const std::size_t at = answer.find("\"" + key + "\":");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::string rest = answer.substr(at + key.size() + 3);
    if (rest.starts_with("null")) {
        return 0.0f;
    }
    return rest.starts_with("\"") ? std::stof(rest.substr(1)) : std::stof(rest);
}

class Game {
public:
    explicit Game(DriverSession& session) : session_(session) {}

    std::string run(const std::string& command)
    {
        const std::optional<std::string> answer = session_.run(command);
        EXPECT_TRUE(answer && answer->starts_with(R"({"ok":true)"))
            << command << " -> " << answer.value_or("nothing");
        return answer.value_or("");
    }
    int setting(const std::string& key)
    {
        return static_cast<int>(number(run("setting " + key), "value").value_or(-1));
    }

    Stored stored()
    {
        Stored found;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                found.cells[i][j] = static_cast<TetrisType>(setting(loUserData::cellKey(i, j)));
            }
        }
        for (int slot = 0; slot < 3; ++slot) {
            found.tray[slot] = static_cast<TetrisType>(setting(loUserData::slotKey(slot)));
        }
        found.score = setting(loUserData::kScoreKey);
        found.lastScore = setting(loUserData::kLastScoreKey);
        found.bestScore = setting(loUserData::kBestScoreKey);
        return found;
    }

    // The hub, then the Block game with its tray grown.
    static std::vector<Step> opening() { return {{"wait 1", 60}, {"tap #102", 2}, {"frames 40", 40}}; }

private:
    DriverSession& session_;
};

// The bot's game as it went: the commands, the frames where drops are made and where the busy
// moments start, and the stored game after each number of drops.
struct Reference {
    std::vector<Step> steps;
    std::vector<int> dropAt;
    std::vector<int> busyFrom;
    std::vector<Stored> afterDrops;
    int frames = 0;
};

struct Drop {
    int slot, i, j, points;
};

// Mostly the drop worth most (long games with many clears), otherwise any that fits.
Drop chooseDrop(const loBoardModel& model, std::mt19937& bot)
{
    std::vector<Drop> drops;
    for (int slot = 0; slot < 3; ++slot) {
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                loBoardModel trial = model;
                const std::optional<loDrop> drop = trial.drop(slot, i, j);
                if (drop) {
                    drops.push_back({slot, i, j, drop->points()});
                }
            }
        }
    }
    if (std::uniform_int_distribution<int>(0, 9)(bot) >= 3) {
        const int most = std::max_element(drops.begin(), drops.end(), [](const Drop& a, const Drop& b) {
                             return a.points < b.points;
                         })->points;
        std::erase_if(drops, [most](const Drop& drop) { return drop.points < most; });
    }
    return drops[std::uniform_int_distribution<std::size_t>(0, drops.size() - 1)(bot)];
}

Reference playReference(const tw::testing::TempFolder& scratch)
{
    DriverSession session(scratch / "reference", kProgramSeed, scratch / "reference-stderr.txt");
    Game game(session);
    Reference reference;
    const auto add = [&](const Step& step) {
        game.run(step.command);
        reference.steps.push_back(step);
        reference.frames += step.frames;
    };
    for (const Step& step : Game::opening()) {
        add(step);
    }
    // The mirror deals what the program dealt: a deal is read from the store after the drop.
    loBoardModel mirror(loBoardModel::Cells{}, game.stored().tray, 0, 0);
    reference.afterDrops.push_back(storedView(mirror));
    std::mt19937 bot(kBotSeed);
    while (!mirror.isOver() && !::testing::Test::HasFailure()) {
        const Drop drop = chooseDrop(mirror, bot);
        const std::string piece = game.run("find tray" + std::to_string(drop.slot + 1));
        const float fromX = number(piece, "x").value_or(0.0f);
        const float fromY = number(piece, "y").value_or(0.0f);
        const float toX = kFirstX + kPitchX * static_cast<float>(drop.i);
        const float toY = kFirstY + kPitchY * static_cast<float>(drop.j) - kLift;
        const std::string at = std::to_string(toX) + " " + std::to_string(toY);
        add({"down " + std::to_string(fromX) + " " + std::to_string(fromY), 1});
        add({"move " + at, 1});
        reference.dropAt.push_back(reference.frames);
        add({"up " + at, 1, true});
        const loDrop made = *mirror.drop(drop.slot, drop.i, drop.j);
        if (made.dealt) {
            mirror = loBoardModel(mirror.getCells(), game.stored().tray, mirror.getScore(), mirror.getBestScore());
        }
        if (made.lines.any() || mirror.isOver()) {
            reference.busyFrom.push_back(reference.frames);
        }
        reference.afterDrops.push_back(storedView(mirror));
        EXPECT_EQ(describe(game.stored()), describe(reference.afterDrops.back()))
            << "after drop " << reference.afterDrops.size() - 1;
        const int wait = mirror.isOver() ? 300 : std::uniform_int_distribution<int>(0, 150)(bot);
        add({"frames " + std::to_string(wait), wait});
    }
    EXPECT_EQ(session.run("quit").value_or(""), R"({"ok":true})");
    session.finish();
    return reference;
}

// A third of the kills fall into a drop (it may be storing the game), a third into the seconds
// after a clearing or final drop, the others anywhere.
int pickKillFrame(const Reference& reference, std::mt19937& random)
{
    switch (random() % 3) {
    case 0:
        return reference.dropAt[random() % reference.dropAt.size()];
    case 1:
        if (!reference.busyFrom.empty()) {
            const int from = reference.busyFrom[random() % reference.busyFrom.size()];
            return std::min(reference.frames - 1, from + static_cast<int>(random() % kBusyFrames));
        }
        [[fallthrough]];
    default:
        return static_cast<int>(random() % static_cast<unsigned>(reference.frames));
    }
}

// The game a start on the store resumes: the stored one at its last score while it can go on (what
// a finished game leaves goes on as a new game on its tray), else a new one.
bool resumesAs(const Stored& found, const Stored& stored)
{
    const loBoardModel model(stored.cells, stored.tray, stored.lastScore, stored.bestScore);
    if (model.isLive()) {
        Stored resumed = stored;
        resumed.score = stored.lastScore;
        return found == resumed;
    }
    const bool dealt =
        std::none_of(found.tray.begin(), found.tray.end(), [](TetrisType type) { return type == TETRIS_NONE; });
    return found.cells == loBoardModel::Cells{} && found.score == 0 && found.lastScore == 0 &&
           found.bestScore == stored.bestScore && dealt;
}

TEST(BlockKill, ARestartResumesTheGameAfterAWholeNumberOfDrops)
{
    tw::testing::TempFolder referenceScratch;
    const Reference reference = playReference(referenceScratch);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GE(reference.afterDrops.size(), 5u) << "the bot's game is too short to test";
    std::mt19937 random(static_cast<unsigned>(reliability::environmentNumber("TW_BLOCK_KILL_SEED", 20240613)));
    const int kills = reliability::environmentNumber("TW_BLOCK_KILLS", 15);
    int inFlightDrops = 0;
    int storedByTheKilledDrop = 0;
    int resumedLive = 0;
    for (int trial = 0; trial < kills; ++trial) {
        const int killFrame = pickKillFrame(reference, random);
        tw::testing::TempFolder scratch;
        DriverSession session(scratch / "data", kProgramSeed, scratch / "stderr.txt");
        Game game(session);
        int frames = 0;
        int drops = 0;
        std::size_t next = 0;
        for (; next < reference.steps.size() && frames + reference.steps[next].frames <= killFrame; ++next) {
            game.run(reference.steps[next].command);
            frames += reference.steps[next].frames;
            drops += reference.steps[next].drop ? 1 : 0;
        }
        // Into the step the kill frame falls in: its first frames whole, then the kill somewhere in
        // the next one (which may be the very drop that stores the game).
        const Step& inFlight = reference.steps.at(next);
        if (inFlight.command.starts_with("frames ") && killFrame > frames) {
            game.run("frames " + std::to_string(killFrame - frames));
            session.send("frames 1");
        } else {
            session.send(inFlight.command);
        }
        std::this_thread::sleep_for(microseconds(random() % 1000));
        session.kill();
        const bool answered = session.answer(std::chrono::milliseconds(0)).has_value();
        const bool dropInFlight = inFlight.drop && killFrame == frames;
        inFlightDrops += dropInFlight ? 1 : 0;
        std::vector<int> candidates{drops};
        if (dropInFlight) {
            candidates = answered ? std::vector<int>{drops + 1} : std::vector<int>{drops, drops + 1};
        }

        DriverSession restart(scratch / "data", kProgramSeed, scratch / "restart-stderr.txt");
        Game again(restart);
        for (const Step& step : Game::opening()) {
            again.run(step.command);
        }
        const Stored found = again.stored();
        const std::string label = again.run("find topBar/score");
        EXPECT_EQ(restart.run("quit").value_or(""), R"({"ok":true})");
        restart.finish();

        SCOPED_TRACE("trial " + std::to_string(trial) + ": killed at frame " + std::to_string(killFrame) + " after " +
                     std::to_string(drops) + " drops, resumed " + describe(found));
        const bool matched = std::any_of(candidates.begin(), candidates.end(), [&](int d) {
            return resumesAs(found, reference.afterDrops.at(static_cast<std::size_t>(d)));
        });
        const Stored& expected = reference.afterDrops.at(static_cast<std::size_t>(candidates.back()));
        EXPECT_TRUE(matched) << "expected " << describe(expected);
        EXPECT_FALSE(hasFullLine(found.cells));
        EXPECT_NE(label.find("\"text\":\"" + std::to_string(found.score) + "\""), std::string::npos) << label;
        resumedLive += found.score > 0 ? 1 : 0;
        storedByTheKilledDrop +=
            dropInFlight && resumesAs(found, reference.afterDrops.at(static_cast<std::size_t>(drops + 1))) ? 1 : 0;
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    std::printf("block kills: %d kills over a game of %zu drops and %d frames; %d during a drop (%d kept it); %d "
                "resumed a scored game\n",
                kills, reference.afterDrops.size() - 1, reference.frames, inFlightDrops, storedByTheKilledDrop,
                resumedLive);
}

} // namespace
