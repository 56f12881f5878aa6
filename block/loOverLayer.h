#pragma once
// The Block result layer: the "Game over" panel with the score and the best score, and the again
// and home buttons. The scene shows it once per game (gotoOver); again restarts the board in place.

#include "block/loOverlay.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class loOverLayer : public loOverlay {
public:
    static constexpr int kTagAgain = 3001;
    static constexpr int kTagHome = 3002;

    static loOverLayer* create(loTetrisLayer* board);
    std::string getKind() const override { return "OverLayer"; }

    // Asks for an interstitial, shows the stored score and the best score, then shows the layer.
    void enter();
    // Touch-down acts (scale 0.8 and the button sound first): again restarts the board and hides
    // the layer, home goes back to the hub.
    void dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type);

protected:
    explicit loOverLayer(loTetrisLayer* board);

private:
    tw::Label* m_scoreLabel = nullptr;
    tw::Label* m_bestLabel = nullptr;
};
