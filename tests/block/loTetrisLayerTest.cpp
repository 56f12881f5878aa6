// The board layer played by touch: layout, picking, the nearest-cell rule, placement and scoring,
// line clearing with its timing, game over, restart, the video reward and the stored game.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/UserData.h"
#include "block/loTetrisLayer.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/TextureCache.h"
#include "tests/block/BlockFixture.h"
#include "tests/engine/storage/WalCommits.h"

namespace {

using blocktest::Board;
using blocktest::storedBoard;
using blocktest::storedTray;
using tw::EventTouch;

// Every other cell filled, with no full line: only single cells fit.
const Board kCheckered{"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                       "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1"};

// Plays the board layer by touch and compares what is shown with what is stored. A typical test
// writes a board, tray and score, opens the game on them, drops pieces and reads the cell table,
// child nodes, labels, log and settings. Frames are run by hand, so shrinking, greying and the
// result can be pinned to fractions of a second. Boards are eight strings from the top row down:
// cell (i, j) is character i of string 7 - j. Cells being cleared leave the table at once and live
// on as nodes under another name until they have shrunk.
class loTetrisLayerTest : public blocktest::BlockTest {
protected:
    // A resumed game on the given board and tray, with the given stored last score.
    void openStored(const Board& rows, int left, int middle, int right, int lastScore = 0)
    {
        // The game reads its store while it opens, so board, tray and score must be written before
        // openGame. The 30 frames after it give the pieces their half second to grow.
        blocktest::storeBoard(rows);
        blocktest::storeTray(left, middle, right);
        loUserData::setLastScore(lastScore);
        openGame();
        runFrames(30);
    }

    // The board's children that are placed cells, and whether each is the one its table holds.
    static void expectNoStrayCells()
    {
        // Checks in two directions: a placed-cell node that no table entry points to fails by
        // name, and a table entry without a node on the layer shows as a difference between the
        // two counts. Sprites that are still shrinking bear the name clearing and are left out by
        // the prefix test.
        int shown = 0;
        for (const tw::Node* child : board()->getChildren()) {
            if (child->getName().rfind("cell_", 0) != 0) {
                continue;
            }
            ++shown;
            bool inTable = false;
            for (int i = 0; i < 8; ++i) {
                for (int j = 0; j < 8; ++j) {
                    inTable = inTable || board()->getCell(i, j) == child;
                }
            }
            EXPECT_TRUE(inTable) << child->getName();
        }
        int held = 0;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                held += board()->getCell(i, j) != nullptr;
            }
        }
        EXPECT_EQ(shown, held);
    }

    static int topBarNumber(const char* name)
    {
        return std::stoi(blocktest::child<tw::Label>(blocktest::child(*scene(), "topBar"), name).getString());
    }
    static int scoreLabel() { return topBarNumber("score"); }
    static int bestLabel() { return topBarNumber("best"); }
    static std::string textOf(tw::Node* node) { return blocktest::required(dynamic_cast<tw::LabelAtlas*>(node), "score text").getString(); }
    static std::vector<tw::Node*> namedChildren(const std::string& name)
    {
        // The pointers are plain and come in child order, which the tests on score texts read as
        // order of appearance. A caller that runs frames long enough for a node to be removed has
        // to hold it by RefPtr before looking at it again.
        std::vector<tw::Node*> found;
        for (tw::Node* child : board()->getChildren()) {
            if (child->getName() == name) {
                found.push_back(child);
            }
        }
        return found;
    }
    static std::vector<tw::Node*> scoreTexts() { return namedChildren("scoreText"); }
};

TEST_F(loTetrisLayerTest, BoardTrayAndCellsSitWhereThePhoneLayoutPutsThem)
{
    openGame();
    loTetrisLayer* layer = board();
    EXPECT_EQ(layer->getBoardBackground()->getPosition(), tw::Vec2(375.0f, 717.0f));
    EXPECT_EQ(layer->getBoardBackground()->getLocalZOrder(), -1);
    // The tray hangs from the board: 717 is the board's middle, 363.5 leads from there down to its
    // edge, and a further 118 and 15 give 220.5.
    EXPECT_EQ(layer->getTrayCentre(), tw::Vec2(375.0f, 717.0f - 363.5f - 118.0f - 15.0f));
    const struct {
        int i, j;
        tw::Vec2 centre;
    } cells[] = {{0, 0, {56.5f, 400.0f}}, {7, 0, {693.5f, 400.0f}}, {0, 7, {56.5f, 1034.2f}}, {3, 5, {329.5f, 853.0f}}};
    // The four cells fix the grid's steps: (693.5 - 56.5) / 7 = 91 across and (1034.2 - 400) / 7 =
    // 90.6 up. Cell (3, 5) then follows as 56.5 + 3 x 91 = 329.5 and 400 + 5 x 90.6 = 853. Columns
    // and rows start at different offsets, so swapping i and j would show.
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.i << ", " << c.j);
        EXPECT_NEAR(layer->getCellCentre(c.i, c.j).x, c.centre.x, 1e-3);
        EXPECT_NEAR(layer->getCellCentre(c.i, c.j).y, c.centre.y, 1e-3);
        const tw::Sprite* preview = layer->getPreview(c.i, c.j);
        EXPECT_EQ(preview->getPosition(), layer->getCellCentre(c.i, c.j));
        EXPECT_EQ(preview->getImageName(), "10res/0.png");
        EXPECT_FALSE(preview->isVisible());
    }
    const tw::Sprite* panel = layer->getVideoPanel();
    EXPECT_EQ(panel->getAnchorPoint(), tw::Vec2::ANCHOR_MIDDLE_RIGHT);
    EXPECT_EQ(panel->getPosition(), tw::Vec2(750.0f, 717.0f + 363.5f + 80.0f));
    EXPECT_FALSE(panel->isVisible()); // no video ready
}

