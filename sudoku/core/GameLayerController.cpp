/*
 * Runs the play screen: it ties the layout's widgets to the current Sudoku board, counts the time
 * and stores progress. initial finds and binds the widgets once; enter then loads a level's
 * record, builds its board and starts the clock after the banner. Number, note and hint buttons
 * act on the board, which reports a win through gameSuccess; that stores the record, opens a
 * further level and shows the result screen. The level-in-play flag in UserData links these steps:
 * an entry sets it, leaving saves when it is set, and the result screen clears it.
 */
#include "sudoku/core/GameLayerController.h"

#include <string>

#include "app/Advertisement.h"
#include "app/Analytics.h"
#include "app/GameUtil.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "sudoku/core/BoardKind.h"
#include "sudoku/core/GameData.h"
#include "sudoku/core/LastGame.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "sudoku/core/UserData.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "sudoku/screens/SoundManager.h"

namespace {

// Levels 1 to 9 form the first group; openFurtherLevel opens this one when the whole group is
// complete.
constexpr int kFirstLockedLevel = 10;
constexpr int kOneTipPrice = 10;
constexpr int kThreeTipsPrice = 25;

SoundManager* sound() { return SoundManager::getInstance(); }
GameManager* game() { return GameManager::getInstance(); }

// Each record written here is marked open. With 0 seconds and complete false it therefore unlocks
// a level that has not been played yet.
void storeRecord(GameType kind, int difficulty, int level, int seconds, bool complete)
{
    tw::RefPtr<LevelInfo> info = LevelInfo::create(true, seconds, complete);
    GameData::getInstance()->saveLevelInfo(kind, difficulty, level, info);
}

// Scale from 0 to 1 with a back-out ease.
void popIn(tw::Node* dialog)
{
    if (dialog) {
        // Also drops a closing animation that is still running, together with its final callback,
        // which would otherwise hide the panel that has just been reopened.
        dialog->stopAllActions();
        dialog->setScale(0.0f);
        dialog->runAction(
            tw::EaseBackOut::create(tw::ScaleTo::create(GameLayerController::kDialogSeconds, 1.0f)));
    }
}

// Scale to 0 with a back-in ease, then `done`.
void popOut(tw::Node* dialog, std::function<void()> done)
{
    if (dialog) {
        dialog->stopAllActions();
        dialog->runAction(
            tw::Sequence::create(tw::EaseBackIn::create(tw::ScaleTo::create(GameLayerController::kDialogSeconds, 0.0f)),
                                 tw::CallFunc::create(std::move(done))));
    } else {
        // Without a dialog there is nothing to animate, but the callback must still run because
        // the callers hide their panel and go on from there.
        done();
    }
}

} // namespace

// Numbers the levels in blocks of 90 per set and 30 per difficulty. GAME_XG at difficulty 3, level
// 7, gives 2 * 90 + 2 * 30 + 7 = 247. The small boards, and difficulties other than 2 and 3, add
// nothing.
int GameLayerController::levelNumber(GameType kind, int difficulty, int level)
{
    const int set = kind == GAME_PG ? 1 : kind == GAME_XG ? 2 : 0;
    const int band = difficulty == 2 ? 1 : difficulty == 3 ? 2 : 0;
    return set * 90 + band * 30 + level;
}

// Winning one of levels 1 to 9 opens level 10 once all nine are complete, in whatever order they
// were played. From level 10 on, a win opens the next level, so 12 opens 13. The last level has no
// successor, and its own record is written as complete with the elapsed time.
void GameLayerController::openFurtherLevel(GameType kind, int difficulty, int level, int elapsed)
{
    GameData* data = GameData::getInstance();
    const auto openIfLocked = [&](int further) {
        tw::RefPtr<LevelInfo> info = data->getLevelInfo(kind, difficulty, further);
        // A level that is already open keeps its record; writing a new one would reset its time
        // and its completion.
        if (!info->open) {
            storeRecord(kind, difficulty, further, 0, false);
        }
    };
    const int last = BoardKind::of(kind).lastLevel;
    if (level < kFirstLockedLevel) {
        for (int earlier = 1; earlier < kFirstLockedLevel; ++earlier) {
            tw::RefPtr<LevelInfo> info = data->getLevelInfo(kind, difficulty, earlier);
            // gameSuccess stores the finished level before it calls this method, so the level just
            // won already counts as complete here.
            if (!info->complete) {
                return;
            }
        }
        openIfLocked(kFirstLockedLevel);
    } else if (level < last) {
        openIfLocked(level + 1);
    } else {
        storeRecord(kind, difficulty, last, elapsed, true);
    }
}

