#pragma once
// Sprites of the Hex game's art. A frame or file that is missing (the atlas was not loaded, the
// tree is incomplete) gives an empty sprite after the engine's log line, so the game keeps working
// without its art.

#include <string>

#include "engine/scene/Sprite.h"

inline tw::Sprite* createFrameSprite(const std::string& frameName)
{
    tw::Sprite* sprite = tw::Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : tw::Sprite::create();
}

inline tw::Sprite* createFileSprite(const std::string& fileName)
{
    tw::Sprite* sprite = tw::Sprite::create(fileName);
    return sprite ? sprite : tw::Sprite::create();
}
