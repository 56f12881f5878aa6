/*
 * Both loaders pass the engine's result through one helper that swaps a null for an empty sprite
 * of the given size, so callers can use the result without a null check.
 */
#include "block/loArt.h"

#include "engine/scene/Sprite.h"

namespace {

tw::Sprite* orStandIn(tw::Sprite* sprite, const tw::Size& size)
{
    if (sprite) {
        return sprite;
    }
    tw::Sprite* standIn = tw::Sprite::create();
    standIn->setContentSize(size);
    return standIn;
}

} // namespace

tw::Sprite* loArt::frame(const std::string& frameName, const tw::Size& size)
{
    return orStandIn(tw::Sprite::createWithSpriteFrameName(frameName), size);
}

tw::Sprite* loArt::file(const std::string& fileName, const tw::Size& size)
{
    return orStandIn(tw::Sprite::create(fileName), size);
}
