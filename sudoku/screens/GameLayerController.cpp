/*
 * Runs one level from entry to result. Entering loads the stored time, makes or restores the board
 * and plays the banner, whose end starts the game. Pads and buttons then act on the board, which
 * reports back through boardChanged and gameSuccess. The kind, difficulty and level set on entry
 * are the key for everything stored, so they must be set before a board is made or saved. The
 * board pointer may be null, and the steps that use it check for that.
 */
#include "sudoku/screens/GameLayerController.h"

#include <string>

#include "app/Advertisement.h"
#include "app/Analytics.h"
#include "app/GameData.h"
#include "app/LevelInfo.h"
#include "app/UserData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/Settings.h"
#include "sudoku/core/BoardKind.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/SoundManager.h"

namespace {

SoundManager* sound() { return SoundManager::getInstance(); }
GameManager* game() { return GameManager::getInstance(); }

// The 9 x 9 board serves GAME_9G, the pg and xg sets and any unknown kind.
SudokuBoard* makeBoard(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
{
    switch (kind) {
    case GAME_4G: return SudokuMatrix4G::create(owner, kind, difficulty, level, fresh);
    case GAME_6G: return SudokuMatrix6G::create(owner, kind, difficulty, level, fresh);
    default: return SudokuMatrix::create(owner, kind, difficulty, level, fresh);
    }
}

// The pad of each board kind: 4 x 4, 6 x 6, and 9 x 9 for every other.
int padSizeOf(int size) { return size == 4 || size == 6 ? size : 9; }

} // namespace

// Example: the pg set at difficulty 3, level 7 gives 1 * 90 + 2 * 30 + 7 = 157. The 4 x 4 and 6 x
// 6 kinds share the numbers of the plain 9 x 9 kind.
int GameLayerController::levelNumber(GameType kind, int difficulty, int level)
{
    const int set = kind == GAME_PG ? 1 : kind == GAME_XG ? 2 : 0;
    const int band = difficulty == 2 ? 1 : difficulty == 3 ? 2 : 0;
    return set * 90 + band * 30 + level;
}

std::string GameLayerController::titleFrame(GameType kind, int difficulty)
{
    switch (kind) {
    case GAME_4G: return "pic/title_4g.png";
    case GAME_6G: return "pic/title_6g.png";
    case GAME_9G:
    case GAME_PG:
    case GAME_XG: {
        // The difficulty becomes part of the file name, as in "pic/title_xg_2.png", so a value
        // without a picture must stop here.
        if (difficulty < 1 || difficulty > 3) {
            return "";
        }
        const char* set = kind == GAME_9G ? "9g" : kind == GAME_PG ? "pg" : "xg";
        return "pic/title_" + std::string(set) + "_" + std::to_string(difficulty) + ".png";
    }
    default: return "";
    }
}

// ---- set-up ----

void GameLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    // The lookups come first because the binding steps use the buttons they store, and
    // setBtnRecord needs the pads already bound.
    findWidgets();
    bindToolButtons();
    bindPads();
    setBtnRecord(true);
    bindPassButton();
}

void GameLayerController::findWidgets()
{
    m_passPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "Panel_pass");
    if (m_passPanel) {
        m_passPanel->setVisible(false);
        m_passPanel->setLocalZOrder(kDialogZOrder);
    }
    m_buyTip.find(m_layer);
    // The name "gold_num" is used in the buy-hint dialog too, so the label is looked up inside its
    // own dialog.
    m_passGold = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_passPanel, "bg_pass"), "gold_num");
    m_gameGold =
        LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "bg_gold_game"), "game_gold_num");

    m_banner.find(m_layer);
    m_title = LayoutUtil::find<tw::Sprite>(m_layer, "title");
    m_levelNum = LayoutUtil::find<tw::ui::TextAtlas>(m_layer, "level_num");
    m_gameTime = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "time"), "game_time");

    m_videoButton = LayoutUtil::find<tw::ui::Button>(LayoutUtil::find<tw::Node>(m_layer, "mxbg_top"), "btn_mxvideo");
    m_recordButton = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_record");
    m_hintBadge.find(m_layer);
    m_lockNotice.find(m_layer);
}

void GameLayerController::bindToolButtons()
{
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_pause"), [this] { onPause(); });
    LayoutUtil::onClick(m_videoButton, [this] { onVideo(); });
    // Shown at the start only if a rewarded video is ready; upDateTime checks again on later
    // ticks.
    LayoutUtil::setVisible(m_videoButton, Advertisement::hasAwardRedeo());
    LayoutUtil::onClick(m_recordButton, [this] { onRecord(); });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_tip"), [this] { onTip(); });
}

