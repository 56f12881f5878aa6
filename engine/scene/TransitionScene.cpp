/*
 * Runs two scenes side by side for a set time. onEnter starts the new scene and a scheduled tick,
 * which passes progress to the subclass until the time is up. finishTransition must come before
 * onExit and cleanup, since it sets the flag that keeps them from stopping the new scene.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/core/MathUtil.h"

namespace tw {

namespace {
const char* const kTickKey = "TransitionScene.tick";

void exitScene(Scene* scene)
{
    if (scene && scene->isRunning()) {
        scene->onExit();
    }
}
}  // namespace

TransitionScene::TransitionScene(float duration, Scene* inScene)
    : _inScene(inScene), _duration(std::max(0.0f, duration))
{
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    if (_inScene && !_inScene->isRunning()) {
        _inScene->onEnter();
    }
    schedule([this](float dt) { tick(dt); }, kTickKey);
    // Places the scenes at their starting positions at once, without waiting for the first tick.
    updateTransition(0.0f);
}

void TransitionScene::tick(float dt)
{
    _elapsed += dt;
    float progress = 1.0f;
    // For a duration of 0.5, an elapsed time of 0.25 gives progress 0.5. A zero duration never
    // enters this branch, so it finishes on the first tick without a division by zero.
    if (_elapsed + kTimeToleranceSeconds < _duration) {
        progress = static_cast<float>(_elapsed / _duration);
    } else {
        _finished = true;
        unschedule(kTickKey);
    }
    updateTransition(progress);
}

void TransitionScene::finishTransition()
{
    _handedOver = true;
    if (_inScene) {
        _inScene->setPosition(Vec2::ZERO);
    }
    if (_outScene) {
        _outScene->setPosition(Vec2::ZERO);
    }
}

void TransitionScene::onExit()
{
    Scene::onExit();
    exitScene(_outScene.get());
    if (!_handedOver) {
        exitScene(_inScene.get());
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (_outScene) {
        _outScene->cleanup();
    }
    if (_inScene && !_handedOver) {
        _inScene->cleanup();
    }
}

void TransitionScene::visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited)
{
    if (!isVisible()) {
        return;
    }
    // The old scene is visited first so that the new one is drawn over it.
    if (_outScene) {
        _outScene->visit(list, parentToWorld, inherited);
    }
    if (_inScene) {
        _inScene->visit(list, parentToWorld, inherited);
    }
}

}  // namespace tw
