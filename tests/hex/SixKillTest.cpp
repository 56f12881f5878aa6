// The Hex game killed at any moment: a seeded bot plays through the driver once to the end of its
// script, noting what the game shows after every drop. Then, trial after trial, the same script runs
// in a fresh data folder and the program is killed (SIGKILL) at a random frame of it, half the
// time while a clear and its score text are running; the next start opens the game again, which
// must show exactly the game after one of the drops made before the kill (never a mixture), with
// no full line, and whose next drop scores only the lines it completes.
//
// TW_HEX_KILLS (default 6) and TW_HEX_KILL_SEED make a long run, e.g. TW_HEX_KILLS=300.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexDriver.h"
#include "tests/reliability/Trials.h"

namespace {

using hextest::HexDriver;
using hextest::SeenGame;
using std::chrono::microseconds;

constexpr int kSeed = 23;
constexpr int kDrops = 14;
// After each drop the script runs 2 s of frames in small steps, so a kill can fall on any of them.
constexpr int kStepFrames = 3;
constexpr int kStepsAfterDrop = 40;
constexpr int kBackgroundEvery = 5;

struct Command {
    std::string text;
    int dropsBefore; // drops the script made before this command
    bool drop;       // the command is a drop
    bool background; // the program is in the background once this command has run
};

// The script of the reference run: what it sent, what the game showed after each drop, and which
// drops cleared lines.
struct Reference {
    std::vector<Command> commands;
    std::vector<SeenGame> after;  // after[k]: the game after k drops
    std::vector<bool> cleared;    // cleared[k]: drop k + 1 cleared lines
    std::vector<microseconds> took;
};

void run(HexDriver& driver, Reference& reference, Command command)
{
    const auto start = std::chrono::steady_clock::now();
    driver.send(command.text);
    reference.took.push_back(std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start));
    reference.commands.push_back(std::move(command));
}

Reference playReference(const tw::testing::TempFolder& scratch)
{
    Reference reference;
    HexDriver driver(scratch / "reference", kSeed, scratch / "reference-stderr.txt");
    for (const std::string& command : hextest::openHex()) {
        run(driver, reference, {command, 0, false, false});
    }
    reference.after.push_back(driver.read());
    for (int drop = 0; drop < kDrops; ++drop) {
        const auto move = hextest::botMove(reference.after.back());
        if (!move) {
            break;
        }
        run(driver, reference, {hextest::dragCommand(move->piece, move->cell), drop, true, false});
        for (int step = 0; step < kStepsAfterDrop; ++step) {
            run(driver, reference, {"frames " + std::to_string(kStepFrames), drop + 1, false, false});
        }
        if (drop % kBackgroundEvery == kBackgroundEvery - 1) {
            run(driver, reference, {"background", drop + 1, false, true});
            run(driver, reference, {"foreground", drop + 1, false, false});
            // The interstitial due after the background takes touches for two seconds.
            run(driver, reference, {"wait 2.5", drop + 1, false, false});
        }
        reference.cleared.push_back(move->lines > 0);
        reference.after.push_back(driver.read());
        EXPECT_EQ(reference.after.back().score, reference.after[reference.after.size() - 2].score + hextest::pointsOf(*move));
    }
    // The script stays inside one game.
    EXPECT_NE(driver.xOf("SixOverLayer"), 0.0f);
    return reference;
}

// Where a trial kills: while command `at` runs, `into` after it was sent, or (`answered`) once it
// has answered, before the next one is sent.
struct KillPoint {
    std::size_t at = 0;
    microseconds into{0};
    bool answered = false;
};

// Half the kills fall into the frames that follow a clearing drop, one in six lands while the
// program is in the background, the others anywhere after the game has opened.
KillPoint pickKillPoint(const Reference& reference, std::mt19937& random)
{
    const std::size_t opened = hextest::openHex().size();
    std::vector<std::size_t> inClears;
    std::vector<std::size_t> background;
    for (std::size_t i = opened; i < reference.commands.size(); ++i) {
        const Command& command = reference.commands[i];
        const int drop = command.drop ? command.dropsBefore : command.dropsBefore - 1;
        if (drop >= 0 && reference.cleared[static_cast<std::size_t>(drop)] &&
            (command.drop || command.text.starts_with("frames"))) {
            inClears.push_back(i);
        }
        if (command.background) {
            background.push_back(i);
        }
    }
    const unsigned mode = random() % 6;
    if (mode < 3 && !inClears.empty()) {
        const std::size_t at = inClears[random() % inClears.size()];
        return {at, microseconds(std::uniform_int_distribution<long>(0, reference.took[at].count())(random)), false};
    }
    if (mode == 3 && !background.empty()) {
        return {background[random() % background.size()], microseconds(0), true};
    }
    const std::size_t at = opened + random() % (reference.commands.size() - opened);
    return {at, microseconds(std::uniform_int_distribution<long>(0, reference.took[at].count())(random)), false};
}