// ---- set-up ----

void GameLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    // Must come first: the binding calls below use the pads and buttons that this step finds.
    findWidgets();
    bindToolButtons();
    numSelectBtn();
    setBtnRecord(true);
    bindPad(m_pad9, 9);
    bindPad(m_pad4, 4);
    bindPad(m_pad6, 6);
    auto* pass = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_pass");
    LayoutUtil::onClick(pass, [this] {
        sound()->playBtn();
        game()->pause();
        onPass();
    });
    LayoutUtil::setAvailable(pass, false);
}

void GameLayerController::findWidgets()
{
    m_passPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "Panel_pass");
    m_buyTipPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "Panel_buytip");
    for (tw::Node* panel : {static_cast<tw::Node*>(m_passPanel), static_cast<tw::Node*>(m_buyTipPanel)}) {
        if (panel) {
            panel->setVisible(false);
            panel->setLocalZOrder(kDialogZOrder);
        }
    }
    m_buyTipDialog = LayoutUtil::find<tw::Node>(m_buyTipPanel, "bg_buytip");
    // The label is searched for inside its own dialog because the pass dialog has a label named
    // "gold_num" as well.
    m_buyTipGold = LayoutUtil::find<tw::ui::TextAtlas>(m_buyTipDialog, "gold_num");
    m_passGold = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_passPanel, "bg_pass"), "gold_num");
    m_gameGold =
        LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "bg_gold_game"), "game_gold_num");
    m_noGold = LayoutUtil::find<tw::Node>(m_buyTipPanel, "no_gold");

    m_pad9 = LayoutUtil::find<tw::Node>(m_layer, "Panel_9g");
    m_pad6 = LayoutUtil::find<tw::Node>(m_layer, "Panel_6g");
    m_pad4 = LayoutUtil::find<tw::Node>(m_layer, "Panel_4g");
    m_go = LayoutUtil::find<tw::Node>(m_layer, "go");
    if (m_go) {
        m_go->setVisible(false);
        m_go->setLocalZOrder(kBannerZOrder);
    }
    m_title = LayoutUtil::find<tw::Sprite>(m_layer, "title");
    m_levelNum = LayoutUtil::find<tw::ui::TextAtlas>(m_layer, "level_num");
    m_gameTime = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "time"), "game_time");

    m_videoButton = LayoutUtil::find<tw::ui::Button>(LayoutUtil::find<tw::Node>(m_layer, "mxbg_top"), "btn_mxvideo");
    m_recordButton = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_record");
    m_tipBadge = LayoutUtil::find<tw::Node>(LayoutUtil::find<tw::Node>(m_layer, "btn_tip"), "bg_tip_num");
    m_tipNum = LayoutUtil::find<tw::ui::TextAtlas>(m_tipBadge, "tip_num");
    if (m_tipBadge) {
        // Remembers the resting place before the jump animation first moves the badge;
        // resetTipBadge puts it back there.
        m_tipBadgePos = m_tipBadge->getPosition();
    }
    m_lockPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "tip_lock_panel");
    m_lockNotice = LayoutUtil::find<tw::Node>(m_lockPanel, "tip_lock");
    if (m_lockPanel) {
        m_lockPanel->setVisible(false);
        m_lockPanel->setLocalZOrder(kLockNoticeZOrder);
    }
}

