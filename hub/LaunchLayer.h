#pragma once
// The empty layer of the first scene. One frame after start it records the launch, preloads the
// Sudoku sounds, seeds the random generator and slides the hub in from the bottom. It is filled
// with the hub's paper colour so the slide does not uncover a black screen.

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

class LaunchLayer : public tw::LayerColor {
public:
    static constexpr int kLaunchCountCap = 3;
    static constexpr float kHubSlideSeconds = 0.5f;

    // A new scene holding one LaunchLayer.
    static tw::Scene* createScene();
    static LaunchLayer* create();

    // The one-shot start-up step; the elapsed time is ignored.
    void initGame(float elapsed);

protected:
    LaunchLayer();
};
