#include "sudoku/screens/GameLayerController.h"

#include <string>

#include "app/Advertisement.h"
#include "app/Analytics.h"
#include "app/GameData.h"
#include "app/GameUtil.h"
#include "app/LevelInfo.h"
#include "app/UserData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/Settings.h"
#include "sudoku/core/BoardKind.h"
#include "sudoku/core/LastGame.h"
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

} // namespace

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
    findWidgets();
    bindToolButtons();
    m_pads.bind(m_layer, {
                             [this](int number) { selectNumber(number); },
                             [this](int padSize, int direction) {
                                 if (SudokuBoard* board = padBoard(padSize)) {
                                     board->backAndForward(direction);
                                 }
                             },
                             [this](int padSize) { eraseNumber(padSize); },
                         });
    setBtnRecord(true);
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
    if (m_passPanel) {
        m_passPanel->setVisible(false);
        m_passPanel->setLocalZOrder(kDialogZOrder);
    }
    m_buyTip.find(m_layer);
    m_passGold = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_passPanel, "bg_pass"), "gold_num");
    m_gameGold =
        LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "bg_gold_game"), "game_gold_num");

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
        m_tipBadgePos = m_tipBadge->getPosition();
    }
    m_lockPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "tip_lock_panel");
    m_lockNotice = LayoutUtil::find<tw::Node>(m_lockPanel, "tip_lock");
    if (m_lockPanel) {
        m_lockPanel->setVisible(false);
        m_lockPanel->setLocalZOrder(kLockNoticeZOrder);
    }
    LayoutUtil::addFocusRing(m_lockPanel, m_lockNotice, {"btn_konw"});
}

void GameLayerController::bindToolButtons()
{
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_pause"), [this] { onPause(); });
    LayoutUtil::onClick(m_videoButton, [this] { onVideo(); });
    LayoutUtil::setVisible(m_videoButton, Advertisement::hasAwardRedeo());
    LayoutUtil::onClick(m_recordButton, [this] { onRecord(); });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_layer, "btn_tip"), [this] { onTip(); });
}

SudokuBoard* GameLayerController::padBoard(int padSize) const
{
    switch (padSize) {
    case 4: return m_board4;
    case 6: return m_board6;
    default: return m_board9;
    }
}

// ---- entering and leaving ----

void GameLayerController::enter(int level, GameType kind, int difficulty, bool /*continued*/)
{
    LayerController::enter();
    tw::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    UserData::setTouchBlank(false);
    m_levelInPlay = UserData::getLevelPlay(kind, difficulty, level);
    m_level = level;
    m_gameType = kind;
    m_difficulty = difficulty;
    m_solve.reset();
    storeCurrentLevel();
    saveLastGame();
    Analytics::onBegin(kind, difficulty, level);
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(kind, difficulty, level);
    m_elapsed = info->totalSeconds();
    showTime();
    updateTipNum();
    updateGameUI();
    updateMoney();
    if (info->complete && !m_levelInPlay) {
        // The clock waits for the banner, as on every level entered.
        startAfresh();
    } else {
        createMatrix(false);
    }
    m_recordMode = false;
    setBtnRecord(true);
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
    if (!board || !board->isBuilt() || !board->isFilled() || !board->checkAnswers()) {
        return false;
    }
    tw::log("GameLayerController: the stored board of kind %d, difficulty %d, level %d is solved; finishing the level",
            static_cast<int>(m_gameType), m_difficulty, m_level);
    gameSuccess();
    return true;
}

bool GameLayerController::isLockNoticeShown() const { return m_lockPanel && m_lockPanel->isVisible(); }

bool GameLayerController::isHeld() const { return (m_pause && m_pause->isShow()) || m_buyTip.isOpen(); }

