#pragma once

#include "engine/scene/TransitionScene.h"

namespace tw {

/// The new scene slides in from below the screen over the duration, over the old scene.
class TransitionSlideInFromBottom : public TransitionScene {
public:
    static TransitionSlideInFromBottom* create(float duration, Scene* scene);
    std::string getKind() const override { return "TransitionSlideInFromBottom"; }

protected:
    TransitionSlideInFromBottom(float duration, Scene* scene) : TransitionScene(duration, scene) {}
    void updateTransition(float progress) override;
};

}  // namespace tw
