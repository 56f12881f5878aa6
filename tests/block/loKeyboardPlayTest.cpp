// The Block board by keys, in process: each key against the touch it stands for (the same board,
// store, sounds and screens), the cursor at the board's edges, keys on the wrong screen, and the
// cursor shown only in keyboard mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "block/loKeyboardPlay.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/InputMode.h"
#include "engine/core/Log.h"
#include "tests/block/BlockFixture.h"

namespace {

using blocktest::Board;
using tw::EventTouch;
using tw::KeyCode;

// Row 0 lacks (7, 0); a column of 5s stands at the left.
const Board kStart{"........", "........", "........", "5.......", "5.......", "5.......", "5.......", "5555555."};

// Plays the board by key events and holds the result against the same moves made by touch. One
// stored game is opened twice, once for each kind of input, and a snapshot of board, store, score,
// tray, layers, sounds and ad requests is taken from both and compared. Other tests follow the
// cursor to the edges, through changes between mouse and keys, and past the end of a game. Taking
// a snapshot empties the log and the sound record, so it can be taken once per run.
class loKeyboardPlayTest : public blocktest::BlockTest {
protected:
    // Both runs of a comparison start here, so it must give the same state each time: the board
    // and tray are stored anew, the score is set to 20, and the frames let the tray finish
    // growing. The sounds of opening are thrown away last, so the record holds just what the moves
    // cause.
    void openStart()
    {
        blocktest::storeBoard(kStart);
        blocktest::storeTray(3, 8, 10);
        loUserData::setLastScore(20);
        openGame();
        runFrames(31);
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
    }

    // Sends a press and then its release through the director's dispatcher, so whichever screen
    // listens at that moment gets the key.
    static void key(KeyCode code)
    {
        tw::EventDispatcher* dispatcher = tw::Director::getInstance()->getEventDispatcher();
        tw::EventKeyboard down(code, true);
        dispatcher->dispatchKeyboardEvent(&down);
        tw::EventKeyboard up(code, false);
        dispatcher->dispatchKeyboardEvent(&up);
    }
    static void keys(std::initializer_list<KeyCode> codes)
    {
        for (KeyCode code : codes) {
            key(code);
        }
    }
    static loKeyboardPlay& play() { return blocktest::child<loKeyboardPlay>(*board(), "keyboardPlay"); }
    static tw::Vec2 worldCentreOf(const tw::Node& node)
    {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }
    static void tap(const tw::Node& node)
    {
        touch(EventTouch::EventCode::BEGAN, worldCentreOf(node));
        touch(EventTouch::EventCode::ENDED, worldCentreOf(node));
    }
    static Board shownPreviews()
    {
        return blocktest::boardOf([](int i, int j) { return board()->getPreview(i, j)->isVisible() ? 3 : 0; });
    }