void GameLayerController::bindToolButtons()
{
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_pause"), [this] { onPause(); });
    LayoutUtil::onClick(m_videoButton, [this] { onVideo(); });
    // The button starts hidden when no rewarded video is ready; upDateTime checks again and shows
    // it later.
    LayoutUtil::setVisible(m_videoButton, Advertisement::hasAwardRedeo());
    LayoutUtil::onClick(m_recordButton, [this] { onRecord(); });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_tip"), [this] { onTip(); });
}

// Gives the board that belongs to one pad, or null when another size is being played, so a pad's
// buttons act on their own size of board alone.
SudokuBoard* GameLayerController::padBoard(int padSize) const
{
    switch (padSize) {
    case 4: return m_board4;
    case 6: return m_board6;
    default: return m_board9;
    }
}

void GameLayerController::bindPad(tw::Node* pad, int padSize)
{
    const auto onBoard = [this, padSize](std::function<void(SudokuBoard&)> operation) {
        // The board is looked up at click time, not captured when binding: initial runs before a
        // board exists, and createMatrix replaces the board on each new level or restart.
        return [this, padSize, operation = std::move(operation)] {
            sound()->playBtn();
            if (SudokuBoard* board = padBoard(padSize)) {
                operation(*board);
            }
        };
    };
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad, "btn_back"),
                        onBoard([](SudokuBoard& board) { board.backAndForward(0); }));
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad, "btn_forward"),
                        onBoard([](SudokuBoard& board) { board.backAndForward(1); }));
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad, "btn_del"), onBoard([](SudokuBoard& board) {
                            // A result of 0 means there is nothing to delete, and the board is
                            // left as it is.
                            if (board.canDel() != 0) {
                                tw::log("删除");
                                board.deleteNumber();
                            } else {
                                tw::log("不能删除");
                            }
                        }));
}

void GameLayerController::numSelectBtn()
{
    const std::pair<tw::Node*, int> pads[] = {{m_pad9, 9}, {m_pad4, 4}, {m_pad6, 6}};
    for (const auto& [pad, size] : pads) {
        for (int number = 1; number <= size; ++number) {
            const std::string name = "btn_" + std::to_string(number);
            if (auto* button = LayoutUtil::find<tw::ui::Button>(pad, name.c_str())) {
                // The tag carries the digit, so one handler serves all the number buttons and
                // selectNumber reads the number back from it.
                button->setTag(number);
                button->addTouchEventListener(
                    [this](tw::Ref* sender, tw::ui::TouchEventType type) { selectNumber(sender, type); });
            }
        }
    }
}

// ---- entering and leaving ----

void GameLayerController::enter(int level, GameType kind, int difficulty, bool /*continued*/)
{
    LayerController::enter();
    tw::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    UserData::setTouchBlank(false);
    // Read before the board is made, as it decides below whether a completed level is continued or
    // started over.
    m_levelInPlay = UserData::getLevelPlay(kind, difficulty, level);
    m_level = level;
    m_gameType = kind;
    m_difficulty = difficulty;
    // Uses the level, kind and difficulty fields, so it must follow the assignments above.
    saveLastGame();
    Analytics::onBegin(kind, difficulty, level);
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(kind, difficulty, level);
    // The clock goes on from the stored time; reStart sets it back to 0 if the level begins anew.
    m_elapsed = info->totalSeconds();
    showTime();
    updateTipNum();
    updateGameUI();
    updateMoney();
    // A completed level that is not in play starts over with a fresh board. An unfinished level,
    // or a completed one that is being replayed, is built with fresh set to false and keeps its
    // stored time.
    if (info->complete && !m_levelInPlay) {
        reStart();
    } else {
        createMatrix(false);
    }
    m_recordMode = false;
    setBtnRecord(true);
    sound()->playStart();
    playBanner();
}

void GameLayerController::playBanner()
{
    // Without a banner the game starts at once; otherwise the start waits for the end of the
    // animation.
    if (!m_go) {
        game()->start();
        return;
    }
    // Stops a banner left over from an earlier entry, whose callback would call start a second
    // time.
    m_go->stopAllActions();
    m_go->setVisible(true);
    m_go->setScale(1.0f);
    m_go->runAction(tw::Sequence::create(tw::EaseBackOut::create(tw::ScaleTo::create(kBannerSeconds, kBannerScale)),
                                         tw::CallFunc::create([this] {
                                             m_go->setVisible(false);
                                             game()->start();
                                         })));
}

