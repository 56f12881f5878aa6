/*
 * Resolves image names to sprite frames and lays a frame out on a sprite, as shared ground for the
 * widgets that show images. A widget first calls findImageFrame, and on success passes the frame
 * to fitRenderer whenever its image or size changes.
 */
#include "engine/ui/ImageSource.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace tw::ui {

SpriteFrame* findImageFrame(const std::string& name, TextureResType type, const char* owner)
{
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            SpriteFrameCache::getInstance()->reportMissingFrame(name, std::string("asked by a ") + owner);
        }
        return frame;
    }
    // The texture cache names a missing image itself.
    Texture* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

void fitRenderer(Sprite& renderer, SpriteFrame* frame, const Size& area, float zoom)
{
    renderer.setVisible(frame != nullptr);
    if (!frame) {
        return;
    }
    // Skips setting the frame again when the sprite already shows it, as on a mere resize.
    if (!renderer.isFrameDisplayed(frame)) {
        renderer.setSpriteFrame(frame);
    }
    // Read after the frame is set, so that the scale is worked out from the new frame's size.
    const Size& natural = renderer.getContentSize();
    renderer.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    renderer.setPosition(area.width * 0.5f, area.height * 0.5f);
    // Each axis scales on its own: a 50x50 image in a 100x50 area gets 2 by 1, and with a zoom of
    // 1.1 it gets 2.2 by 1.1. An axis of zero length skips the division and takes the zoom alone.
    renderer.setScale(zoom * (natural.width > 0.0f ? area.width / natural.width : 1.0f),
                      zoom * (natural.height > 0.0f ? area.height / natural.height : 1.0f));
}

}  // namespace tw::ui
