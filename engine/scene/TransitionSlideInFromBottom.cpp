/*
 * Moves only the new scene, upwards from one window height below its final place.
 */
#include "engine/scene/TransitionSlideInFromBottom.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace tw {

TransitionSlideInFromBottom* TransitionSlideInFromBottom::create(float duration, Scene* scene)
{
    if (!scene) {
        log("TransitionSlideInFromBottom::create(): the scene is null");
        return nullptr;
    }
    return createAutoreleased(new TransitionSlideInFromBottom(duration, scene), true);
}

void TransitionSlideInFromBottom::updateTransition(float progress)
{
    float height = Director::getInstance()->getWinSize().height;
    // With a height of 640, progress 0 gives y = -640, 0.25 gives -480 and 1 gives 0.
    getInScene()->setPosition(0.0f, -height * (1.0f - progress));
}

}  // namespace tw