void GameLayerController::playBanner()
{
    // A dialog opened during the banner keeps the game paused: its closing resumes the clock.
    const auto begin = [this] {
        game()->start();
        if (isHeld()) {
            game()->pause();
        }
    };
    if (!m_go) {
        begin();
        return;
    }
    m_go->stopAllActions();
    m_go->setVisible(true);
    m_go->setScale(1.0f);
    m_go->runAction(tw::Sequence::create(tw::EaseBackOut::create(tw::ScaleTo::create(kBannerSeconds, kBannerScale)),
                                         tw::CallFunc::create([this, begin] {
                                             m_go->setVisible(false);
                                             begin();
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

void GameLayerController::storeCurrentLevel()
{
    // The scene opens on the current level: the one entered last, however it was chosen, so a
    // player who goes to another game (or whose process dies) comes back to the level they left.
    const tw::Settings::Batch batch;
    UserData::setCurType(m_gameType);
    UserData::setCurDiff(m_difficulty);
    UserData::setCurLevelId(m_level);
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
    const GameType grid = m_gameType == GAME_4G || m_gameType == GAME_6G ? m_gameType : GAME_9G;
    board->setPosition(m_bg ? m_bg->getBgPos(grid) : tw::Vec2::ZERO);
}

void GameLayerController::reStart()
{
    startAfresh();
    game()->resume();
}

void GameLayerController::startAfresh()
{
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
    if (m_pause) {
        m_pause->enter();
        game()->pause();
    }
}

void GameLayerController::onVideo()
{
    // Every board kind takes the reward (addMoney8), so the button plays whenever it shows a video.
    if (Advertisement::hasAwardRedeo()) {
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
    if (board->isBlankSelected()) {
        tw::log("selected %d", number);
        board->fillInNumber(number, m_recordMode);
        return;
    }
    if (board->isRecordBlank()) {
        board->fillInNumber(number, m_recordMode);
    }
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
        game()->pause();
        m_buyTip.open();
        return;
    }
    SudokuBoard* board = getBoard();
    if (board && board->tipFill()) {
        data->onTipsChange(-1);
    }
}

void GameLayerController::addMoney8()
{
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
    if (m_board9) {
        m_board9->yijianguoguan();
    }
}

// ---- displays and the clock ----

void GameLayerController::updateMoney()
{
    const int money = GameData::getInstance()->getMoney();
    m_buyTip.showMoney(money);
    for (tw::ui::TextAtlas* label : {m_gameGold, m_passGold}) {
        LayoutUtil::setNumber(label, money);
    }
}

void GameLayerController::setBadgeJumping(bool jumping)
{
    if (jumping && m_tipBadgeJumping) {
        return;
    }
    m_tipBadgeJumping = jumping && m_tipBadge;
    if (m_tipBadge) {
        m_tipBadge->stopAllActions();
        m_tipBadge->setScale(1.0f);
        m_tipBadge->setPosition(m_tipBadgePos);
        if (jumping) {
            GameUtil::jump(m_tipBadge, kBadgeJumpHeight, true, kBadgeJumpPause);
        }
    }
}

void GameLayerController::updateTipNum()
{
    const int tips = GameData::getInstance()->getToolTips();
    if (tips > 0) {
        // A hint in stock stops the jump; the next tick with none starts it again.
        setBadgeJumping(false);
        LayoutUtil::setNumber(m_tipNum, tips);
    } else {
        LayoutUtil::setNumber(m_tipNum, 0);
    }
}

void GameLayerController::showTime() { LayoutUtil::setText(m_gameTime, LayoutUtil::formatSeconds(m_elapsed)); }

void GameLayerController::upDateTime()
{
    ++m_elapsed;
    showTime();
    if (m_videoButton && !m_videoButton->isVisible()) {
        m_videoButton->setVisible(Advertisement::hasAwardRedeo());
    }
    if (GameData::getInstance()->getToolTips() > 0) {
        setBadgeJumping(false);
        return;
    }
    // The hint font draws "/" as its buy sign.
    LayoutUtil::setText(m_tipNum, "/");
    setBadgeJumping(true);
}

// ---- changes and success ----

void GameLayerController::boardChanged()
{
    const tw::Settings::Batch batch;
    UserData::setLevelPlay(m_gameType, m_difficulty, m_level, true);
    saveProgress();
}

void GameLayerController::gameSuccess()
{
    m_solve = LevelProgress::storeSolve(m_gameType, m_difficulty, m_level, m_elapsed);
    if (SudokuBoard* board = getBoard()) {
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
    const LevelProgress::Solve solve = m_solve.value_or(LevelProgress::storedSolve(m_gameType, m_difficulty, m_level));
    m_over->enter();
    game()->over();
    m_over->showReward(solve.reward);
    if (m_layer) {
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
    LayoutUtil::setVisible(m_lockPanel, true);
    DialogPop::in(m_lockNotice);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_lockNotice, "btn_konw"), [this] {
        sound()->playBtn();
        DialogPop::out(m_lockNotice, [this] {
            LayoutUtil::setVisible(m_lockPanel, false);
            // The scene's way leaves this screen too.
            if (m_ways.chooseLevel) {
                m_ways.chooseLevel(m_gameType);
            } else {
                exit();
            }
        });
    });
}