TEST_F(loTetrisLayerTest, TheTrayIsDealtIntoItsSlotsWithEachTypesScaleAndOffset)
{
    openGame();
    struct Case {
        int left, middle, right;
        tw::Vec2 at[3]; // from the tray centre
        float scale[3];
    };
    // Scale and offset depend on the type as well as on the slot. Type 7 stands 240 from the
    // middle in the outer slots where the other types here stand 200, type 6 is shrunk to 0.35,
    // and types 2, 9 and 11 hang 20 lower.
    const Case cases[] = {
        {7, 7, 7, {{-240, 0}, {0, 0}, {240, 0}}, {0.45f, 0.45f, 0.45f}},
        {6, 2, 3, {{-200, -10}, {0, -20}, {200, 0}}, {0.35f, 0.45f, 0.45f}},
        {1, 11, 9, {{-200, 0}, {0, -20}, {200, -20}}, {0.45f, 0.45f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.middle << " " << c.right);
        dealTray(c.left, c.middle, c.right);
        ASSERT_EQ(board()->getTray().size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            const loTetris* piece = &trayPiece(slot);
            EXPECT_EQ(piece->getLocalZOrder(), loTetrisLayer::kTrayZ);
            EXPECT_EQ(piece->getPosition(), board()->getTrayCentre() + c.at[slot]);
            EXPECT_EQ(piece->getHomePosition(), piece->getPosition());
            EXPECT_FLOAT_EQ(piece->getScale(), c.scale[slot]);
        }
    }
}

TEST_F(loTetrisLayerTest, ANewTrayGrowsFromNothingOverHalfASecond)
{
    openGame();
    blocktest::storeTray(3, 3, 3);
    board()->make3Tetris(false, true);
    EXPECT_FLOAT_EQ(trayPiece(0).getScale(), 0.0f);
    // Half a second is 30 frames. After 15 the scale must be somewhere between, and after 15 + 16
    // = 31 it must have landed on 0.45, with one frame to spare for rounding.
    runFrames(15);
    EXPECT_GT(trayPiece(0).getScale(), 0.0f);
    EXPECT_LT(trayPiece(0).getScale(), 0.45f);
    runFrames(16);
    EXPECT_FLOAT_EQ(trayPiece(0).getScale(), 0.45f);
}

TEST_F(loTetrisLayerTest, APieceIsPickedInsideItsBoxOnlyAndFloatsAboveTheFinger)
{
    openGame();
    // The 3 x 3 piece: let go anywhere near the tray, it overhangs the board's lower or left edge.
    dealTray(4, 0, 0);
    const tw::Vec2 home = trayPiece(0).getPosition();
    // The box reaches 150 to the sides and 200 up and down, and its edge does not count: 149
    // picks, 150 does not.
    const struct {
        tw::Vec2 offset;
        bool picked;
    } cases[] = {{{0, 0}, true},      {{149, 0}, true},    {{-149, 199}, true}, {{150, 0}, false},
                 {{-150, 0}, false},  {{0, 200}, false},   {{0, -200}, false},  {{149, -199}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        const tw::Vec2 finger = home + c.offset;
        touch(EventTouch::EventCode::BEGAN, finger);
        const tw::RefPtr<loTetris> piece = &trayPiece(0);
        EXPECT_EQ(board()->getDraggedTetris() == piece.get(), c.picked);
        if (c.picked) {
            EXPECT_EQ(piece->getPosition(), finger + tw::Vec2(0, 150));
            EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
            EXPECT_FLOAT_EQ(piece->getCellSprites()[0]->getScale(), 0.8f);
        } else {
            EXPECT_EQ(piece->getPosition(), home);
        }
        // Released where it was picked, it does not fit on the nearest cell and goes home.
        touch(EventTouch::EventCode::ENDED, finger);
        // Traced for the first offset: the slot's middle is (375 - 200, 220.5), the piece floats
        // at (175, 370.5), and the nearest centre is cell (1, 0) at (147.5, 400). A 3 x 3 piece
        // centred in row 0 would need a row below it, so it is refused.
        EXPECT_EQ(piece->getPosition(), home);
        EXPECT_FLOAT_EQ(piece->getScale(), 0.45f);
        EXPECT_FLOAT_EQ(piece->getCellSprites()[0]->getScale(), 1.0f);
    }
    EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
}

TEST_F(loTetrisLayerTest, TheDropTargetIsTheNearestCellAndTiesKeepTheEarlierOne)
{
    struct Case {
        const char* name;
        int type;
        tw::Vec2 reference; // where the dragged piece's reference point ends
        int i, j;           // the cell that gets the piece's (0, 0) cell, -1 for no drop
    };
    openGame();
    const tw::Vec2 c23 = board()->getCellCentre(2, 3);
    const tw::Vec2 c33 = board()->getCellCentre(3, 3);
    // The tie lies exactly between (2, 3) and (3, 3) and goes to the lower column. A point 200
    // above the top row still finds (5, 7), but (375, 2500) is more than 1465 above that row,
    // whose centres are at 1034.2, and so beyond the limit of 1000. The bar of five centred on
    // column 1 would start at column -1.
    const Case cases[] = {
        {"on a centre", 3, c33, 3, 3},
        {"near a centre", 3, c33 + tw::Vec2(30, -40), 3, 3},
        {"half way between two columns", 3, (c23 + c33) / 2, 2, 3},
        {"above the board, nearest the top row", 3, board()->getCellCentre(5, 7) + tw::Vec2(0, 200), 5, 7},
        {"farther than 1000 from every cell", 3, tw::Vec2(375, 2500), -1, -1},
        {"a bar of five that would stick out", 7, board()->getCellCentre(1, 2), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board()->initTetris(false);
        // A second piece stays in the tray, so a drop does not deal a new one.
        dealTray(c.type, 3, 0);
        dragPieceTo(trayPiece(0), c.reference);
        Board expected = blocktest::emptyBoard();
        if (c.i >= 0) {
            expected[static_cast<std::size_t>(7 - c.j)][static_cast<std::size_t>(c.i)] = blocktest::cellChar(c.type);
            EXPECT_EQ(findTrayPiece(0), nullptr);
        } else {
            ASSERT_NE(findTrayPiece(0), nullptr);
            EXPECT_EQ(trayPiece(0).getPosition(), trayPiece(0).getHomePosition());
        }
        EXPECT_EQ(shownBoard(), expected);
    }
}

TEST_F(loTetrisLayerTest, PreviewsMarkWhereADraggedPieceWouldLand)
{
    openStored({"........", "........", "........", "........", "........", "........", "........", "......1."},
               4, 0, 0);
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    const auto shownPreviews = [] {
        return blocktest::boardOf([](int i, int j) { return board()->getPreview(i, j)->isVisible() ? 3 : 0; });
    };
    // The dragged piece floats 150 above the finger, so the finger goes 150 below the cell that
    // its middle should reach. Centred on (1, 1) the 3 x 3 piece covers columns and rows 0 to 2;
    // centred on (6, 1) it would cover (6, 0), which is taken.
    touch(EventTouch::EventCode::MOVED, board()->getCellCentre(1, 1) - tw::Vec2(0, 150));
    EXPECT_EQ(shownPreviews(), (Board{"........", "........", "........", "........", "........", "333.....",
                                      "333.....", "333....."}));
    // Over the occupied cell the piece does not fit: no preview at all.
    touch(EventTouch::EventCode::MOVED, board()->getCellCentre(6, 1) - tw::Vec2(0, 150));
    EXPECT_EQ(shownPreviews(), blocktest::emptyBoard());
    touch(EventTouch::EventCode::MOVED, board()->getCellCentre(5, 5) - tw::Vec2(0, 150));
    EXPECT_EQ(shownPreviews()[1], "....333.");
    touch(EventTouch::EventCode::ENDED, board()->getCellCentre(5, 5) - tw::Vec2(0, 150));
    EXPECT_EQ(shownPreviews(), blocktest::emptyBoard());
}

TEST_F(loTetrisLayerTest, ADropPlacesCellsScoresThemAndStoresTheGame)
{
    openGame();
    dealTray(1, 4, 8);
    playedEffects();
    tw::ScopedLogCapture log;
    dropOnCell(0, 2, 2);
    // The large corner leaves its reference cell (2, 2) empty.
    const Board expected{"........", "........", "........", "........", ".111....", "...1....", "...1....",
                         "........"};
    EXPECT_EQ(shownBoard(), expected);
    EXPECT_EQ(storedBoard(), expected);
    EXPECT_EQ(board()->getCell(3, 1)->getLocalZOrder(), loTetrisLayer::kCellZ);
    EXPECT_EQ(board()->getCell(3, 1)->getImageName(), "10res/3.png");
    EXPECT_EQ(board()->getCell(3, 1)->getPosition(), board()->getCellCentre(3, 1));
    EXPECT_EQ(loUserData::getSocre(), 5);
    EXPECT_EQ(loUserData::getLastSocre(), 5);
    EXPECT_EQ(scoreLabel(), 5);
    EXPECT_EQ(bestLabel(), 5);
    EXPECT_EQ(storedTray(), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"10/sound/luowei.mp3"});
    EXPECT_EQ(log.take(), std::vector<std::string>{"SAVE DATA!!!!!!!!!!!!"});
    ASSERT_EQ(board()->getTray().size(), 2u);
    // Tags count the slots from 1. With slot 0 empty the first piece left in the list has tag 2,
    // so a list index does not tell the slot.
    EXPECT_EQ(board()->getTray()[0]->getTag(), 2);
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    expectNoStrayCells();
}

TEST_F(loTetrisLayerTest, SavingOrResettingTheStoredGameIsOneCommit)
{
    openGame();
    dealTray(1, 4, 8);
    dropOnCell(0, 2, 2);
    const Board shown = shownBoard();
    const std::string database = tw::Settings::getInstance()->path();
    struct Case {
        const char* what;
        void (loTetrisLayer::*store)();
        Board stored;
    };
    // Reset first: the board still shows its cells, so the save after it writes them all again.
    const Case cases[] = {{"reset", &loTetrisLayer::resetData, blocktest::emptyBoard()},
                          {"save", &loTetrisLayer::saveData, shown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The commits in the database's write-ahead log are counted before and after the call. One
        // commit for the whole call means that a program stopped halfway finds either the old game
        // or the new one, not a mixture.
        const int before = storagetest::walCommits(database);
        (board()->*c.store)();
        EXPECT_EQ(storagetest::walCommits(database) - before, 1);
        EXPECT_EQ(storedBoard(), c.stored);
    }
}

TEST_F(loTetrisLayerTest, TheLastPieceOfTheTrayBringsThreeNewOnes)
{
    openGame();
    dealTray(0, 3, 0);
    dropOnCell(1, 4, 4);
    ASSERT_EQ(board()->getTray().size(), 3u);
    // The middle piece was the last of its tray, so its drop deals three more. Their types are
    // drawn at random, so they are compared with the store and not with fixed numbers.
    const std::vector<int> stored = storedTray();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(stored[static_cast<std::size_t>(slot)], trayPiece(slot).getType());
    }
}

TEST_F(loTetrisLayerTest, AFullRowIsGoneAndScoredWithTheDropWhileItsSpritesShrink)
{
    openStored({"........", "........", "........", "........", "........", "........", "........", "2222222."},
               3, 8, 0, 7);
    playedEffects();
    dropOnCell(0, 7, 0);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"10/sound/luowei.mp3", "10/sound/ele.mp3"}));
    // The bonus is credited, shown and stored with the drop: leaving now keeps all of it.
    EXPECT_EQ(loUserData::getSocre(), 7 + 1 + 10);
    EXPECT_EQ(loUserData::getLastSocre(), 18);
    EXPECT_EQ(scoreLabel(), 18);
    EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
    EXPECT_EQ(storedBoard(), blocktest::emptyBoard());
    // The row's sprites shrink one after another and then go.
    const std::vector<tw::Node*> found = namedChildren("clearing");
    ASSERT_EQ(found.size(), 8u);
    // The layer lets go of a sprite when it has shrunk; the RefPtr copies keep all eight alive, so
    // that asking for a parent afterwards is valid and nullptr means removed.
    const std::vector<tw::RefPtr<tw::Node>> shrinking(found.begin(), found.end());
    // After 50 frames the first sprite has gone and the eighth is still shrinking, which shows
    // both the staggered timing and that the sprites are removed one at a time.
    runFrames(50);
    EXPECT_EQ(shrinking.front()->getParent(), nullptr);
    EXPECT_EQ(shrinking.back()->getParent(), board());
    EXPECT_GT(shrinking.back()->getScale(), 0.0f);
    EXPECT_LT(shrinking.back()->getScale(), 1.0f);

    // The row is free at once: the bar of three lands on it while it still shrinks, and stays.
    dropOnCell(1, 1, 0);
    EXPECT_EQ(shownBoard()[7], "888.....");
    runFrames(5);
    EXPECT_TRUE(namedChildren("clearing").empty());
    EXPECT_EQ(shownBoard()[7], "888.....");
    EXPECT_EQ(storedBoard()[7], "888.....");
    expectNoStrayCells();

    const std::vector<tw::Node*> texts = scoreTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(textOf(texts[0]), "+10");
    EXPECT_EQ(texts[0]->getLocalZOrder(), loTetrisLayer::kScoreTextZ);
    // 50 + 5 + 66 = 121 frames since the drop, one more than two seconds.
    runFrames(66); // the text goes two seconds after the drop; the score stays as it was
    EXPECT_TRUE(scoreTexts().empty());
    EXPECT_EQ(loUserData::getSocre(), 18 + 3);
    EXPECT_EQ(scoreLabel(), 21);
    EXPECT_FALSE(board()->isOver());
}

