#pragma once
// The play screen (layout "GameLayer.csb"): starts a level with its board, title, level number,
// clock, hints and gold; turns the number pads and tool buttons into board operations; grants a
// hint for a watched rewarded video; stores the time and the board when the screen is left; on
// success stores the result and hands over to the result screen. The Sudoku scene owns it, sets its
// sibling controllers and forwards touches, events and the one-second clock to it. The pads, the
// buy-hint panel, the start banner, the hint badge, the lock notice and what a level stores are
// pieces of their own (NumberPads, BuyTipPanel, StartBanner, HintBadge, LockNotice, LevelProgress).

#include <optional>
#include <string>
#include <utility>

#include "app/GameType.h"
#include "app/LayerController.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/core/BoardOwner.h"
#include "sudoku/screens/BuyTipPanel.h"
#include "sudoku/screens/DialogPop.h"
#include "sudoku/screens/HintBadge.h"
#include "sudoku/screens/LevelProgress.h"
#include "sudoku/screens/LockNotice.h"
#include "sudoku/screens/NumberPads.h"
#include "sudoku/screens/ScreenWays.h"
#include "sudoku/screens/StartBanner.h"

class BgLayerController;
class OverLayerController;
class PauseLayerController;
class ShopLayerController;
class SudokuBoard;

namespace tw {
class Sprite;
}

class GameLayerController : public LayerController, public BoardOwner {
public:
    static constexpr int kBoardZOrder = 10;
    static constexpr int kDialogZOrder = BuyTipPanel::kZOrder;
    static constexpr int kBannerZOrder = StartBanner::kZOrder;
    static constexpr int kLockNoticeZOrder = LockNotice::kZOrder;
    static constexpr float kBannerSeconds = StartBanner::kSeconds;
    static constexpr float kBannerScale = StartBanner::kScale;
    static constexpr float kDialogSeconds = DialogPop::kSeconds;
    static constexpr float kShopDelaySeconds = BuyTipPanel::kShopDelaySeconds;
    static constexpr float kOverInfoDelaySeconds = 0.6f;
    static constexpr float kBadgeJumpHeight = HintBadge::kJumpHeight;
    static constexpr float kBadgeJumpPause = HintBadge::kJumpPause;

    // The number the play screen shows for a level: t * 90 + d * 30 + l, with t 1 for the pg set,
    // 2 for the xg set, 0 otherwise, and d 1 for difficulty 2, 2 for difficulty 3, 0 otherwise.
    static int levelNumber(GameType kind, int difficulty, int level);
    // The title frame of a board kind ("pic/title_4g.png", "pic/title_9g_2.png", ...); "" for a
    // 9 x 9 kind with a difficulty outside 1 ... 3 and for an unknown kind.
    static std::string titleFrame(GameType kind, int difficulty);

    void setBgController(BgLayerController* controller) { m_bg = controller; }
    void setPauseController(PauseLayerController* controller) { m_pause = controller; }
    void setOverController(OverLayerController* controller) { m_over = controller; }
    // The lock notice leaves for the level selection (chooseLevel).
    void setWays(ScreenWays ways) { m_ways = std::move(ways); }
    void setShopController(ShopLayerController* controller) { m_buyTip.setShopController(controller); }

    void initial() override;
    using LayerController::enter;
    // Starts a level; `continued` is not used.
    virtual void enter(int level, GameType kind, int difficulty, bool continued);
    // Leaves the screen, storing the time and the board of a level in play.
    void exit() override;
    void onTouch(tw::Vec2& location) override;

    // Starts the current level afresh (the pause and result screens).
    void reStart();
    // Keeps the level in play with its time and board at every change, so a process killed in the
    // middle of a level loses nothing the player did.
    void boardChanged() override;
    // Stores everything the solve stores at once, then shows the result screen.
    void gameSuccess() override;
    // Shows the result screen with what the last solve stored (nothing stored here).
    void gotoOver();
    void updateMoney();
    void updateTipNum();
    // One tick of the play clock.
    void upDateTime();
    // The reward of a rewarded video of type 1: the selected empty cell of the board in play is
    // filled; when no cell can be filled, one hint more in the stock. A watched video always pays.
    void addMoney8();
    void onPass();
    void levelUnOpen();
    // Stores the time and the board when the level is in play (a change, leaving the screen, going
    // to the background, leaving the game).
    void saveProgress();

    SudokuBoard* getBoard() const { return m_board; }
    GameType getGameType() const { return m_gameType; }
    int getDifficulty() const { return m_difficulty; }
    int getLevel() const { return m_level; }
    int getElapsed() const { return m_elapsed; }
    bool isRecordMode() const { return m_recordMode; }
    // A dialog holds the game: the pause screen or the buy-hint panel is open.
    bool isHeld() const;
    bool isBuyTipOpen() const { return m_buyTip.isOpen(); }
    bool isLockNoticeShown() const { return m_lockNotice.isShown(); }
    // The number pad of the level's board size.
    tw::Node* getShownPad() const { return m_pads.shownPad(); }

private:
    void findWidgets();
    void bindToolButtons();
    void bindPads();
    void bindPassButton();
    // The board when the pad of `padSize` is its pad (any size but 4 and 6 is the 9 x 9 pad).
    SudokuBoard* padBoard(int padSize) const;
    void selectNumber(int number);
    void eraseNumber(int padSize);
    void setBtnRecord(bool normal);
    void onRecord();
    void onTip();
    void onPause();
    void onVideo();
    void createMatrix(bool fresh);
    // A restored board that is full and right is solved as the last entry would have solved it
    // (stored once, the result screen); false, and nothing done, for any other board.
    bool finishRestoredSolve();
    // A fresh board of the givens at time 0, note mode off; the game state is left as it is.
    void startAfresh();
    void updateGameUI();
    void showTime();
    void playBanner();

    BgLayerController* m_bg = nullptr;
    PauseLayerController* m_pause = nullptr;
    OverLayerController* m_over = nullptr;
    ScreenWays m_ways;
    SudokuBoard* m_board = nullptr; // the board in play; null when it could not be made
    NumberPads m_pads;
    BuyTipPanel m_buyTip;
    StartBanner m_banner;
    HintBadge m_hintBadge;
    LockNotice m_lockNotice;

    tw::ui::Layout* m_passPanel = nullptr;
    tw::ui::TextAtlas* m_passGold = nullptr;
    tw::ui::TextAtlas* m_gameGold = nullptr;
    tw::Sprite* m_title = nullptr;
    tw::ui::TextAtlas* m_levelNum = nullptr;
    tw::ui::TextAtlas* m_gameTime = nullptr;
    tw::ui::Button* m_videoButton = nullptr;
    tw::ui::Button* m_recordButton = nullptr;

    int m_level = 0;
    GameType m_gameType = GAME_9G;
    int m_difficulty = 0;
    int m_elapsed = 0;
    bool m_recordMode = false;
    bool m_levelInPlay = false;
    std::optional<LevelProgress::Solve> m_solve; // what the last solve of this level stored
};