void GameLayerController::exit()
{
    LayerController::exit();
    saveProgress();
}

void GameLayerController::saveProgress()
{
    SudokuBoard* board = getBoard();
    if (!board) {
        return;
    }
    // Read again from the store because selectNumber sets the flag there and not in this field,
    // which still holds the value from enter.
    m_levelInPlay = UserData::getLevelPlay(m_gameType, m_difficulty, m_level);
    // A level without an entry leaves no trace, and neither does one just won, because gotoOver
    // has cleared the flag.
    if (!m_levelInPlay) {
        return;
    }
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(m_gameType, m_difficulty, m_level);
    // When a completed level is replayed its record is left alone, since writing complete as false
    // would take the completion away. The board itself is still saved.
    if (!info->complete) {
        storeRecord(m_gameType, m_difficulty, m_level, m_elapsed, false);
    }
    board->saveData(m_gameType, m_difficulty, m_level);
}

void GameLayerController::saveLastGame() { LastGame::save(m_gameType, m_difficulty, m_level); }

void GameLayerController::onTouch(tw::Vec2& location)
{
    for (SudokuBoard* board : {static_cast<SudokuBoard*>(m_board9), static_cast<SudokuBoard*>(m_board4),
                               static_cast<SudokuBoard*>(m_board6)}) {
        if (board) {
            board->onTouch(location);
        }
    }
}

// createMatrix leaves at most one of the three pointers set, so the order of the tests does not
// matter. The result is null before the first board and after a failed creation.
SudokuBoard* GameLayerController::getBoard() const
{
    if (m_board9) {
        return m_board9;
    }
    if (m_board4) {
        return m_board4;
    }
    return m_board6;
}

// ---- the board ----

tw::Vec2 GameLayerController::boardPosition() const
{
    if (!m_bg) {
        return tw::Vec2::ZERO;
    }
    // The P and X kinds are played on a 9 x 9 grid, so they ask for the position of the plain nine
    // board.
    const GameType grid = m_gameType == GAME_4G || m_gameType == GAME_6G ? m_gameType : GAME_9G;
    return m_bg->getBgPos(grid);
}

// Removes the old board and clears all three pointers before making the new one. If the creation
// fails, they stay null and getBoard reports that there is no board, instead of pointing at a
// removed one.
void GameLayerController::createMatrix(bool fresh)
{
    for (SudokuBoard* board : {static_cast<SudokuBoard*>(m_board9), static_cast<SudokuBoard*>(m_board4),
                               static_cast<SudokuBoard*>(m_board6)}) {
        if (board) {
            board->removeFromParent();
        }
    }
    m_board9 = nullptr;
    m_board4 = nullptr;
    m_board6 = nullptr;
    SudokuBoard* board = nullptr;
    switch (m_gameType) {
    case GAME_4G:
        // Sets two pointers at once: the member of the exact type, which marks the size in play,
        // and the common one used for the placing below.
        board = m_board4 = SudokuMatrix4G::create(this, m_gameType, m_difficulty, m_level, fresh);
        break;
    case GAME_6G:
        board = m_board6 = SudokuMatrix6G::create(this, m_gameType, m_difficulty, m_level, fresh);
        break;
    default:
        board = m_board9 = SudokuMatrix::create(this, m_gameType, m_difficulty, m_level, fresh);
        break;
    }
    if (!board) {
        tw::log("GameLayerController: the board of kind %d, difficulty %d, level %d cannot be made",
                static_cast<int>(m_gameType), m_difficulty, m_level);
        return;
    }
    if (m_layer) {
        m_layer->addChild(board, kBoardZOrder);
    }
    board->setPosition(boardPosition());
}

void GameLayerController::reStart()
{
    createMatrix(true);
    m_elapsed = 0;
    showTime();
    // Must be cleared before setBtnRecord, which reads this field for the frame of the note
    // button.
    m_recordMode = false;
    setBtnRecord(true);
    game()->resume();
}

