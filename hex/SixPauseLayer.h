#pragma once
// The Hex pause layer: a "Paused" panel with Resume and Home over the dimmed board. The board keeps running under it;
// only touches are held back.

#include "hex/SixOverlay.h"

class SixPauseLayer : public SixOverlay {
public:
    static constexpr int kTagResume = 2001;
    static constexpr int kTagHome = 2002;
    static constexpr int kTagIdeas = 2003;

    static SixPauseLayer* create(SixTetrisLayer* board);
    std::string getKind() const override { return "SixPauseLayer"; }

protected:
    void onButton(int tag) override;

private:
    explicit SixPauseLayer(SixTetrisLayer* board);
};
