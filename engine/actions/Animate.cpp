/*
 * Plays an animation's frames on a sprite over the action's duration. startWithTarget() remembers
 * the frame on display, update() picks a frame from the progress, and stop() can put the
 * remembered one back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace tw {

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), _animation(animation) {}

Animate* Animate::create(Animation* animation)
{
    // frameIndexAt() takes a remainder by the frame count, so an empty animation must not get
    // through.
    if (!animation || animation->getFrames().empty()) {
        log("Animate::create(): the animation is null or has no frames");
        return nullptr;
    }
    return createAutoreleased(new Animate(animation), true);
}

Animate* Animate::clone() const
{
    // Clones the animation too, so the two actions don't share one.
    return create(_animation->clone());
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it) {
        frames.push_back(it->get());
    }
    Animation* backwards =
        Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // On another kind of node the action still runs its time, but update() shows nothing.
    if (!sprite) {
        log("Animate: the target is not a sprite");
    }
    _originalFrame = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    // Reads _target, so it comes before the base stop().
    if (sprite && _animation->getRestoreOriginalFrame() && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame.get());
    }
    _originalFrame = nullptr;
    ActionInterval::stop();
}

std::size_t Animate::frameIndexAt(float t) const
{
    std::size_t count = _animation->getFrames().size();
    // Zero loops count as one.
    std::size_t units = count * std::max(1u, _animation->getLoops());
    // With 4 frames and 2 loops there are 8 units: progress 0.6 gives 4.8, so unit 4 and frame 0.
    // Progress 1 gives 8, which the next line pulls back to 7, the last frame.
    double position = std::floor(static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * static_cast<double>(units));
    std::size_t unit = std::min(static_cast<std::size_t>(position), units - 1);
    return unit % count;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) {
        return;
    }
    SpriteFrame* frame = _animation->getFrames()[frameIndexAt(t)].get();
    // Consecutive steps often fall on the same frame, which is then not set again.
    if (!sprite->isFrameDisplayed(frame)) {
        sprite->setSpriteFrame(frame);
    }
}

}  // namespace tw