// GAME_PG at difficulty 2 gives "pic/title_pg_2.png". The small boards have one title for all
// difficulties. An unknown kind, or a difficulty outside 1 to 3 on the large boards, gives an
// empty name, and updateGameUI then keeps the title it shows.
std::string GameLayerController::titleFrame(GameType kind, int difficulty)
{
    switch (kind) {
    case GAME_4G: return "pic/title_4g.png";
    case GAME_6G: return "pic/title_6g.png";
    case GAME_9G:
    case GAME_PG:
    case GAME_XG: {
        if (difficulty < 1 || difficulty > 3) {
            return "";
        }
        const char* set = kind == GAME_9G ? "9g" : kind == GAME_PG ? "pg" : "xg";
        return "pic/title_" + std::string(set) + "_" + std::to_string(difficulty) + ".png";
    }
    default: return "";
    }
}

void GameLayerController::updateGameUI()
{
    LayoutUtil::setNumber(m_levelNum, levelNumber(m_gameType, m_difficulty, m_level));
    // For an unknown kind just the level number is updated; the title and the pads stay as they
    // were.
    if (!BoardKind::of(m_gameType).isKnown()) {
        return;
    }
    const std::string title = titleFrame(m_gameType, m_difficulty);
    if (m_title && !title.empty()) {
        m_title->setSpriteFrame(title);
    }
    LayoutUtil::setVisible(m_pad4, m_gameType == GAME_4G);
    LayoutUtil::setVisible(m_pad6, m_gameType == GAME_6G);
    LayoutUtil::setVisible(m_pad9, m_gameType != GAME_4G && m_gameType != GAME_6G);
}

// ---- buttons ----

void GameLayerController::onPause()
{
    if (UserData::getShowInters()) {
        Advertisement::showIntersAd();
    }
    sound()->playBtn();
    // The clock is stopped only when there is a pause screen to show.
    if (m_pause) {
        m_pause->enter();
        game()->pause();
    }
}

void GameLayerController::onVideo()
{
    // Needs a video that is ready and a selected blank cell for the reward to fill. The nine
    // layout is the one that keeps this flag in step with the selection, which matches addMoney8
    // filling m_board9 alone.
    if (Advertisement::hasAwardRedeo() && UserData::isTouchBlank()) {
        // Stored before the video starts, because onVideoClosed reads the type to decide which
        // game gets the reward.
        UserData::setVideoType(1);
        Advertisement::showAwardRedeo();
    }
}

void GameLayerController::selectNumber(tw::Ref* sender, tw::ui::TouchEventType type)
{
    auto* button = dynamic_cast<tw::ui::Button*>(sender);
    // Acts on the release of the button; the other touch events are ignored.
    if (type != tw::ui::TouchEventType::ENDED || !button) {
        return;
    }
    sound()->playClickNum();
    const int number = button->getTag();
    SudokuBoard* board = getBoard();
    if (!board) {
        return;
    }
    if (board->isBlankSelected()) {
        tw::log("selected %d", number);
        // Set before the number is filled in: if that entry wins the game, gotoOver clears the
        // flag, and setting it afterwards would mark the finished level as in play again.
        UserData::setLevelPlay(m_gameType, m_difficulty, m_level, true);
        board->fillInNumber(number, m_recordMode);
        return;
    }
    // This branch does not return, so the check below still runs, on the board as it is after the
    // entry.
    if (board->isRecordBlank()) {
        UserData::setLevelPlay(m_gameType, m_difficulty, m_level, true);
        board->fillInNumber(number, m_recordMode);
    }
    if (board->canDel() != number) {
        tw::log("no select");
    }
}

void GameLayerController::onRecord()
{
    sound()->playBtn();
    m_recordMode = !m_recordMode;
    // The mode has just been flipped, so the argument is true when note taking was switched off.
    setBtnRecord(!m_recordMode);
    tw::log(m_recordMode ? "recording" : "normal");
}

