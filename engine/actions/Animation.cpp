/*
 * Builds a list of frames with its timing and hands it out through autoreleased factories; the
 * list factory and clone() both begin with create() and then fill the private fields.
 */
#include "engine/actions/Animation.h"

namespace tw {

Animation* Animation::create()
{
    return createAutoreleased(new Animation(), true);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null frames are dropped, so the list can be shorter than the input.
    if (frame) {
        _frames.emplace_back(frame);
    }
}

float Animation::getDuration() const
{
    // 4 frames at 0.1 s with 3 loops last 1.2 s; no frames or zero loops give 0.
    return static_cast<float>(_frames.size()) * _delayPerUnit * static_cast<float>(_loops);
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    // Copies the pointers only: both animations refer to the same SpriteFrame objects.
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace tw
