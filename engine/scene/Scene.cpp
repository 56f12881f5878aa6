/*
 * Builds a scene as large as the director's window, positioned by its corner but turning about its
 * middle.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace tw {

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

Scene* Scene::create()
{
    return createAutoreleased(new Scene(), true);
}

}  // namespace tw
