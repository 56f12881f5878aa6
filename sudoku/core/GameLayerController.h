#pragma once
// The play screen (layout "GameLayer.csb"): starts a level with its board, title, level number,
// clock, hints and gold; turns the number pads and tool buttons into board operations; sells hints
// for gold and grants one for a watched rewarded video; stores the time and the board when the
// screen is left; on success stores the result, opens a further level and hands over to the result
// screen. The Sudoku scene owns it, sets its sibling controllers and forwards touches, events and
// the one-second clock to it.

#include <string>

#include "app/LayerController.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/core/BoardOwner.h"
#include "sudoku/core/GameType.h"

class BgLayerController;
class LevelLayerController;
class OverLayerController;
class PauseLayerController;
class ShopLayerController;
class SudokuBoard;
class SudokuMatrix;
class SudokuMatrix4G;
class SudokuMatrix6G;

namespace tw {
class Sprite;
}

class GameLayerController : public LayerController, public BoardOwner {
public:
    static constexpr int kBoardZOrder = 10;
    static constexpr int kDialogZOrder = 20;
    static constexpr int kBannerZOrder = 30;
    static constexpr int kLockNoticeZOrder = 50;
    static constexpr float kBannerSeconds = 1.0f;
    static constexpr float kBannerScale = 2.0f;
    static constexpr float kDialogSeconds = 0.3f;
    static constexpr float kShopDelaySeconds = 1.0f;
    static constexpr float kOverInfoDelaySeconds = 0.6f;
    static constexpr float kBadgeJumpHeight = 30.0f;
    static constexpr float kBadgeJumpPause = 1.0f;

    // The number the play screen shows for a level: t * 90 + d * 30 + l, with t 1 for the pg set,
    // 2 for the xg set, 0 otherwise, and d 1 for difficulty 2, 2 for difficulty 3, 0 otherwise.
    static int levelNumber(GameType kind, int difficulty, int level);
    // The title frame of a board kind ("pic/title_4g.png", "pic/title_9g_2.png", ...); "" for a
    // 9 x 9 kind with a difficulty outside 1 ... 3 and for an unknown kind.
    static std::string titleFrame(GameType kind, int difficulty);
    // What solving (kind, difficulty, level) opens: level 10 once levels 1 ... 9 are complete; the
    // next level from level 10 on; at the last level, the last level's record again as solved.
    // Only a locked level is opened (with 0 seconds, not complete): an open one keeps its record.
    static void openFurtherLevel(GameType kind, int difficulty, int level, int elapsed);

    void setBgController(BgLayerController* controller) { m_bg = controller; }
    void setPauseController(PauseLayerController* controller) { m_pause = controller; }
    void setOverController(OverLayerController* controller) { m_over = controller; }
    void setLevelController(LevelLayerController* controller) { m_levelSelect = controller; }
    void setShopController(ShopLayerController* controller) { m_shop = controller; }

    void initial() override;
    using LayerController::enter;
    // Starts a level; `continued` is not used.
    virtual void enter(int level, GameType kind, int difficulty, bool continued);
    // Leaves the screen, storing the time and the board of a level in play.
    void exit() override;
    void onTouch(tw::Vec2& location) override;

    // Starts the current level afresh (the pause and result screens).
    void reStart();
    void gameSuccess() override;
    void gotoOver();
    void updateMoney();
    void updateTipNum();
    // One tick of the play clock.
    void upDateTime();
    // The reward of a rewarded video of type 1: a free hint on a 9 x 9 board.
    void addMoney8();
    void onPass();
    void levelUnOpen();
    // Stores the time and the board when the level is in play and not solved (leaving the screen,
    // going to the background, leaving the game).
    void saveProgress();

    SudokuBoard* getBoard() const;
    GameType getGameType() const { return m_gameType; }
    int getDifficulty() const { return m_difficulty; }
    int getLevel() const { return m_level; }
    int getElapsed() const { return m_elapsed; }
    bool isRecordMode() const { return m_recordMode; }

private:
    void findWidgets();
    void bindToolButtons();
    void bindPad(tw::Node* pad, int padSize);
    SudokuBoard* padBoard(int padSize) const;
    void numSelectBtn();
    void selectNumber(tw::Ref* sender, tw::ui::TouchEventType type);
    void setBtnRecord(bool normal);
    void onRecord();
    void onTip();
    void onPause();
    void onVideo();
    void createMatrix(bool fresh);
    void updateGameUI();
    void showTime();
    void onBuyTip();
    void buyTips(int count, int price);
    void closeBuyTip();
    void saveLastGame();
    void playBanner();
    void resetTipBadge();
    tw::Vec2 boardPosition() const;

    BgLayerController* m_bg = nullptr;
    PauseLayerController* m_pause = nullptr;
    OverLayerController* m_over = nullptr;
    LevelLayerController* m_levelSelect = nullptr;
    ShopLayerController* m_shop = nullptr;
    SudokuMatrix* m_board9 = nullptr;
    SudokuMatrix4G* m_board4 = nullptr;
    SudokuMatrix6G* m_board6 = nullptr;

    tw::ui::Layout* m_passPanel = nullptr;
    tw::ui::TextAtlas* m_passGold = nullptr;
    tw::ui::Layout* m_buyTipPanel = nullptr;
    tw::Node* m_buyTipDialog = nullptr;
    tw::ui::TextAtlas* m_buyTipGold = nullptr;
    tw::Node* m_noGold = nullptr;
    tw::ui::TextAtlas* m_gameGold = nullptr;
    tw::Node* m_pad9 = nullptr;
    tw::Node* m_pad6 = nullptr;
    tw::Node* m_pad4 = nullptr;
    tw::Node* m_go = nullptr;
    tw::Sprite* m_title = nullptr;
    tw::ui::TextAtlas* m_levelNum = nullptr;
    tw::ui::TextAtlas* m_gameTime = nullptr;
    tw::ui::Button* m_videoButton = nullptr;
    tw::ui::Button* m_recordButton = nullptr;
    tw::Node* m_tipBadge = nullptr;
    tw::ui::TextAtlas* m_tipNum = nullptr;
    tw::ui::Layout* m_lockPanel = nullptr;
    tw::Node* m_lockNotice = nullptr;

    tw::Vec2 m_tipBadgePos;
    int m_level = 0;
    GameType m_gameType = GAME_9G;
    int m_difficulty = 0;
    int m_elapsed = 0;
    bool m_recordMode = false;
    bool m_levelInPlay = false;
    bool m_tipBadgeJumping = false;
};
