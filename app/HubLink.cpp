/*
 * Keeps one function pointer that builds the hub scene and can put that scene in place of the
 * running one. registerHub has to come first; until then replaceWithHub leaves the director alone
 * and returns false.
 */
#include "app/HubLink.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

HubLink::SceneFactory& registeredFactory()
{
    static HubLink::SceneFactory factory = nullptr;
    return factory;
}

} // namespace

void HubLink::registerHub(SceneFactory factory)
{
    registeredFactory() = factory;
}

tw::Scene* HubLink::createHubScene()
{
    if (!registeredFactory()) {
        tw::log("no hub to go back to");
        return nullptr;
    }
    return registeredFactory()();
}

bool HubLink::replaceWithHub()
{
    tw::Scene* hub = createHubScene();
    if (!hub) {
        return false;
    }
    tw::Director::getInstance()->replaceScene(hub);
    return true;
}