void GameLayerController::bindPads()
{
    // A digit goes to the board in play whichever pad it came from. Stepping and erasing carry the
    // pad's size, and padBoard drops them when that size does not fit the board.
    m_pads.bind(m_layer, {
                             [this](int number) { selectNumber(number); },
                             [this](int padSize, int direction) {
                                 if (SudokuBoard* board = padBoard(padSize)) {
                                     board->backAndForward(direction);
                                 }
                             },
                             [this](int padSize) { eraseNumber(padSize); },
                         });
}

void GameLayerController::bindPassButton()
{
    // The one-key pass stays in the layout, hidden and untouchable.
    auto* pass = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_pass");
    LayoutUtil::onClick(pass, [this] {
        sound()->playBtn();
        game()->pause();
        onPass();
    });
    LayoutUtil::setAvailable(pass, false);
}

SudokuBoard* GameLayerController::padBoard(int padSize) const
{
    // Both sizes are reduced to 4, 6 or 9 before they are compared. A 6 x 6 board asked for with
    // pad size 9 gives 6 against 9, hence nullptr.
    return m_board && padSizeOf(m_board->getSize()) == padSizeOf(padSize) ? m_board : nullptr;
}

// ---- entering and leaving ----

void GameLayerController::enter(int level, GameType kind, int difficulty, bool /*continued*/)
{
    LayerController::enter();
    tw::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    UserData::setTouchBlank(false);
    // Read before the board is made, because it decides below between a restored and a fresh
    // board.
    m_levelInPlay = UserData::getLevelPlay(kind, difficulty, level);
    m_level = level;
    m_gameType = kind;
    m_difficulty = difficulty;
    // Forgets the result of the level played before, which gotoOver would otherwise show for this
    // one.
    m_solve.reset();
    LevelProgress::storeEntered(kind, difficulty, level);
    Analytics::onBegin(kind, difficulty, level);
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(kind, difficulty, level);
    m_elapsed = info->totalSeconds();
    showTime();
    updateTipNum();
    updateGameUI();
    updateMoney();
    // A completed level that is not in play begins again from the puzzle at time 0. A completed
    // level left halfway through a replay is still in play, so it is restored with its time, like
    // an unfinished one.
    if (info->complete && !m_levelInPlay) {
        // The clock waits for the banner, as on every level entered.
        startAfresh();
    } else {
        createMatrix(false);
    }
    m_recordMode = false;
    setBtnRecord(true);
    // The result screen is already on its way in this case, so neither the start sound nor the
    // banner may follow.
    if (finishRestoredSolve()) {
        return;
    }
    sound()->playStart();
    playBanner();
}

bool GameLayerController::finishRestoredSolve()
{
    // A process killed between storing the last entry and storing its solve leaves a full, right
    // board that no entry will judge again: the solve is finished now, as it would have been then.
    SudokuBoard* board = getBoard();
    // The tests go from cheap to telling: a board must exist, be built and be full before its
    // answers are worth checking.
    if (!board || !board->isBuilt() || !board->isFilled() || !board->checkAnswers()) {
        return false;
    }
    tw::log("GameLayerController: the stored board of kind %d, difficulty %d, level %d is solved; finishing the level",
            static_cast<int>(m_gameType), m_difficulty, m_level);
    gameSuccess();
    return true;
}

// The pause screen may not be set, so it is checked first; the buy-hint panel counts as open until
// its closing animation ends.
bool GameLayerController::isHeld() const { return (m_pause && m_pause->isShow()) || m_buyTip.isOpen(); }

void GameLayerController::playBanner()
{
    // A dialog opened during the banner keeps the game paused: its closing resumes the clock.
    m_banner.play([this] {
        game()->start();
        if (isHeld()) {
            game()->pause();
        }
    });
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
    // Read again from storage, since boardChanged sets the stored flag and not the member. A level
    // that was opened but not changed is not in play, and nothing is written for it.
    m_levelInPlay = UserData::getLevelPlay(m_gameType, m_difficulty, m_level);
    if (!m_levelInPlay) {
        return;
    }
    // A solved level played again keeps its completion (its best time stays apart) and takes the
    // time of this play, so coming back to it goes on from there rather than from the solve.
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(m_gameType, m_difficulty, m_level);
    LevelProgress::storeRecord(m_gameType, m_difficulty, m_level, m_elapsed, info->complete);
    board->saveData(m_gameType, m_difficulty, m_level);
}

