/*
 * Drives the frame and owns the running scene, overlay, scheduler, actions, events and touches.
 * mainLoop() advances the clock, settles scene changes, runs timers and then actions, and builds
 * the draw list. Scenes swap only at the start of a frame, through _nextScene, except that the
 * first one enters at once. A scene that was left is held in _releasedAfterFrame until endFrame(),
 * so it is not destroyed in the middle of the frame that leaves it.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/MissingResources.h"

namespace tw {

Director* Director::getInstance()
{
    static Director* director = new Director();
    return director;
}

Director::Director()
{
    // These callbacks capture the director, which getInstance() creates once and never deletes.
    // The dispatcher uses them to get the touch order and to ask whether a listener's node is
    // running; an object that is not a Node counts as running.
    _eventDispatcher.setDrawOrderSource([this](std::vector<Ref*>& topFirst) { collectTouchOrder(topFirst); });
    _eventDispatcher.setRunningQuery([](Ref* node) {
        auto* asNode = dynamic_cast<Node*>(node);
        return asNode ? asNode->isRunning() : true;
    });
}

TextureCache* Director::getTextureCache() const
{
    return TextureCache::getInstance();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene(): the scene is null");
        return;
    }
    if (_runningScene) {
        log("Director::runWithScene(): a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    MissingResources::forgetReported();
    // The scene is stored before it enters, so a replaceScene() from its onEnter() is queued and
    // does not start a second first scene.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene(): the scene is null");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Each scene reports the resources it misses once (the new one may miss those the old one did).
    MissingResources::forgetReported();
    // Only queued here: the old scene runs on until the next animated mainLoop(). A second call
    // before then replaces the first.
    _nextScene = scene;
}

namespace {
void leave(Scene* scene)
{
    // A scene that is not running gets no exit callbacks, but its cleanup still happens.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}
}  // namespace

void Director::finishTransitionIfDone()
{
    auto* transition = dynamic_cast<TransitionScene*>(_runningScene.get());
    if (!transition || !transition->isFinished()) {
        return;
    }
    // Both references are taken before _runningScene changes, so the transition and its incoming
    // scene outlive the calls below.
    RefPtr<TransitionScene> keep(transition);
    RefPtr<Scene> inScene(transition->getInScene());
    transition->finishTransition();
    _releasedAfterFrame.push_back(_runningScene);
    _runningScene = inScene;
    leave(transition);
    // The incoming scene gets no onEnter() here, only the notice that the transition is over.
    inScene->onEnterTransitionDidFinish();
}

void Director::enterNextScene()
{
    if (!_nextScene) {
        return;
    }
    // Taken into a local before any callback runs, so that a replaceScene() made in the new
    // scene's onEnter() is kept for the next frame.
    RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> old = std::move(_runningScene);
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The scene being left stays entered while the transition shows it; the transition exits it.
        transition->setOutScene(old.get());
        _runningScene = next;
        // onEnterTransitionDidFinish() is not sent here; finishTransitionIfDone() sends it to the
        // incoming scene later.
        transition->onEnter();
        return;
    }
    if (old) {
        leave(old.get());
        _releasedAfterFrame.push_back(old);
    }
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

bool Director::isInTransition() const
{
    return dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr;
}

namespace {
// An interval given as a float (1.0f / 60) stands for a whole number of frames per second.
double exactInterval(double interval)
{
    double perSecond = 1.0 / interval;
    double whole = std::round(perSecond);
    // For 1.0f / 60 the rate comes out near 59.999997, within 1e-4 of 60, so 1.0 / 60 is returned.
    // An interval of 0.3 gives 3.33 and is returned unchanged. The whole > 0 test keeps intervals
    // above two seconds, whose rate rounds to 0, from dividing by zero.
    return whole > 0.0 && std::fabs(perSecond - whole) < 1e-4 ? 1.0 / whole : interval;
}
}  // namespace

void Director::mainLoop(float dt)
{
    _deltaTime = dt;
    // The float 1/60 is 0.4 us long; summed over frames that would drift the time of day, so a
    // frame of the animation interval counts as exactly the interval.
    double exactDt = dt == static_cast<float>(_animationInterval) ? exactInterval(_animationInterval)
                                                                   : static_cast<double>(dt);
    // The clock advances even while the director is paused or not animating; _totalTime counts
    // only animated frames.
    PlatformClock::advance(exactDt);
    if (_animating) {
        // A finished transition first gives way to its incoming scene, so that a queued scene then
        // replaces that scene and not the transition.
        finishTransitionIfDone();
        enterNextScene();
        // Set after the scene changes, so touches are off from the very frame a transition starts
        // and on again in the frame it ends.
        _eventDispatcher.setTouchesEnabled(!isInTransition());
        if (!_paused) {
            _scheduler.update(dt);
            _actionManager.update(dt);
        }
        // Built even when paused, so the picture stays up to date. When not animating, the
        // previous list is left as it was.
        buildDrawList();
        ++_totalFrames;
        _totalTime += exactDt;
    }
    endFrame();
}

void Director::buildDrawList()
{
    _drawList.clear();
    if (_runningScene) {
        _runningScene->visit(_drawList, AffineTransform::IDENTITY, Color4B::WHITE);
    }
    if (_overlay) {
        _overlay->visit(_drawList, AffineTransform::IDENTITY, Color4B::WHITE);
    }
    // Added last, so the stats are drawn over the rest and their count covers the scene and the
    // overlay but not the stats text itself.
    if (_displayStats) {
        addStats();
    }
}

void Director::addStats()
{
    char text[96];
    std::snprintf(text, sizeof text, "frame %lu  %.1f ms  %zu draws", _totalFrames, _deltaTime * 1000.0, _drawList.size());
    DrawCommand& command = _drawList.add(DrawCommand::Kind::TEXT);
    command.text = text;
    command.fontSize = 20.0f;
    command.color = Color4B::WHITE;
    command.transform = AffineTransform::translation(getVisibleOrigin().x + 4.0f, getVisibleOrigin().y + 4.0f);
}

void Director::endFrame()
{
    // The order matters: pooled objects and then the old scenes let go of their textures before
    // unused ones are dropped. Frames that left no scene skip the texture sweep.
    AutoreleasePool::getInstance().clear();
    if (_releasedAfterFrame.empty()) {
        return;
    }
    _releasedAfterFrame.clear();
    // Textures only the scene just left drew are dropped, so what stays loaded is the running
    // scene's art and the loaded sprite sheets, whatever games were visited before.
    TextureCache::getInstance()->removeUnusedTextures();
}

Node* Director::getOverlay()
{
    if (!_overlay) {
        _overlay = Node::create();
        _overlay->setContentSize(getWinSize());
        // The overlay is no child of a scene, so it is entered by hand here. It lives on across
        // scene changes.
        _overlay->onEnter();
        _overlay->onEnterTransitionDidFinish();
    }
    return _overlay.get();
}

void Director::collectTouchOrder(std::vector<Ref*>& topFirst)
{
    topFirst.clear();
    if (_runningScene) {
        _runningScene->collectDrawOrder(topFirst);
    }
    if (_overlay) {
        _overlay->collectDrawOrder(topFirst);
    }
    // Nodes are gathered in draw order, the overlay after the scene. With A and B in the scene and
    // C in the overlay, A, B, C becomes C, B, A, so what is drawn on top gets the touch first.
    std::reverse(topFirst.begin(), topFirst.end());
}

void Director::handleTouch(EventTouch::EventCode code, int id, const Vec2& location)
{
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const RefPtr<Touch>& t) { return t->getId() == id; });
    RefPtr<Touch> touch;
    if (code == EventTouch::EventCode::BEGAN) {
        if (found != _touches.end()) {
            _touches.erase(found);  // a second began without an end: start afresh
        }
        touch = new Touch();
        touch->release();  // the RefPtr holds the only reference
        touch->begin(id, location);
        _touches.push_back(touch);
    } else {
        if (found == _touches.end()) {
            log("Director::handleTouch(): touch %d is not down", id);
            return;
        }
        touch = *found;
        touch->moveTo(location);
    }
    // The local reference keeps the touch alive through the dispatch, even if a handler calls
    // reset() and empties _touches.
    EventTouch event(code, {touch.get()});
    _eventDispatcher.dispatchTouchEvent(&event);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // Searched again by value, because handlers may have changed _touches and the iterator
        // found above may no longer be valid.
        _touches.erase(std::remove(_touches.begin(), _touches.end(), touch), _touches.end());
    }
}

void Director::reset()
{
    if (_runningScene) {
        // The scene leaves while the scheduler, actions and dispatcher are still filled, so its
        // exit and cleanup code can still use them.
        leave(_runningScene.get());
    }
    _runningScene = nullptr;
    _nextScene = nullptr;
    _releasedAfterFrame.clear();
    if (_overlay) {
        // The overlay node itself is kept and only emptied, so getOverlay() goes on returning the
        // same node.
        _overlay->removeAllChildren();
    }
    _touches.clear();
    _scheduler.unscheduleAll();
    _actionManager.removeAllActions();
    _eventDispatcher.removeAllEventListeners();
    _eventDispatcher.setEnabled(true);
    _eventDispatcher.setTouchesEnabled(true);
    // Cleared after the scene, touches, timers, actions and listeners are dropped, so objects
    // autoreleased by their teardown go too.
    AutoreleasePool::getInstance().clear();
    _drawList.clear();
    _animating = true;
    _paused = false;
    _displayStats = false;
    _animationInterval = 1.0 / 60.0;
    _totalFrames = 0;
    _totalTime = 0.0;
    _deltaTime = 0.0f;
}

}  // namespace tw
