#pragma once
// The level selection (layout "SelectLevelLayer.csb"): for one board kind, 60 level buttons on three
// swipeable pages of 20 with their lock and completion marks and times, the difficulty buttons of
// the 9 x 9 kinds, the lock dialog, and the start of the chosen level.

#include <array>
#include <vector>

#include "app/GameType.h"
#include "app/LayerController.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

class BgLayerController;
class FocusRing;
class GameLayerController;

namespace tw {
class Sprite;
}

class LevelLayerController : public LayerController {
public:
    static constexpr const char* kLevelNodeFile = "LevelNode.csb";
    static constexpr int kPages = 3;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 4;
    static constexpr int kLevels = kPages * kRows * kColumns;
    static constexpr float kPadPageWidth = 865.0f;
    static constexpr float kPageThreshold = 180.0f;
    // A touch that moves more often than this over a level button is a swipe of the pages.
    static constexpr int kSwipeMoves = 4;
    static constexpr float kLockDialogSeconds = 0.3f;

    // The position of level n's node on its page (n from 1).
    static tw::Vec2 levelPosition(int level, bool pad);

    // The screen that the level selection hides when it opens and shows on back (the home screen).
    void setHomeController(LayerController* controller) { m_home = controller; }
    void setGameController(GameLayerController* controller) { m_game = controller; }
    void setBgController(BgLayerController* controller) { m_bg = controller; }

    void initial() override;
    using LayerController::enter;
    virtual void enter(GameType kind);
    void updateTheDifficult();
    void updataLevelBtn();
    void selectLevel(tw::Ref* sender, tw::ui::TouchEventType type);
    // Tip 1 is the lock dialog (the only one).
    void showTip(int tip);
    bool isLockShown() const;
    // Starts the selected level (also through the scene's go-to-game event); a stored difficulty the
    // kind does not have starts difficulty 1, with a log line.
    void gotoGame();

    GameType getGameType() const { return m_gameType; }
    int getSelectedLevel() const { return m_selectedLevel; }
    const std::vector<tw::RefPtr<tw::ui::Button>>& getLevelButtons() const { return m_levelButtons; }

private:
    void initLevelBtn();
    // The focus rings, and the page turn of an arrow off the edge of a page.
    void addKeys(tw::Node* top);
    bool onPageKey(tw::KeyCode key);
    void onDifficulty(int difficulty);
    void onBack();
    void onPageTurn();
    void updateLevelButton(tw::ui::Button& button, int difficulty);
    void showTitle(int difficulty);

    LayerController* m_home = nullptr;
    GameLayerController* m_game = nullptr;
    BgLayerController* m_bg = nullptr;
    GameType m_gameType = GAME_9G;
    std::array<tw::ui::Button*, 3> m_difficultyButtons{};
    tw::ui::Layout* m_lockPanel = nullptr;
    tw::Node* m_lockDialog = nullptr;
    tw::Node* m_newGameTip = nullptr;
    tw::Sprite* m_title = nullptr;
    tw::ui::PageView* m_pageView = nullptr;
    std::array<tw::ui::Layout*, kPages> m_pages{};
    tw::Node* m_pageIndicator = nullptr;
    std::array<tw::Vec2, kPages> m_pageDots{};
    std::vector<tw::RefPtr<tw::ui::Button>> m_levelButtons;
    FocusRing* m_levelRing = nullptr;
    int m_moves = 0;
    int m_selectedLevel = 1;
};