void GameLayerController::onTouch(tw::Vec2& location)
{
    if (m_board) {
        m_board->onTouch(location);
    }
}

// ---- the board ----

void GameLayerController::createMatrix(bool fresh)
{
    // The old board leaves the layer before its pointer is replaced, so two boards do not lie on
    // top of each other.
    if (m_board) {
        m_board->removeFromParent();
    }
    m_board = makeBoard(this, m_gameType, m_difficulty, m_level, fresh);
    // The member is null from here on. Touches, pads, hints and saving then do nothing to a board,
    // and the screen itself stays usable.
    if (!m_board) {
        tw::log("GameLayerController: the board of kind %d, difficulty %d, level %d cannot be made",
                static_cast<int>(m_gameType), m_difficulty, m_level);
        return;
    }
    if (m_layer) {
        m_layer->addChild(m_board, kBoardZOrder);
    }
    // The pg and xg sets are played on the plain 9 x 9 grid and take its position.
    const GameType grid = m_gameType == GAME_4G || m_gameType == GAME_6G ? m_gameType : GAME_9G;
    m_board->setPosition(m_bg ? m_bg->getBgPos(grid) : tw::Vec2::ZERO);
}

void GameLayerController::reStart()
{
    // The new board and zero time are in place before the game resumes. No banner is played on
    // this way.
    startAfresh();
    game()->resume();
}

void GameLayerController::startAfresh()
{
    // The fresh board and the zero time must both be set before saveProgress below, so that the
    // stored board and time belong together.
    createMatrix(true);
    m_solve.reset();
    m_elapsed = 0;
    showTime();
    m_recordMode = false;
    setBtnRecord(true);
    // A level in play starts again for good: a process killed now must not bring the old board back.
    saveProgress();
}

void GameLayerController::updateGameUI()
{
    LayoutUtil::setNumber(m_levelNum, levelNumber(m_gameType, m_difficulty, m_level));
    // The level number is set even for an unknown kind, while title and pads keep what they
    // showed.
    if (!BoardKind::of(m_gameType).isKnown()) {
        return;
    }
    const std::string title = titleFrame(m_gameType, m_difficulty);
    if (m_title && !title.empty()) {
        m_title->setSpriteFrame(title);
    }
    m_pads.showFor(m_gameType);
}

// ---- buttons ----

void GameLayerController::onPause()
{
    if (UserData::getShowInters()) {
        Advertisement::showIntersAd();
    }
    sound()->playBtn();
    // Without a pause screen the game is not paused, since nothing would be there to resume it.
    if (m_pause) {
        m_pause->enter();
        game()->pause();
    }
}

void GameLayerController::onVideo()
{
    // Every board kind takes the reward (addMoney8), so the button plays whenever it shows a video.
    if (Advertisement::hasAwardRedeo()) {
        // The type is stored before the video starts; type 1 marks the reward that addMoney8 pays.
        UserData::setVideoType(1);
        Advertisement::showAwardRedeo();
    }
}

void GameLayerController::selectNumber(int number)
{
    sound()->playClickNum();
    SudokuBoard* board = getBoard();
    if (!board) {
        return;
    }
    // An empty selected cell takes the number as an entry or as a note, depending on the note mode
    // passed along.
    if (board->isBlankSelected()) {
        tw::log("selected %d", number);
        board->fillInNumber(number, m_recordMode);
        return;
    }
    if (board->isRecordBlank()) {
        board->fillInNumber(number, m_recordMode);
    }
    // This test only decides whether a line is logged; it does not change the board.
    if (board->canDel() != number) {
        tw::log("no select");
    }
}

void GameLayerController::eraseNumber(int padSize)
{
    SudokuBoard* board = padBoard(padSize);
    if (!board) {
        return;
    }
    // A result of 0 from canDel means that there is no number to delete.
    if (board->canDel() != 0) {
        tw::log("删除");
        board->deleteNumber();
    } else {
        tw::log("不能删除");
    }
}

void GameLayerController::onRecord()
{
    sound()->playBtn();
    m_recordMode = !m_recordMode;
    // The mode is flipped first because setBtnRecord takes the button picture from the member and
    // the pad look from its argument. With notes just turned on, the member is true and the
    // argument false, so both show note mode.
    setBtnRecord(!m_recordMode);
    tw::log(m_recordMode ? "recording" : "normal");
}

void GameLayerController::setBtnRecord(bool normal)
{
    LayoutUtil::setButtonFrame(m_recordButton, m_recordMode ? "pic/record.png" : "pic/record_normal.png");
    m_pads.showDigits(normal);
}