TEST_F(loTetrisLayerTest, TheScoreTextRisesGrowsAndFadesFromTheLastLineFound)
{
    openStored({"........", "........", "........", "........", "........", "44444...", "44444...", "44444..."},
               4, 0, 0);
    dropOnCell(0, 6, 1);
    // Three rows cleared by the 3 x 3 piece: +60 at the last row found (row 0), at the board's x.
    const std::vector<tw::Node*> texts = scoreTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(textOf(texts[0]), "+60");
    // A row's text takes its x from the board's middle and its y from the row. Rows 0, 1 and 2 are
    // full, and the last one found is row 0, so the text starts at (375, 400).
    const tw::Vec2 start{board()->getBoardBackground()->getPositionX(), board()->getCellCentre(0, 0).y};
    EXPECT_EQ(texts[0]->getPosition(), start);
    // One second and a frame: the text is then 80 higher, 1.8 times as large and fully
    // transparent, though its node stays until two seconds have passed.
    runFrames(61);
    EXPECT_NEAR(texts[0]->getScale(), 1.8f, 1e-3);
    EXPECT_NEAR(texts[0]->getPositionY(), start.y + 80.0f, 1e-2);
    EXPECT_EQ(texts[0]->getOpacity(), 0);
    EXPECT_EQ(loUserData::getSocre(), 9 + 60);
}

