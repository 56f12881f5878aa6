#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace tw {

/// A scene that shows the old and the new scene while it runs, then hands over to the new one.
/// Touches are not dispatched while it runs. Subclasses place the scenes in `updateTransition`.
class TransitionScene : public Scene {
public:
    std::string getKind() const override { return "TransitionScene"; }
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    /// The director sets the scene being left when the transition starts running.
    void setOutScene(Scene* outScene) { _outScene = outScene; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited) override;
    /// Puts both scenes back in place (the director calls it when the transition ends).
    virtual void finishTransition();

protected:
    TransitionScene(float duration, Scene* inScene);
    /// `progress` from 0 to 1.
    virtual void updateTransition(float progress) = 0;

private:
    void tick(float dt);
    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration;
    double _elapsed = 0.0;
    bool _finished = false;
    bool _handedOver = false;
};

}  // namespace tw
