#pragma once
// The Hex result layer: the final score and the best score on a panel, with Home and Again.
// Again clears the stored game and starts a new scene.

#include "engine/scene/Label.h"
#include "hex/SixOverlay.h"

class SixOverLayer : public SixOverlay {
public:
    static constexpr int kTagAgain = 3001;
    static constexpr int kTagHome = 3002;

    static SixOverLayer* create(SixTetrisLayer* board);
    std::string getKind() const override { return "SixOverLayer"; }

    // Clears the stored game, asks for an interstitial, shows the stored score and best score.
    void enter() override;
    tw::Label* getScoreLabel() const { return score_; }
    tw::Label* getBestLabel() const { return best_; }

protected:
    void onButton(int tag) override;

private:
    explicit SixOverLayer(SixTetrisLayer* board);

    tw::Label* score_ = nullptr;
    tw::Label* best_ = nullptr;
};
