#pragma once

#include <memory>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace tw {

class TextureCache;

/// Runs one scene at a time and drives every frame. The backend calls `mainLoop(dt)` once per
/// frame (headless: dt = 1/60 s exactly) after dispatching the frame's touches. A frame:
///   1. the platform clock advances by dt;
///   2. a finished transition hands over to its new scene; a scene given to replaceScene since the
///      last frame becomes the running scene (the old one gets onExit and is released after the frame);
///   3. the scheduler ticks (updates, timers), then the actions step;
///   4. the draw list is rebuilt: the running scene, then the overlay;
///   5. the automatic pool drains.
/// While the animation is stopped a frame only advances the clock and drains the pool.
class Director {
public:
    static Director* getInstance();

    /// Makes `scene` the running scene at once (onEnter now); use for the first scene.
    void runWithScene(Scene* scene);
    /// Takes effect at the start of the next frame; a transition scene runs the slide first.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    /// The scene waiting for the next frame, or nullptr.
    Scene* getNextScene() const { return _nextScene.get(); }

    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    /// Pauses timers and actions (the frame still draws).
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    View* getView() { return &_view; }
    const View* getView() const { return &_view; }
    /// The design size.
    Size getWinSize() const { return _view.getDesignResolutionSize(); }
    Size getVisibleSize() const { return _view.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return _view.getVisibleOrigin(); }

    /// Adds a frame-statistics text to the draw list.
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    /// One frame. A dt equal to the animation interval (as a float) moves the platform clock by
    /// exactly the interval, so 60 frames at 1/60 s are one second of the time of day.
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return _totalFrames; }
    /// Seconds of frames run (sum of dt).
    double getTotalTime() const { return _totalTime; }
    float getDeltaTime() const { return _deltaTime; }

    Scheduler* getScheduler() { return &_scheduler; }
    ActionManager* getActionManager() { return &_actionManager; }
    EventDispatcher* getEventDispatcher() { return &_eventDispatcher; }
    TextureCache* getTextureCache() const;
    /// The commands of the last frame.
    const DrawList& drawList() const { return _drawList; }

    /// A node drawn above the running scene that also gets touches first (activity cards).
    /// It is always running.
    Node* getOverlay();

    /// One touch phase in design coordinates, dispatched at once to the listeners.
    void handleTouch(EventTouch::EventCode code, int id, const Vec2& location);

    /// Back to a fresh state for tests: no scene, empty overlay, no timers, actions or listeners,
    /// pool drained, counters zero, animation on, the view kept.
    void reset();

private:
    Director();
    void enterNextScene();
    void finishTransitionIfDone();
    bool isInTransition() const;
    void buildDrawList();
    void addStats();
    void collectTouchOrder(std::vector<Ref*>& topFirst);
    void endFrame();

    View _view;
    Scheduler _scheduler;
    ActionManager _actionManager;
    EventDispatcher _eventDispatcher;
    DrawList _drawList;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::vector<RefPtr<Scene>> _releasedAfterFrame;
    RefPtr<Node> _overlay;
    std::vector<RefPtr<Touch>> _touches;
    bool _animating = true;
    bool _paused = false;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60.0;
    unsigned long _totalFrames = 0;
    double _totalTime = 0.0;
    float _deltaTime = 0.0f;
};

}  // namespace tw
