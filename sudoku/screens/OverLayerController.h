#pragma once
// The result screen (layout "OverLayer.csb"): shown above the play screen when a level is solved;
// the time, the best time with its new-record mark and the gold reward; back to the hub,
// re-select, again and next. Its panel "bg_over" slides in from the left and out to the left.

#include <functional>
#include <optional>

#include "app/GameType.h"
#include "app/LayerController.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/LevelProgress.h"

class BgLayerController;
class GameLayerController;
class HomeLayerController;
class LevelLayerController;

class OverLayerController : public LayerController {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRecordMarkScale = 3.0f;
    static constexpr float kRecordMarkSeconds = 1.0f;

    // The gold for solving a level of the kind at the difficulty (0 for what is not a level).
    static int rewardFor(GameType kind, int difficulty);
    // Where "next" goes after a level. 9 x 9 sets: the next level, then the next difficulty, then
    // the next set (standard, pg, xg, and back). 4 x 4 and 6 x 6: the next level at difficulty 1;
    // none after their last level (the level selection of the kind opens instead).
    static std::optional<LevelAddress> nextLevel(GameType kind, int difficulty, int level);

    void setGameController(GameLayerController* controller) { m_game = controller; }
    void setHomeController(HomeLayerController* controller) { m_home = controller; }
    void setLevelController(LevelLayerController* controller) { m_levelSelect = controller; }
    // The background shows the grid of the level that "next" starts.
    void setBgController(BgLayerController* controller) { m_bg = controller; }

    void initial() override;
    void enter() override;
    // What the solve stored (LevelProgress::storeSolve); the screen only shows it.
    void showReward(int reward);
    void showOverInfo(GameType kind, int difficulty, int level, const LevelProgress::Solve& solve);

private:
    // Moves the panel out to the left, then runs `done`.
    void slideOut(std::function<void()> done);
    void onReselect();
    void onAgain();
    void onNext();
    void goNext();

    GameLayerController* m_game = nullptr;
    HomeLayerController* m_home = nullptr;
    LevelLayerController* m_levelSelect = nullptr;
    BgLayerController* m_bg = nullptr;
    tw::Node* m_panel = nullptr;
    tw::ui::TextAtlas* m_gameTime = nullptr;
    tw::ui::TextAtlas* m_bestTime = nullptr;
    tw::Node* m_newRecord = nullptr;
    tw::ui::TextAtlas* m_gold = nullptr;
    GameType m_gameType = GAME_9G;
    int m_difficulty = 1;
    int m_level = 1;
};