// The note button follows m_recordMode while the digit buttons follow the argument, so callers set
// the field first to keep the two in step. Digit 5 shows "pic/zc5.png" in normal mode and
// "pic/5.png" when taking notes.
void GameLayerController::setBtnRecord(bool normal)
{
    LayoutUtil::setButtonFrame(m_recordButton, m_recordMode ? "pic/record.png" : "pic/record_normal.png");
    const std::pair<tw::Node*, int> pads[] = {{m_pad9, 9}, {m_pad4, 4}, {m_pad6, 6}};
    for (const auto& [pad, size] : pads) {
        for (int number = 1; number <= size; ++number) {
            const std::string digit = std::to_string(number);
            auto* button = tw::ui::Helper::seekByName<tw::ui::Button>(pad, "btn_" + digit);
            LayoutUtil::setButtonFrame(button, normal ? "pic/zc" + digit + ".png" : "pic/" + digit + ".png");
        }
    }
}

void GameLayerController::onTip()
{
    sound()->playBtn();
    GameData* data = GameData::getInstance();
    // With no hints left the click opens the purchase dialog instead. The game pauses for it, and
    // closeBuyTip resumes it.
    if (data->getToolTips() <= 0) {
        game()->pause();
        onBuyTip();
        return;
    }
    SudokuBoard* board = getBoard();
    // A hint is used up only if the board reports that it filled a cell, so a click without a
    // suitable cell costs nothing.
    if (board && board->tipFill()) {
        data->onTipsChange(-1);
    }
}

void GameLayerController::addMoney8()
{
    // Fills a cell without touching the stock of hints, unlike onTip. Clearing the flag afterwards
    // means that onVideo needs a new blank selection before it offers another video.
    if (m_board9 && m_board9->tipFill()) {
        UserData::setTouchBlank(false);
    }
}

void GameLayerController::onPass()
{
    if (m_board9) {
        m_board9->yijianguoguan();
    }
}

// ---- buying hints ----

void GameLayerController::onBuyTip()
{
    updateMoney();
    LayoutUtil::setVisible(m_buyTipPanel, true);
    popIn(m_buyTipDialog);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_buyTipDialog, "btn_close"), [this] { closeBuyTip(); });
    LayoutUtil::setVisible(m_noGold, false);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_buyTipDialog, "btn_10"), [this] {
        tw::log("buy 1 tip");
        buyTips(1, kOneTipPrice);
    });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_buyTipDialog, "btn_25"), [this] {
        tw::log("buy 3 tips");
        buyTips(3, kThreeTipsPrice);
    });
}

void GameLayerController::buyTips(int count, int price)
{
    GameData* data = GameData::getInstance();
    // The exact price is enough: with 25 gold, three hints can be bought and 0 gold remains, while
    // 24 gold leads to the notice and the shop.
    if (data->getMoney() >= price) {
        data->onTipsChange(count);
        data->onMoneyChange(-price);
        return;
    }
    tw::log("金币不足");
    LayoutUtil::setVisible(m_noGold, true);
    if (m_layer) {
        // Leaves the notice readable for kShopDelaySeconds, then hides it, so it is gone when the
        // player comes back from the shop.
        m_layer->runAction(tw::Sequence::create(tw::DelayTime::create(kShopDelaySeconds), tw::CallFunc::create([this] {
                                                    LayoutUtil::setVisible(m_noGold, false);
                                                    if (m_shop) {
                                                        m_shop->enter();
                                                    }
                                                })));
    }
}

void GameLayerController::closeBuyTip()
{
    sound()->playBtn();
    popOut(m_buyTipDialog, [this] {
        LayoutUtil::setVisible(m_buyTipPanel, false);
        // Resumes from the end of the closing animation, so no playing time is counted while the
        // dialog is still shrinking.
        game()->resume();
    });
}

// ---- displays and the clock ----

void GameLayerController::updateMoney()
{
    const int money = GameData::getInstance()->getMoney();
    for (tw::ui::TextAtlas* label : {m_gameGold, m_buyTipGold, m_passGold}) {
        LayoutUtil::setNumber(label, money);
    }
}