// Entering the game runs the code of a drop's end and of its score text once, on nothing (the browser
// compiles a function when it is first called): no text, sound, log line or change of the game may
// come of it.
TEST_F(loTetrisLayerTest, TheDropRehearsedOnEnteringLeavesNothingBehind)
{
    tw::ScopedLogCapture log;
    const Board rows{"........", "........", "........", "....5...", "....55..", "........", "........",
                     "2......."};
    openStored(rows, 0, 8, 6, 17);
    // Opening stores the game once, so exactly one line is expected; a rehearsal that saved or
    // reported a game over would add another.
    EXPECT_EQ(log.take(), std::vector<std::string>{"SAVE DATA!!!!!!!!!!!!"});
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_TRUE(scoreTexts().empty());
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    EXPECT_EQ(shownBoard(), rows);
    EXPECT_EQ(board()->getTray().size(), 2u);
    EXPECT_EQ(loUserData::getSocre(), 17);
}

// The score text's font comes with the game, not with the first scoring drop, and the trim of unused
// textures after a scene change leaves it: the text is drawn with the texture loaded at the start.
TEST_F(loTetrisLayerTest, TheScoreFontIsLoadedWithTheGameAndOutlivesTheTrimOfUnusedTextures)
{
    openStored({"........", "........", "........", "........", "........", "44444...", "44444...", "44444..."},
               4, 0, 0);
    tw::TextureCache* cache = tw::TextureCache::getInstance();
    // The trim runs before any score text is shown, so no text is holding the font yet. The same
    // pointer on the later text shows that the texture was kept and not loaded again.
    cache->removeUnusedTextures();
    const tw::Texture* font = cache->getTextureForKey("number.png");
    ASSERT_NE(font, nullptr);
    dropOnCell(0, 6, 1);
    ASSERT_EQ(scoreTexts().size(), 1u);
    EXPECT_EQ(blocktest::required(dynamic_cast<tw::LabelAtlas*>(scoreTexts()[0]), "score text").getTexture(), font);
}

