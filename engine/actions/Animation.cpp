#include "engine/actions/Animation.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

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
    if (frame) {
        _frames.emplace_back(frame);
    }
}

bool Animation::addSpriteFrameWithFile(const std::string& fileName)
{
    // The texture cache reports a missing image.
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return false;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()}));
    return true;
}

bool Animation::addSpriteFrameWithName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        SpriteFrameCache::getInstance()->reportMissingFrame(frameName);
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

float Animation::getDuration() const
{
    return static_cast<float>(_frames.size()) * _delayPerUnit * static_cast<float>(_loops);
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace tw