void GameLayerController::onTip()
{
    sound()->playBtn();
    GameData* data = GameData::getInstance();
    if (data->getToolTips() <= 0) {
        // The game is paused before the panel opens; the panel's close button resumes it.
        game()->pause();
        m_buyTip.open();
        return;
    }
    SudokuBoard* board = getBoard();
    // A hint is taken from the stock only when tipFill reports success, so pressing the button
    // with no cell to fill costs nothing.
    if (board && board->tipFill()) {
        data->onTipsChange(-1);
    }
}

void GameLayerController::addMoney8()
{
    // The video may end after this screen was left. The board is then ignored and the reward goes
    // to the stock.
    SudokuBoard* board = isShow() ? getBoard() : nullptr;
    if (board && board->isBlankSelected() && board->tipFill()) {
        UserData::setTouchBlank(false);
        return;
    }
    tw::log("video reward: no cell to fill, one hint more");
    GameData::getInstance()->onTipsChange(1);
}

void GameLayerController::onPass()
{
    // Asking for pad size 9 limits this to 9 x 9 boards; on the smaller ones nothing happens.
    if (SudokuBoard* board = padBoard(9)) {
        board->yijianguoguan();
    }
}

// ---- displays and the clock ----

void GameLayerController::updateMoney()
{
    const int money = GameData::getInstance()->getMoney();
    // The open buy-hint panel is updated together with the other labels, so its gold matches after
    // a purchase.
    m_buyTip.showMoney(money);
    for (tw::ui::TextAtlas* label : {m_gameGold, m_passGold}) {
        LayoutUtil::setNumber(label, money);
    }
}

void GameLayerController::updateTipNum() { m_hintBadge.show(GameData::getInstance()->getToolTips()); }

void GameLayerController::showTime() { LayoutUtil::setText(m_gameTime, LayoutUtil::formatSeconds(m_elapsed)); }

void GameLayerController::upDateTime()
{
    // One call counts as one second, so the caller sets the pace of the clock.
    ++m_elapsed;
    showTime();
    // A hidden video button appears as soon as a video is ready; this tick does not hide it again.
    if (m_videoButton && !m_videoButton->isVisible()) {
        m_videoButton->setVisible(Advertisement::hasAwardRedeo());
    }
    m_hintBadge.tick(GameData::getInstance()->getToolTips());
}

// ---- changes and success ----

void GameLayerController::boardChanged()
{
    const tw::Settings::Batch batch;
    // The flag must be stored before saveProgress, which reads it back and writes nothing while it
    // is false. The batch above lives until the function returns and so spans all these writes.
    UserData::setLevelPlay(m_gameType, m_difficulty, m_level, true);
    saveProgress();
}

void GameLayerController::gameSuccess()
{
    // The result is stored and kept in m_solve before anything is shown, since gotoOver takes the
    // reward from it.
    m_solve = LevelProgress::storeSolve(m_gameType, m_difficulty, m_level, m_elapsed);
    if (SudokuBoard* board = getBoard()) {
        // The full board is saved directly, without the in-play test of saveProgress. This is the
        // board that finishRestoredSolve recognises when the level is entered again.
        board->saveData(m_gameType, m_difficulty, m_level);
    }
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
    // Uses the solve kept in memory, or the stored one when m_solve is empty, as it is after enter
    // or startAfresh.
    const LevelProgress::Solve solve = m_solve.value_or(LevelProgress::storedSolve(m_gameType, m_difficulty, m_level));
    m_over->enter();
    game()->over();
    m_over->showReward(solve.reward);
    if (m_layer) {
        // The level is copied because the callback runs 0.6 seconds later, when the members may
        // already belong to another level.
        const GameType kind = m_gameType;
        const int difficulty = m_difficulty;
        const int level = m_level;
        m_layer->runAction(tw::Sequence::create(tw::DelayTime::create(kOverInfoDelaySeconds),
                                                tw::CallFunc::create([this, kind, difficulty, level, solve] {
                                                    m_over->showOverInfo(kind, difficulty, level, solve);
                                                })));
    }
}

void GameLayerController::levelUnOpen()
{
    // The work waits in the notice's callback. Without a chooseLevel way the screen at least
    // leaves by its own exit, which also saves a level in play.
    m_lockNotice.show([this] {
        // The scene's way leaves this screen too.
        if (m_ways.chooseLevel) {
            m_ways.chooseLevel(m_gameType);
        } else {
            exit();
        }
    });
}