TEST_F(loTetrisLayerTest, LinesOfOneDropAreScoredSeparatelyByDirection)
{
    struct Case {
        const char* name;
        Board board;
        int type;
        int i, j;
        std::vector<std::string> texts;
        int score;
    };
    // Lines are counted by direction and the bonus grows faster than their number: one line gives
    // 10, two 30 and five 120. A crossing row and column count as one line each, so 1 + 10 + 10 =
    // 21, where two rows filled by the vertical pair give 2 + 30 = 32.
    const Case cases[] = {
        {"a row and a column",
         {"3.......", "3.......", "3.......", "3.......", ".3333333", "3.......", "3.......", "3......."},
         3, 0, 3, {"+10", "+10"}, 1 + 10 + 10},
        {"five columns by the bar of five",
         {".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", ".77777..", "........"},
         7, 3, 0, {"+120"}, 5 + 120},
        {"two rows by the vertical pair",
         {"........", "........", "........", "........", "........", "........", "AA.AAAAA", "AA.AAAAA"},
         10, 2, 0, {"+30"}, 2 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStored(c.board, c.type, 0, 0);
        dropOnCell(0, c.i, c.j);
        std::vector<std::string> texts;
        for (tw::Node* text : scoreTexts()) {
            texts.push_back(textOf(text));
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(loUserData::getSocre(), c.score);
        runSeconds(2.1f);
        EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
        EXPECT_TRUE(namedChildren("clearing").empty());
        EXPECT_EQ(storedBoard(), blocktest::emptyBoard());
        expectNoStrayCells();
    }
}

// Score texts shown close together in place and time stay apart while both can be seen: the later
// one starts straight above where it belongs, as little as keeps it clear; with nothing in its way
// it starts there.
TEST_F(loTetrisLayerTest, ScoreTextsShownTogetherDoNotOverlap)
{
    struct Drop {
        int i, j;
        int framesAfter;
    };
    struct Case {
        const char* name;
        Board board;
        std::vector<Drop> drops; // singles
        bool lifted;             // the later text starts higher than its line asks
    };
    // At (3, 3) the row's text belongs at (375, 671.8) and the column's at (329.5, 717), about 45
    // apart both ways, so they would collide. At (0, 3) the column's text belongs at x = 56.5,
    // more than 300 to the left of the row's, and nothing has to move. In the last case the first
    // text has had 30 frames to rise towards the row above.
    const Case cases[] = {
        {"a row and a column crossing near the middle",
         {"...1....", "...1....", "...1....", "...1....", "111.1111", "...1....", "...1....", "...1...."},
         {{3, 3, 0}},
         true},
        {"a row and a column crossing at the edge",
         {"1.......", "1.......", "1.......", "1.......", ".1111111", "1.......", "1.......", "1......."},
         {{0, 3, 0}},
         false},
        {"two rows half a second apart",
         {"........", "........", "........", "1111111.", "1111111.", "........", "........", "........"},
         {{7, 3, 30}, {7, 4, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openStored(c.board, 3, 3, 3, 5);
        const tw::Vec2 middle = board()->getBoardBackground()->getPosition();
        for (std::size_t k = 0; k < c.drops.size(); ++k) {
            dropOnCell(static_cast<int>(k), c.drops[k].i, c.drops[k].j);
            runFrames(c.drops[k].framesAfter);
        }
        const std::vector<tw::Node*> found = scoreTexts();
        ASSERT_EQ(found.size(), 2u);
        const std::vector<tw::RefPtr<tw::Node>> texts(found.begin(), found.end());
        // Where the later text belongs: a row's text at the board's x, a column's at the board's y.
        const Drop& last = c.drops.back();
        // One drop means a crossing row and column, where the column's text is made second. Two
        // drops are two rows.
        const bool column = c.drops.size() == 1;
        const tw::Vec2 belongs = column ? tw::Vec2{board()->getCellCentre(last.i, 0).x, middle.y}
                                        : tw::Vec2{middle.x, board()->getCellCentre(0, last.j).y};
        EXPECT_EQ(texts[1]->getPositionX(), belongs.x);
        if (c.lifted) {
            EXPECT_GT(texts[1]->getPositionY(), belongs.y + 1.0f);
        } else {
            EXPECT_EQ(texts[1]->getPositionY(), belongs.y);
        }
        int met = -1; // the first frame their boxes meet
        // Steps frame by frame because both texts rise and grow, so boxes that start apart might
        // still meet later. The loop ends at the first contact, when either text has faded out, or
        // after 70 frames.
        for (int frame = 0; met < 0 && frame < 70 && texts[0]->getOpacity() > 0 && texts[1]->getOpacity() > 0;
             ++frame) {
            met = texts[0]->getBoundingBox().intersectsRect(texts[1]->getBoundingBox()) ? frame : -1;
            runFrames(1);
        }
        EXPECT_EQ(met, -1);
        runSeconds(2.1f);
        EXPECT_TRUE(scoreTexts().empty());
    }
}

TEST_F(loTetrisLayerTest, RowSevenAndColumnSevenTogetherAreBothEmptiedBeforeTheGameOverTest)
{
    // Only the large corner in the top right fits once both lines are gone; with either line still
    // there it would fit nowhere.
    const Board rows{"3333333.", "1.1.1.13", ".1.1.1.3", "1.1.1.13", ".1.1.1.3", "1.1.1.13", ".1.1.1.3",
                     "1.1.1.13"};
    openStored(rows, 3, 1, 0);
    tw::ScopedLogCapture log;
    dropOnCell(0, 7, 7);
    // Sixteen sprites shrink: the crossing cell once, with its row.
    EXPECT_EQ(namedChildren("clearing").size(), 15u);
    runSeconds(1.0f);
    const Board cleared{"........", "1.1.1.1.", ".1.1.1..", "1.1.1.1.", ".1.1.1..", "1.1.1.1.", ".1.1.1..",
                        "1.1.1.1."};
    EXPECT_EQ(shownBoard(), cleared);
    EXPECT_EQ(storedBoard(), cleared);
    EXPECT_FALSE(board()->isOver());
    EXPECT_FALSE(log.contains("无处安放"));
    expectNoStrayCells();
    // With its reference at (6, 6) the corner covers (5, 7), (6, 7), (7, 7), (7, 6) and (7, 5), so
    // it needs cells from the cleared row and from the cleared column. Its five points bring the
    // score to 1 + 10 + 10 + 5 = 26.
    dropOnCell(1, 6, 6);
    EXPECT_EQ(shownBoard()[0], ".....111");
    EXPECT_EQ(loUserData::getSocre(), 1 + 10 + 10 + 5);
}

TEST_F(loTetrisLayerTest, WithNoRoomLeftTheBoardGreysOutAndTheResultFollowsThreeSecondsLater)
{
    openStored(kCheckered, 3, 4, 7, 30);
    EXPECT_EQ(loUserData::getSocre(), 30);
    playedEffects();
    tw::ScopedLogCapture log;
    dropOnCell(0, 0, 0);
    EXPECT_TRUE(board()->isOver());
    // The digit after the words tells what the last drop cleared: 3 stands here for no line at
    // all, while the clearing drops tested further down give 2 for a row and 1 for a column.
    EXPECT_TRUE(log.contains("无处安放3"));
    EXPECT_EQ(loUserData::getSocre(), 31);
    // The finished game is stored with the drop that ends it: its score and tray stay, its board
    // and last score go, so what comes back is a new game on that tray.
    EXPECT_TRUE(log.contains("RESET DATA!!!!!!!!!!!!"));
    EXPECT_EQ(storedBoard(), blocktest::emptyBoard());
    EXPECT_EQ(loUserData::getLastSocre(), 0);
    EXPECT_EQ(storedTray(), (std::vector<int>{0, 4, 7}));
    std::vector<const tw::Sprite*> greys;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const tw::Sprite* cell = board()->getCell(i, j);
            if (!cell) {
                continue;
            }
            ASSERT_EQ(cell->getChildrenCount(), 1u);
            const auto* grey = dynamic_cast<const tw::Sprite*>(cell->getChildren().front());
            ASSERT_NE(grey, nullptr);
            EXPECT_EQ(grey->getImageName(), "10res/8.png");
            EXPECT_EQ(grey->getLocalZOrder(), loTetrisLayer::kGreyZ);
            EXPECT_EQ(grey->getPosition(), tw::Vec2(44.5f, 44.5f));
            greys.push_back(grey);
        }
    }
    // The checkered board has 32 cells, and the single dropped on (0, 0) makes 33.
    EXPECT_EQ(greys.size(), 33u);
    EXPECT_EQ(greys.front()->getOpacity(), 0);
    // Touches are refused now: the remaining pieces cannot be picked up.
    touch(EventTouch::EventCode::BEGAN, trayPiece(1).getPosition());
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    touch(EventTouch::EventCode::ENDED, trayPiece(1).getPosition());

    // Counted from the drop: at 0.75 seconds the grey is still fading in, at 0.75 + 0.8 = 1.55 it
    // is opaque, and at 1.55 + 1.5 = 3.05 the result layer is up.
    runSeconds(0.75f);
    EXPECT_GT(greys.front()->getOpacity(), 0);
    EXPECT_LT(greys.front()->getOpacity(), 255);
    runSeconds(0.8f);
    EXPECT_EQ(greys.front()->getOpacity(), 255);
    EXPECT_FALSE(scene()->getOverLayer()->isEnter());
    playedEffects();
    runSeconds(1.5f);
    EXPECT_TRUE(scene()->getOverLayer()->isEnter());
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"10/sound/over1.mp3", "10/sound/over1.mp3"}));
    EXPECT_TRUE(board()->continueGame());
    EXPECT_EQ(board()->getModel().getCells(), loBoardModel::Cells{});
    EXPECT_EQ(board()->getModel().getScore(), 0);
}

