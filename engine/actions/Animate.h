#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/RefPtr.h"

namespace tw {

/// Plays an Animation on a sprite (a target that is not a sprite is left alone, with a log line).
class Animate : public ActionInterval {
public:
    /// nullptr and a log line when the animation is null or has no frames.
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return _animation.get(); }
    /// The frame shown for progress t (0..1).
    std::size_t frameIndexAt(float t) const;

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
};

}  // namespace tw
