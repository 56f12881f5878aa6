// Layout files: any text either builds a node tree or is refused with a log line. A tree that
// is built joins the running scene for one frame (layout, touch order and drawing) and leaves it.

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

tw::Scene* scene = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    // Nested layout files and images are looked up in the shipped tree, as the games do.
    tw::FileUtils::getInstance()->setResourceRoot(TW_FUZZ_RES_DIR);
    tw::Director* director = tw::Director::getInstance();
    director->getView()->setFrameSize(750, 1334);
    director->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
    scene = tw::Scene::create();
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop(kFrameTime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tw::Node* root = tw::ui::LayoutLoader::createNodeFromString(fuzz::text(data, size), "fuzz.csb");
    if (root != nullptr) {
        scene->addChild(root);
        tw::Director::getInstance()->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, tw::Vec2(375.0f, 667.0f));
        tw::Director::getInstance()->handleTouch(tw::EventTouch::EventCode::ENDED, 0, tw::Vec2(375.0f, 667.0f));
        tw::Director::getInstance()->mainLoop(kFrameTime);
        scene->removeChild(root);
    }
    // The frame drains the automatic pool, so a refused text leaves nothing behind either.
    tw::Director::getInstance()->mainLoop(kFrameTime);
    return 0;
}