TEST_F(loTetrisLayerTest, TheTrayIsRefilledBeforeTheGameOverTestOfTheSameDrop)
{
    // A seed whose three draws hold no single cell: on the checkered board none of them fits.
    long seed = 1;
    // Types are drawn as lrand48() % 11 + 1 and the single is type 3. The loop tries seeds from 1
    // until three draws in a row miss it; that happens for roughly three seeds in four, so the
    // search is short.
    for (;; ++seed) {
        srand48(seed);
        bool single = false;
        for (int k = 0; k < 3; ++k) {
            single = single || lrand48() % 11 + 1 == 3;
        }
        if (!single) {
            break;
        }
    }
    openStored(kCheckered, 0, 3, 0);
    // Seeding comes after opening, so that the refill takes the first three draws. A new use of
    // lrand48() between this line and the deal would shift them and break the test.
    srand48(seed);
    tw::ScopedLogCapture log;
    dropOnCell(1, 0, 0);
    ASSERT_EQ(board()->getTray().size(), 3u);
    EXPECT_TRUE(board()->isOver());
    EXPECT_TRUE(log.contains("无处安放3"));
    srand48(seed);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(trayPiece(slot).getType(), lrand48() % 11 + 1);
        EXPECT_EQ(storedTray()[static_cast<std::size_t>(slot)], trayPiece(slot).getType());
    }
}

TEST_F(loTetrisLayerTest, AGameEndedByAClearingDropGreysOutOnceItsLinesHaveGone)
{
    struct Case {
        Board board;
        int i, j;
        const char* log; // the direction of the drop's last lines
    };
    // After the line goes only the 3 x 3 piece is left, and it fits nowhere.
    const Case cases[] = {
        {{"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", "1111111."}, 7, 0,
         "无处安放2"},
        {{"1.1.1.1.", ".1.1.1.1", "1.1.1.11", ".1.1.1.1", "1.1.1.11", ".1.1.1.1", "1.1.1.11", ".1.1.1.1"}, 7, 7,
         "无处安放1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        openStored(c.board, 3, 4, 0);
        tw::ScopedLogCapture log;
        // The first case completes row 0, the second column 7. In both boards (0, 7) is filled and
        // outlives the clearing, which is why that cell is watched for its grey child below.
        dropOnCell(0, c.i, c.j);
        EXPECT_TRUE(board()->isOver());
        EXPECT_EQ(storedBoard(), blocktest::emptyBoard());
        const std::vector<std::string> lines = log.take();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("无处安放") != std::string::npos; }),
                  1);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.log), lines.end());
        // The ending waits for the lines: no grey at 0.8 seconds, grey at 1.0, no result at 1.0 +
        // 2.8 = 3.8 and the result at 4.0. The three seconds are thus counted from the greying,
        // not from the drop.
        runSeconds(0.8f);
        EXPECT_EQ(board()->getCell(0, 7)->getChildrenCount(), 0u);
        runSeconds(0.2f);
        EXPECT_EQ(board()->getCell(0, 7)->getChildrenCount(), 1u);
        runSeconds(2.8f);
        EXPECT_FALSE(scene()->getOverLayer()->isEnter());
        runSeconds(0.2f);
        EXPECT_TRUE(scene()->getOverLayer()->isEnter());
    }
}

