#pragma once
// The Block pause layer: a "Paused" panel with resume and home buttons over the dimmed board. The board is not paused:
// its animations go on, only its touches are blocked.

#include "block/loOverlay.h"
#include "engine/ui/Button.h"

class loPauseLayer : public loOverlay {
public:
    static constexpr int kTagResume = 2001;
    static constexpr int kTagHome = 2002;
    static constexpr int kTagFeedback = 2003;

    static loPauseLayer* create(loTetrisLayer* board);
    std::string getKind() const override { return "PauseLayer"; }

    void enter();
    // Touch-down acts (scale 0.8 and the button sound first): resume hides the layer, home goes
    // back to the hub.
    void dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type);

protected:
    explicit loPauseLayer(loTetrisLayer* board);
};
