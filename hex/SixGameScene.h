#pragma once
// The Hex game's scene: background, top bar with the score, the best score and the pause button,
// the board layer, and the pause and result layers that are moved on and off the screen. A new
// game is always a new scene.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "hex/SixBoardOwner.h"

class SixTetrisLayer;
class SixOverLayer;
class SixPauseLayer;

class SixGameScene : public tw::Layer, public SixBoardOwner {
public:
    static constexpr int kBackgroundZ = -1;
    static constexpr int kBoardZ = 2;
    static constexpr int kTopBarZ = 3;
    static constexpr int kPauseZ = 4;
    static constexpr int kOverZ = 5;
    // The keyboard cursor, on the board above its pieces.
    static constexpr int kCursorZ = 20;

    // A new scene holding one new game layer.
    static tw::Scene* createScene();
    static SixGameScene* create();
    std::string getKind() const override { return "SixGameScene"; }

    // Shows the stored last score (or the score when it is larger) and the best score.
    void onEnter() override;
    // Shows the stored score and best score; the board has just stored `delta` more points.
    void onScoreChange(int delta) override;
    // Shows the result layer once, stops the music and plays the game-over sound.
    void gotoOver() override;

    SixTetrisLayer* getBoard() const { return board_; }
    SixPauseLayer* getPauseLayer() const { return pause_; }
    SixOverLayer* getOverLayer() const { return over_; }
    tw::Label* getScoreLabel() const { return score_; }
    tw::Label* getBestLabel() const { return best_; }

protected:
    SixGameScene();

private:
    void addBackground();
    tw::Node* addTopBar();
    void addPauseButton(tw::Node* bar);
    // What the pause button does: the pause layer, an interstitial, the button sound.
    void pauseGame();
    void showScores(int score);

    SixTetrisLayer* board_ = nullptr;
    SixPauseLayer* pause_ = nullptr;
    SixOverLayer* over_ = nullptr;
    tw::Label* best_ = nullptr;
    tw::Label* score_ = nullptr;
};