TEST_F(loTetrisLayerTest, AgainEmptiesTheBoardInPlaceAndDealsANewTray)
{
    openStored(kCheckered, 3, 4, 7, 30);
    dropOnCell(0, 0, 0);
    runSeconds(3.1f);
    ASSERT_TRUE(scene()->getOverLayer()->isEnter());
    const tw::Node* again = scene()->getOverLayer()->getChildByName("panel")->getChildByName("again");
    const tw::Vec2 at = again->getParent()->convertToWorldSpace(again->getPosition());
    touch(EventTouch::EventCode::BEGAN, at);
    touch(EventTouch::EventCode::ENDED, at);
    EXPECT_FALSE(scene()->getOverLayer()->isEnter());
    EXPECT_FALSE(board()->isOver());
    EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
    expectNoStrayCells();
    EXPECT_EQ(loUserData::getSocre(), 0);
    EXPECT_EQ(loUserData::getLastSocre(), 0);
    EXPECT_EQ(scoreLabel(), 0);
    EXPECT_EQ(bestLabel(), 31);
    EXPECT_EQ(storedBoard(), blocktest::emptyBoard());
    ASSERT_EQ(board()->getTray().size(), 3u);
    // The two pieces left from the old game must be gone as nodes as well, not just from the tray
    // list, so the children are counted.
    int trayChildren = 0;
    for (const tw::Node* child : board()->getChildren()) {
        trayChildren += dynamic_cast<const loTetris*>(child) != nullptr;
    }
    EXPECT_EQ(trayChildren, 3);
    runSeconds(0.6f);
    // The new types are random; (4, 4) on an empty board is far enough from the edges for
    // whichever was dealt into the middle slot.
    dropOnCell(1, 4, 4);
    EXPECT_GT(loUserData::getSocre(), 0);
}

TEST_F(loTetrisLayerTest, TheVideoRewardDealsThreeSingleCellsAndKeepsBoardAndScore)
{
    openStored({"........", "........", "........", "........", "........", "........", "........", "44......"},
               4, 7, 6, 12);
    // The piece is picked up first so that the reward arrives in the middle of a drag. The reward
    // replaces the whole tray, including the held piece, and must end the drag with it; otherwise
    // the moves that follow would act on a piece no longer in the tray.
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    tw::NotificationCenter::getInstance()->postNotification("videoreward_item");
    // The piece held when the reward came is gone: letting go drops nothing.
    touch(EventTouch::EventCode::MOVED, board()->getCellCentre(4, 4) - tw::Vec2(0, 150));
    touch(EventTouch::EventCode::ENDED, board()->getCellCentre(4, 4) - tw::Vec2(0, 150));
    runFrames(31);
    ASSERT_EQ(board()->getTray().size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(trayPiece(slot).getType(), TETRIS_SINGLE);
        EXPECT_EQ(trayPiece(slot).getPosition(), board()->getTrayCentre() + tw::Vec2(-200.0f + 200.0f * slot, 0));
    }
    EXPECT_EQ(shownBoard()[7], "44......");
    EXPECT_EQ(loUserData::getSocre(), 12);
    EXPECT_EQ(storedTray(), (std::vector<int>{3, 3, 3}));
    int pieces = 0;
    for (const tw::Node* child : board()->getChildren()) {
        pieces += dynamic_cast<const loTetris*>(child) != nullptr;
    }
    EXPECT_EQ(pieces, 3);
}

TEST_F(loTetrisLayerTest, TheVideoRewardDuringTheGreyingKeepsTheResultComing)
{
    openStored(kCheckered, 3, 4, 7);
    dropOnCell(0, 0, 0);
    ASSERT_TRUE(board()->isOver());
    runSeconds(1.0f);
    tw::NotificationCenter::getInstance()->postNotification("videoreward_item");
    // Singles would fit on the checkered board, but the finished game is not revived by them: 1.0
    // + 2.1 = 3.1 seconds after the drop the result still comes.
    EXPECT_TRUE(board()->isOver());
    runSeconds(2.1f);
    EXPECT_TRUE(scene()->getOverLayer()->isEnter());
}

TEST_F(loTetrisLayerTest, TheVideoButtonAsksForABlockVideoOnlyWhenOneIsReady)
{
    openGame();
    tw::Sprite* panel = board()->getVideoPanel();
    EXPECT_FALSE(panel->isVisible());
    // A drag looks again and shows the tab once a video is ready.
    videoReady = true;
    touch(EventTouch::EventCode::BEGAN, trayPiece(1).getPosition());
    touch(EventTouch::EventCode::MOVED, trayPiece(1).getPosition() + tw::Vec2(0, 10));
    touch(EventTouch::EventCode::ENDED, trayPiece(1).getPosition());
    EXPECT_TRUE(panel->isVisible());

    // The type is set to 1 so that a request shows as a change to 2; further down, a 1 that stays
    // 1 shows that nothing was asked.
    UserData::setVideoType(1);
    auto* button = panel->getChildByName<tw::ui::Button*>("videoButton");
    ASSERT_NE(button, nullptr);
    const tw::Vec2 at = panel->convertToWorldSpace(button->getPosition());
    touch(EventTouch::EventCode::BEGAN, at);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(UserData::getVideoType(), 2);
    touch(EventTouch::EventCode::ENDED, at);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    // The tab was shown by the earlier drag, so the press has to look again for a video and not
    // rely on the tab being visible.
    videoReady = false;
    UserData::setVideoType(1);
    touch(EventTouch::EventCode::BEGAN, at);
    touch(EventTouch::EventCode::ENDED, at);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(UserData::getVideoType(), 1);
}