    // What a player can see and what is kept: board, store, score, tray, held piece, layers, sounds.
    struct Outcome {
        Board shown, stored;
        int score;
        std::vector<int> tray;
        bool holding, paused, over;
        std::vector<std::string> effects;
        long adRequests;
        // The default comparison takes in the fields as they are declared, so a field added here
        // joins the check by itself.
        bool operator==(const Outcome&) const = default;
    };
    static Outcome outcome(tw::ScopedLogCapture& log)
    {
        const std::vector<std::string> lines = log.take();
        // Ad requests are counted from the log, by the prefix of their line.
        const long adRequests = std::count_if(lines.begin(), lines.end(),
                                              [](const std::string& line) { return line.starts_with("adtime-->"); });
        return {shownBoard(),
                blocktest::storedBoard(),
                loUserData::getSocre(),
                blocktest::storedTray(),
                board()->getDraggedTetris() != nullptr,
                scene()->getPauseLayer()->isEnter(),
                scene()->getOverLayer()->isEnter(),
                playedEffects(),
                adRequests};
    }
};

TEST_F(loKeyboardPlayTest, EveryKeyDoesWhatItsTouchDoes)
{
    struct Case {
        const char* name;
        std::function<void()> keys;
        std::function<void()> touches;
    };
    // The cursor starts at (3, 3). In the first case three steps down and four right reach (7, 0),
    // the gap in row 0, and the score goes 20 + 1 + 10 = 31. In the third, three steps left reach
    // (0, 3), which already holds a 5, and a bar of three centred there would also stick out to
    // the left, so both kinds of input must send it home.
    const Case cases[] = {
        {"1, arrows to (7, 0) and Return drop the single there: row 0 clears",
         [] { keys({KeyCode::DIGIT_1, KeyCode::DOWN, KeyCode::DOWN, KeyCode::DOWN, KeyCode::RIGHT, KeyCode::RIGHT,
                    KeyCode::RIGHT, KeyCode::RIGHT, KeyCode::ENTER}); },
         [] { dropOnCell(0, 7, 0); }},
        {"the keypad's 2 and Space drop the bar of three on the cursor's cell",
         [] { keys({KeyCode::KEYPAD_2, KeyCode::SPACE}); }, [] { dropOnCell(1, 3, 3); }},
        {"Return where the piece does not fit sends it home",
         [] { keys({KeyCode::DIGIT_2, KeyCode::LEFT, KeyCode::LEFT, KeyCode::LEFT, KeyCode::ENTER}); },
         [] { dropOnCell(1, 0, 3); }},
        {"Escape puts a held piece back as a cancelled touch does",
         [] { keys({KeyCode::DIGIT_3, KeyCode::UP, KeyCode::ESCAPE}); },
         [] {
             touch(EventTouch::EventCode::BEGAN, trayPiece(2).getPosition());
             // The finger is put kLift below the target, because the dragged piece floats that far
             // above it. Cell (3, 4) is where one step up from (3, 3) leaves the cursor.
             touch(EventTouch::EventCode::MOVED, board()->getCellCentre(3, 4) - tw::Vec2(0, loTetrisLayer::kLift));
             touch(EventTouch::EventCode::CANCELLED, board()->getCellCentre(3, 4) - tw::Vec2(0, loTetrisLayer::kLift));
         }},
        {"Escape with nothing held is the pause button", [] { key(KeyCode::ESCAPE); },
         [] { tap(blocktest::child(blocktest::child(*scene(), "topBar"), "pauseButton")); }},
        {"Escape on the pause layer is its resume button", [] { keys({KeyCode::ESCAPE, KeyCode::ESCAPE}); },
         [] {
             tap(blocktest::child(blocktest::child(*scene(), "topBar"), "pauseButton"));
             tap(blocktest::child(*scene()->getPauseLayer(), "resume"));
         }},
        {"Return on the pause layer presses its focused resume button",
         [] { keys({KeyCode::ESCAPE, KeyCode::ENTER}); },
         [] {
             tap(blocktest::child(blocktest::child(*scene(), "topBar"), "pauseButton"));
             tap(blocktest::child(*scene()->getPauseLayer(), "resume"));
         }},
        {"digits and arrows on the pause layer leave the board alone",
         [] { keys({KeyCode::ESCAPE, KeyCode::DIGIT_1, KeyCode::DIGIT_3, KeyCode::ESCAPE}); },
         [] {
             tap(blocktest::child(blocktest::child(*scene(), "topBar"), "pauseButton"));
             tap(blocktest::child(*scene()->getPauseLayer(), "resume"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStart();
        // The capture is made after opening, so the log lines of loading do not count. The touch
        // run sets the standard and the key run is measured against it; the two frames in both let
        // the same amount of animation pass.
        tw::ScopedLogCapture touchLog;
        c.touches();
        runFrames(2);
        const Outcome byTouch = outcome(touchLog);
        openStart();
        tw::ScopedLogCapture keyLog;
        c.keys();
        runFrames(2);
        EXPECT_EQ(outcome(keyLog), byTouch);
    }
}

TEST_F(loKeyboardPlayTest, APickedPieceFollowsTheCursorWhichStopsAtTheBoardsEdges)
{
    openStart();
    EXPECT_EQ(play().getCursor(), loKeyboardPlay::kStart);
    key(KeyCode::DIGIT_3); // the vertical pair, reference on its lower cell
    EXPECT_EQ(board()->getDraggedTetris(), &trayPiece(2));
    EXPECT_EQ(trayPiece(2).getPosition(), board()->getCellCentre(3, 3));
    EXPECT_FLOAT_EQ(trayPiece(2).getScale(), 1.0f);
    EXPECT_EQ(shownPreviews(), (Board{"........", "........", "........", "...3....", "...3....", "........",
                                      "........", "........"}));
    // Four steps would reach column 7 and row 7 from (3, 3); the other six press against the edge.
    // A cursor that wrapped round or ran on would not stand at (7, 7) afterwards.
    for (int k = 0; k < 10; ++k) {
        keys({KeyCode::RIGHT, KeyCode::UP});
    }
    EXPECT_EQ(play().getCursor(), (loCell{7, 7}));
    // Sticking out at the top: no preview.
    EXPECT_EQ(shownPreviews(), blocktest::emptyBoard());
    key(KeyCode::DOWN);
    EXPECT_EQ(shownPreviews()[0], ".......3");
    EXPECT_EQ(shownPreviews()[1], ".......3");
    for (int k = 0; k < 10; ++k) {
        keys({KeyCode::LEFT, KeyCode::DOWN});
    }
    EXPECT_EQ(play().getCursor(), (loCell{0, 0}));
    // Cell (0, 0) is occupied by a 5, yet the piece still stands over it: the held piece follows
    // the cursor whether or not it fits.
    EXPECT_EQ(trayPiece(2).getPosition(), board()->getCellCentre(0, 0));
    // Another digit swaps the held piece: the pair goes home, the single is held.
    key(KeyCode::DIGIT_1);
    EXPECT_EQ(trayPiece(2).getPosition(), trayPiece(2).getHomePosition());
    EXPECT_EQ(board()->getDraggedTetris(), &trayPiece(0));
}

TEST_F(loKeyboardPlayTest, TheCursorShowsInKeyboardModeOnlyAndTheMouseTakesAHeldPieceHome)
{
    openStart();
    // A touch on an empty corner leaves keyboard mode, whatever mode was on before.
    touch(EventTouch::EventCode::BEGAN, {10, 10});
    touch(EventTouch::EventCode::ENDED, {10, 10});
    EXPECT_FALSE(play().isShown());
    key(KeyCode::DIGIT_2);
    EXPECT_TRUE(tw::InputMode::isKeyboard());
    EXPECT_TRUE(play().isShown());
    ASSERT_NE(board()->getDraggedTetris(), nullptr);
    touch(EventTouch::EventCode::BEGAN, {10, 10});
    EXPECT_FALSE(play().isShown());
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    EXPECT_EQ(trayPiece(1).getPosition(), trayPiece(1).getHomePosition());
    touch(EventTouch::EventCode::ENDED, {10, 10});
    // Straight after keys a touch drags as ever.
    key(KeyCode::DIGIT_2);
    // The touch picks the single while the bar of three is held by key; the bar must go home and
    // not be dropped along with it.
    dropOnCell(0, 5, 5);
    EXPECT_EQ(shownBoard()[2], ".....3..");
    EXPECT_EQ(trayPiece(1).getPosition(), trayPiece(1).getHomePosition());
}

TEST_F(loKeyboardPlayTest, AFinishedGameTakesNoKeysAndHidesTheCursor)
{
    // Checkered: the single on (0, 0) ends the game.
    blocktest::storeBoard({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.",
                           ".1.1.1.1"});
    blocktest::storeTray(3, 4, 7);
    loUserData::setLastScore(30);
    openGame();
    runFrames(31);
    // Three steps left and three down bring the cursor from (3, 3) to (0, 0). No line clears
    // there, and neither the 3 x 3 piece nor the bar of five finds room among the checkers.
    keys({KeyCode::DIGIT_1, KeyCode::LEFT, KeyCode::LEFT, KeyCode::LEFT, KeyCode::DOWN, KeyCode::DOWN,
          KeyCode::DOWN, KeyCode::ENTER});
    ASSERT_TRUE(board()->isOver());
    EXPECT_FALSE(play().isShown());
    interstitials = 0;
    keys({KeyCode::DIGIT_2, KeyCode::ESCAPE, KeyCode::ENTER});
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    EXPECT_FALSE(scene()->getPauseLayer()->isEnter());
    EXPECT_EQ(interstitials, 0);
    runSeconds(3.1f);
    ASSERT_TRUE(scene()->getOverLayer()->isEnter());
    // On the result layer the focus starts on again: Return plays a new game.
    key(KeyCode::ENTER);
    EXPECT_FALSE(scene()->getOverLayer()->isEnter());
    EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
    EXPECT_TRUE(play().isShown());
}

} // namespace
