// Hex by keys through the driver: two programs with the same seed play the same drops, one with
// touches and one with keys alone (the hub's 4, 1 ... 3, the arrows, Return); after every drop
// both show and store the same game and played the same sounds. Escape stands for the pause
// button and, on the pause layer, for its resume button.

#include <gtest/gtest.h>

#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexDriver.h"

namespace {

using hextest::HexDriver;

constexpr int kSeed = 31;
constexpr int kDrops = 6;

TEST(SixKeysDriver, KeysAlonePlayAsTheTouchesTheyStandFor)
{
    tw::testing::TempFolder folder;
    HexDriver touches(folder / "touches", kSeed, folder / "touches-stderr.txt");
    HexDriver keys(folder / "keys", kSeed, folder / "keys-stderr.txt");
    ASSERT_TRUE(touches.started() && keys.started());
    for (const std::string& command : hextest::openHex()) {
        touches.send(command);
    }
    keys.send("frames 90");
    keys.send("key 4");
    keys.send("frames 40");
    ASSERT_EQ(keys.read().tray, touches.read().tray);
    keys.answerText("sounds");
    touches.answerText("sounds");

    for (int drop = 0; drop < kDrops; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        const hextest::SeenGame before = touches.read();
        const auto move = hextest::botMove(before);
        ASSERT_TRUE(move.has_value());
        touches.send(hextest::dragCommand(move->piece, move->cell));
        keys.send("key " + std::to_string(move->piece.tag));
        keys.cursorTo(move->cell);
        keys.send("key Return");
        touches.send("wait 2");
        keys.send("wait 2");
        const hextest::SeenGame byTouch = touches.read();
        const hextest::SeenGame byKeys = keys.read();
        EXPECT_EQ(byKeys.board, byTouch.board);
        EXPECT_EQ(byKeys.tray, byTouch.tray);
        EXPECT_EQ(byKeys.score, byTouch.score);
        EXPECT_EQ(byKeys.score, before.score + hextest::pointsOf(*move));
        EXPECT_EQ(keys.storedBoard(), touches.storedBoard());
        EXPECT_EQ(keys.answerText("sounds"), touches.answerText("sounds"));
    }

    // Escape on the board is the pause button: the pause layer, the interstitial, the button sound.
    touches.answerText("calls");
    keys.answerText("calls");
    touches.send("tap pause");
    keys.send("key Escape");
    EXPECT_EQ(keys.xOf("SixPauseLayer"), 0.0f);
    EXPECT_EQ(keys.answerText("calls"), touches.answerText("calls"));
    EXPECT_EQ(keys.answerText("sounds"), touches.answerText("sounds"));
    // The interstitial's card closes; then Escape on the pause layer is its resume button.
    touches.send("wait 2.5");
    keys.send("wait 2.5");
    touches.send("tap #2001");
    keys.send("key Escape");
    EXPECT_NE(keys.xOf("SixPauseLayer"), 0.0f);
    EXPECT_NE(touches.xOf("SixPauseLayer"), 0.0f);
    EXPECT_EQ(keys.answerText("sounds"), touches.answerText("sounds"));
    EXPECT_EQ(keys.storedBoard(), touches.storedBoard());
}

} // namespace
