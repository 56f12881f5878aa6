/*
 * Prepares the director and the view at launch and starts the first scene, then pauses and resumes
 * the animation as the app leaves and returns.
 */
#include "hub/AppMain.h"

#include <algorithm>

#include "app/HubLink.h"
#include "app/UserData.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/FileUtils.h"
#include "hub/LaunchLayer.h"
#include "hub/MXMainScene.h"

tw::Size AppMain::designSizeFor(const tw::Size& frameSize)
{
    // A side of zero would be divided by below, so the reference size itself is the answer.
    if (frameSize.width <= 0.0f || frameSize.height <= 0.0f) {
        return {kReferenceWidth, kReferenceHeight};
    }
    // The larger ratio wins, so both sides reach at least the reference size and the frame keeps
    // its shape: ratios of 2 and 1.5 give 2.
    const float scale = std::max(kReferenceWidth / frameSize.width, kReferenceHeight / frameSize.height);
    return frameSize * scale;
}

bool AppMain::applicationDidFinishLaunching()
{
    auto* director = tw::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / kFramesPerSecond);

    tw::View* view = director->getView();
    const tw::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, tw::ResolutionPolicy::SHOW_ALL);

    HubLink::registerHub(MXMainScene::createScene);
    director->runWithScene(LaunchLayer::createScene());
    return true;
}

void AppMain::applicationDidEnterBackground()
{
    tw::Director::getInstance()->stopAnimation();
    UserData::setShowInters(true);
    tw::NotificationCenter::getInstance()->postNotification(kEnterBackgroundNotification);
    // Flushed last, after the flag and the notification, since the system may end an app in the
    // background without another call.
    tw::FileUtils::getInstance()->flush();
}

void AppMain::applicationWillEnterForeground()
{
    tw::Director::getInstance()->startAnimation();
}
