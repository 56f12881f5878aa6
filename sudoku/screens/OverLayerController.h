#pragma once
// The result screen (layout "OverLayer.csb"): shown above the play screen when a level is solved;
// the time, the best time with its new-record mark and the gold reward; back to the hub,
// re-select, again and next. Its panel "bg_over" slides in from the left and out to the left.

#include <functional>
#include <optional>
#include <utility>

#include "app/GameType.h"
#include "app/LayerController.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/LevelProgress.h"
#include "sudoku/screens/ScreenWays.h"

class OverLayerController : public LayerController {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRecordMarkScale = 3.0f;
    static constexpr float kRecordMarkSeconds = 1.0f;

    // Where "next" goes after a level. 9 x 9 sets: the next level, then the next difficulty, then
    // the next set (standard, pg, xg, and back). 4 x 4 and 6 x 6: the next level at difficulty 1;
    // none after their last level (the level selection of the kind opens instead).
    static std::optional<LevelAddress> nextLevel(GameType kind, int difficulty, int level);

    // Every way the buttons take; "next" stores the current-level keys, then plays.
    void setWays(ScreenWays ways) { m_ways = std::move(ways); }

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

    ScreenWays m_ways;
    tw::Node* m_panel = nullptr;
    tw::ui::TextAtlas* m_gameTime = nullptr;
    tw::ui::TextAtlas* m_bestTime = nullptr;
    tw::Node* m_newRecord = nullptr;
    tw::ui::TextAtlas* m_gold = nullptr;
    GameType m_gameType = GAME_9G;
    int m_difficulty = 1;
    int m_level = 1;
};