TEST_F(loTetrisLayerTest, ACancelledDragSendsThePieceHomeAsADropBesideTheBoardDoes)
{
    openGame();
    dealTray(3, 0, 0);
    const tw::Vec2 finger = board()->getCellCentre(2, 2) - tw::Vec2(0, 150);
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    touch(EventTouch::EventCode::MOVED, finger);
    ASSERT_TRUE(board()->getPreview(2, 2)->isVisible());
    touch(EventTouch::EventCode::CANCELLED, finger);
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    EXPECT_EQ(trayPiece(0).getPosition(), trayPiece(0).getHomePosition());
    EXPECT_FLOAT_EQ(trayPiece(0).getScale(), 0.45f);
    EXPECT_FLOAT_EQ(trayPiece(0).getCellSprites()[0]->getScale(), 1.0f);
    EXPECT_FALSE(board()->getPreview(2, 2)->isVisible());
    EXPECT_EQ(shownBoard(), blocktest::emptyBoard());
    dragPieceTo(trayPiece(0), board()->getCellCentre(5, 5));
    EXPECT_EQ(shownBoard()[2], ".....3..");
}

TEST_F(loTetrisLayerTest, AStoredGameIsResumedWhenAStoredPieceStillFits)
{
    const Board rows{"........", "........", "........", "....5...", "....55..", "........", "........",
                     "2......."};
    openStored(rows, 0, 8, 6, 17);
    EXPECT_EQ(shownBoard(), rows);
    ASSERT_EQ(board()->getTray().size(), 2u);
    EXPECT_EQ(findTrayPiece(0), nullptr);
    EXPECT_EQ(trayPiece(1).getType(), 8);
    EXPECT_EQ(trayPiece(2).getType(), 6);
    EXPECT_EQ(loUserData::getSocre(), 17);
    EXPECT_EQ(scoreLabel(), 17);
    // No best score was stored: the best is never below the score.
    EXPECT_EQ(bestLabel(), 17);
    EXPECT_EQ(board()->getCell(4, 4)->getTag(), 5);
    EXPECT_EQ(board()->getCell(4, 4)->getImageName(), "10res/2.png");
    // The bar of three adds its cells to the resumed score, 17 + 3 = 20, and the store gets a 0
    // for its slot while slot 0 stays empty.
    dropOnCell(1, 4, 1);
    EXPECT_EQ(loUserData::getSocre(), 20);
    EXPECT_EQ(storedTray(), (std::vector<int>{0, 0, 6}));
}

TEST_F(loTetrisLayerTest, AStoredGameIsResumedOrReplacedByTheResumeRule)
{
    const Board oneCell{"1.......", "........", "........", "........", "........", "........", "........",
                        "........"};
    struct Case {
        const char* name;
        Board board;
        std::vector<int> tray;
        int lastScore;
        bool resumed;
    };
    // The resume rule turns on the tray: a game goes on when a stored piece still fits the stored
    // board, and an empty board takes the pieces given here. On the checkered board a 3 x 3 piece
    // and a bar of five have no place, and an empty tray has nothing to play, so both lead to a
    // new game.
    const Case cases[] = {
        {"a clear emptied the board of a scored game", blocktest::emptyBoard(), {0, 4, 7}, 50, true},
        {"nothing placed yet: the tray stays (a video's singles too)", blocktest::emptyBoard(), {3, 3, 3}, 0, true},
        {"no stored piece fits (left during the greying)", kCheckered, {4, 7, 0}, 50, false},
        {"an empty tray", oneCell, {0, 0, 0}, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blocktest::storeBoard(c.board);
        blocktest::storeTray(c.tray[0], c.tray[1], c.tray[2]);
        loUserData::setLastScore(c.lastScore);
        // The running score is set as well, so a new game has to bring it to 0 by itself; the best
        // of 60 must survive in all four cases.
        loUserData::setScore(c.lastScore);
        loUserData::setBestScore(60);
        openGame();
        EXPECT_EQ(shownBoard(), c.resumed ? c.board : blocktest::emptyBoard());
        EXPECT_EQ(storedBoard(), shownBoard());
        const int score = c.resumed ? c.lastScore : 0;
        EXPECT_EQ(loUserData::getSocre(), score);
        EXPECT_EQ(loUserData::getLastSocre(), score);
        EXPECT_EQ(scoreLabel(), score);
        EXPECT_EQ(bestLabel(), 60);
        std::vector<int> tray{0, 0, 0};
        for (const tw::RefPtr<loTetris>& piece : board()->getTray()) {
            // Tags start at 1 and the array at 0. Slots without a piece keep their 0, which is
            // also how an empty slot is stored.
            tray[static_cast<std::size_t>(piece->getTag() - 1)] = piece->getType();
        }
        EXPECT_EQ(storedTray(), tray);
        if (c.resumed) {
            EXPECT_EQ(tray, c.tray);
        } else {
            EXPECT_EQ(board()->getTray().size(), 3u);
        }
    }
}

TEST_F(loTetrisLayerTest, StoredValuesThatAreNoPieceAreLoggedAndReadAsEmpty)
{
    // Board strings go on with letters after 9, so C stands for 12, one more than the highest type
    // drawn, 11. It is character 6 of string 5, and 7 - 5 = 2 makes it cell (6, 2).
    blocktest::storeBoard({"1.......", "........", "........", "........", "........", "......C.", "........",
                           "........"});
    blocktest::storeTray(-4, 0, 3);
    loUserData::setLastScore(9);
    tw::ScopedLogCapture log;
    openGame();
    EXPECT_TRUE(log.contains("loTetrisLayer: stored cell (6, 2) holds 12, not a piece; it is read as empty"));
    EXPECT_EQ(shownBoard()[0], "1.......");
    EXPECT_EQ(board()->getCell(6, 2), nullptr);
    // Neither -4 nor 0 gives a piece, so the tray holds the single from slot 2 alone and the game
    // still goes on with its 9 points.
    ASSERT_EQ(board()->getTray().size(), 1u);
    EXPECT_EQ(trayPiece(2).getType(), TETRIS_SINGLE);
    EXPECT_EQ(loUserData::getSocre(), 9);
    runFrames(30);
    dropOnCell(2, 4, 4);
    EXPECT_EQ(storedBoard()[2], "........");
    EXPECT_EQ(storedBoard()[3], "....3...");
}

} // namespace