void GameLayerController::resetTipBadge()
{
    if (m_tipBadge) {
        // Stopping a jump halfway leaves the badge wherever it was, so scale and position are
        // restored explicitly.
        m_tipBadge->stopAllActions();
        m_tipBadge->setScale(1.0f);
        m_tipBadge->setPosition(m_tipBadgePos);
    }
}

void GameLayerController::updateTipNum()
{
    const int tips = GameData::getInstance()->getToolTips();
    if (tips > 0) {
        resetTipBadge();
        LayoutUtil::setNumber(m_tipNum, tips);
    } else {
        // The 0 stands until the next upDateTime call, which replaces it with the buy sign and
        // starts the jumping.
        LayoutUtil::setNumber(m_tipNum, 0);
    }
}

void GameLayerController::showTime() { LayoutUtil::setText(m_gameTime, LayoutUtil::formatSeconds(m_elapsed)); }

void GameLayerController::upDateTime()
{
    // Each call counts as one second of play, since m_elapsed is shown and stored in seconds.
    ++m_elapsed;
    showTime();
    // Checks for a video only while the button is hidden; once shown, it is not hidden again here.
    if (m_videoButton && !m_videoButton->isVisible()) {
        m_videoButton->setVisible(Advertisement::hasAwardRedeo());
    }
    if (GameData::getInstance()->getToolTips() > 0) {
        // Cleared while hints are in stock, so the badge jumps again the next time they run out.
        m_tipBadgeJumping = false;
        resetTipBadge();
        return;
    }
    // The hint font draws "/" as its buy sign.
    LayoutUtil::setText(m_tipNum, "/");
    // Starts the repeating jump once; without the flag each call would add another jump on top of
    // the running one.
    if (!m_tipBadgeJumping) {
        GameUtil::jump(m_tipBadge, kBadgeJumpHeight, true, kBadgeJumpPause);
        m_tipBadgeJumping = true;
    }
}

// ---- success ----

void GameLayerController::gameSuccess()
{
    // The record is stored before openFurtherLevel runs, which reads it back when it checks
    // whether levels 1 to 9 are complete.
    storeRecord(m_gameType, m_difficulty, m_level, m_elapsed, true);
    if (SudokuBoard* board = getBoard()) {
        board->saveData(m_gameType, m_difficulty, m_level);
    }
    openFurtherLevel(m_gameType, m_difficulty, m_level, m_elapsed);
    if (UserData::getShowInters()) {
        Advertisement::showIntersAd();
        gotoOver();
        UserData::setColseOverInterAd(false);
    } else {
        gotoOver();
    }
}

void GameLayerController::gotoOver()
{
    if (!m_over) {
        return;
    }
    m_over->enter();
    game()->over();
    m_over->updateReward(m_gameType, m_difficulty);
    // With the flag off, leaving the screen saves nothing more, and the next enter finds a
    // completed level that is not in play and starts it over.
    UserData::setLevelPlay(m_gameType, m_difficulty, m_level, false);
    if (m_layer) {
        // Copies the values for the delayed callback, because enter may have set the fields to
        // another level by the time it runs.
        const GameType kind = m_gameType;
        const int difficulty = m_difficulty;
        const int level = m_level;
        m_layer->runAction(tw::Sequence::create(tw::DelayTime::create(kOverInfoDelaySeconds),
                                                tw::CallFunc::create([this, kind, difficulty, level] {
                                                    m_over->updateOverInfo(kind, difficulty, level);
                                                })));
    }
}

void GameLayerController::levelUnOpen()
{
    LayoutUtil::setVisible(m_lockPanel, true);
    popIn(m_lockNotice);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_lockNotice, "btn_konw"), [this] {
        sound()->playBtn();
        // The steps wait for the notice to close: the panel is hidden, exit leaves this screen and
        // saves its progress, and then the level list of the current kind opens.
        popOut(m_lockNotice, [this] {
            LayoutUtil::setVisible(m_lockPanel, false);
            exit();
            if (m_levelSelect) {
                m_levelSelect->enter(m_gameType);
            }
        });
    });
}