// What the next start shows equals the game after `drops` drops (with no drops made the kill may
// have come before the first deal was stored, so that tray is not compared).
bool sameGame(const SeenGame& shown, const SeenGame& after, int drops)
{
    return shown.board == after.board && shown.score == after.score && (drops == 0 || shown.tray == after.tray);
}

TEST(SixKill, KilledAtAnyFrameResumesAWholeDrop)
{
    tw::testing::TempFolder referenceScratch;
    const Reference reference = playReference(referenceScratch);
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(reference.after.size(), 6u);
    ASSERT_GE(std::count(reference.cleared.begin(), reference.cleared.end(), true), 1);

    std::mt19937 random(static_cast<unsigned>(reliability::environmentNumber("TW_HEX_KILL_SEED", 20240612)));
    const int kills = reliability::environmentNumber("TW_HEX_KILLS", 6);
    int insideClears = 0;
    int inBackground = 0;
    std::vector<int> resumedAfter(reference.after.size(), 0);
    for (int trial = 0; trial < kills; ++trial) {
        const KillPoint point = pickKillPoint(reference, random);
        const Command& command = reference.commands[point.at];
        SCOPED_TRACE("trial " + std::to_string(trial) + ": killed " +
                     (point.answered ? std::string("after") : std::to_string(point.into.count()) + " us into") +
                     " \"" + command.text + "\" (command " + std::to_string(point.at) + ")");
        tw::testing::TempFolder scratch;
        {
            HexDriver driver(scratch / "data", kSeed, scratch / "stderr.txt");
            for (std::size_t i = 0; i < point.at; ++i) {
                driver.send(reference.commands[i].text);
            }
            driver.sendOnly(command.text);
            if (point.answered) {
                driver.answered(60000);
            } else {
                std::this_thread::sleep_for(point.into);
            }
            driver.kill();
        }
        const int drops = command.drop && point.answered ? command.dropsBefore + 1 : command.dropsBefore;
        const bool clearing = command.drop ? reference.cleared[static_cast<std::size_t>(command.dropsBefore)]
                                           : drops > 0 && reference.cleared[static_cast<std::size_t>(drops - 1)];
        insideClears += clearing && (command.drop || command.text.starts_with("frames"));
        inBackground += command.background && point.answered;

        HexDriver restart(scratch / "data", kSeed, scratch / "restart-stderr.txt");
        for (const std::string& open : hextest::openHex()) {
            restart.send(open);
        }
        const SeenGame shown = restart.read();
        // Before its answer a drop may or may not have been made; either game is whole.
        std::vector<int> candidates{drops};
        if (command.drop && !point.answered) {
            candidates.push_back(drops + 1);
        }
        int matched = -1;
        for (int candidate : candidates) {
            if (sameGame(shown, reference.after[static_cast<std::size_t>(candidate)], candidate)) {
                matched = candidate;
            }
        }
        EXPECT_GE(matched, 0) << "the resumed game is none of the games after " << drops << " drops";
        EXPECT_EQ(hextest::countFullLines(shown.board), 0);
        EXPECT_EQ(restart.storedBoard(), shown.board);
        if (matched >= 0) {
            ++resumedAfter[static_cast<std::size_t>(matched)];
        }
        // The next drop scores only what it completes.
        if (const auto move = hextest::botMove(shown)) {
            restart.send(hextest::dragCommand(move->piece, move->cell));
            restart.send("frames 40");
            EXPECT_EQ(restart.read().score, shown.score + hextest::pointsOf(*move));
        }
    }
    std::string spread;
    for (int count : resumedAfter) {
        spread += " " + std::to_string(count);
    }
    std::printf("hex kills: %d kills, %d inside a clear or its score text, %d in the background; resumed after "
                "0 ... %zu drops:%s\n",
                kills, insideClears, inBackground, reference.after.size() - 1, spread.c_str());
}

} // namespace
