/*
 * Fills the window with one plain layer and leaves the start-up work to a one-shot timer. The
 * timer's callback counts the launch, prepares sound, random numbers and analytics, and then
 * replaces this scene with the hub.
 */
#include "hub/LaunchLayer.h"

#include "app/Analytics.h"
#include "app/GameUtil.h"
#include "app/UserData.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionSlideInFromBottom.h"
#include "hub/MXMainScene.h"
#include "hub/OpeningCounter.h"
#include "sudoku/screens/SoundManager.h"

namespace {

constexpr float kInitDelaySeconds = 0.001f;
constexpr tw::Color4B kPaper{0xFA, 0xF6, 0xEE, 0xFF};

} // namespace

tw::Scene* LaunchLayer::createScene()
{
    auto* scene = tw::Scene::create();
    scene->addChild(create());
    return scene;
}

LaunchLayer* LaunchLayer::create()
{
    return tw::createAutoreleased(new LaunchLayer(), true);
}

LaunchLayer::LaunchLayer()
    : tw::LayerColor(kPaper, tw::Director::getInstance()->getWinSize().width,
                     tw::Director::getInstance()->getWinSize().height)
{
    // The delay is shorter than a 60 fps frame (about 0.0167 s), so the constructor returns before
    // any start-up work runs.
    scheduleOnce([this](float elapsed) { initGame(elapsed); }, kInitDelaySeconds, "LaunchLayer::initGame");
}

void LaunchLayer::initGame(float /*elapsed*/)
{
    // With the cap of 3, a stored 2 becomes 3 and a stored 3 stays 3.
    countOpening<UserData>(kLaunchCountCap);
    SoundManager::getInstance()->preload();
    GameUtil::initRandSeed();
    Analytics::setAccount();
    tw::Director::getInstance()->replaceScene(
        tw::TransitionSlideInFromBottom::create(kHubSlideSeconds, MXMainScene::createScene()));
}
