#pragma once
// The Block game's scene layer: background, top bar with the score, the best score and the pause
// button, the board layer, and the pause and result layers (built once, moved on and off).

#include "block/loBoardOwner.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

class loOverLayer;
class loPauseLayer;
class loTetrisLayer;

class loGameScene : public tw::Layer, public loBoardOwner {
public:
    static constexpr int kBoardZ = 2;
    static constexpr int kTopBarZ = 3;
    static constexpr int kPauseZ = 4;
    static constexpr int kOverZ = 5;
    // The keyboard cursor on the board, above its held piece.
    static constexpr int kKeysZ = 11;

    // A new scene holding one new loGameScene.
    static tw::Scene* createScene();
    static loGameScene* create();

    std::string getKind() const override { return "BlockScene"; }

    // Shows the board's score (the stored last score of a resumed game, else 0) and the best score.
    void onEnter() override;

    // The board model has credited delta points (with the drop that earned them, bonus included,
    // and stored them): the labels show its score and best score. 0 only refreshes them.
    void onScoreChange(int delta) override;
    // Shows the result layer, stops the music and plays the game-over sound; once per game.
    void gotoOver() override;

    loTetrisLayer* getBoard() const { return m_board; }
    loPauseLayer* getPauseLayer() const { return m_pause; }
    loOverLayer* getOverLayer() const { return m_over; }

protected:
    loGameScene();

private:
    void addBackground();
    tw::Node* addTopBar();
    void showScores();
    void onPauseButton(tw::Ref* sender, tw::ui::TouchEventType type);

    // Children of this layer (or of its top bar), kept alive by it.
    loTetrisLayer* m_board = nullptr;
    loPauseLayer* m_pause = nullptr;
    loOverLayer* m_over = nullptr;
    tw::Label* m_bestLabel = nullptr;
    tw::Label* m_scoreLabel = nullptr;
};
