/*
 * Launches a one-layer scene whose buttons count taps and ask the activity for ads. Ads are
 * reached by method name through the native bridge, while the outcome of a video comes back
 * through onVideoClosed, which finds the layer by name in the running scene. The two counts live
 * in the layer, and the labels are rewritten from them after a change. The design size is set
 * before the scene is created, because the layer reads its content size while it is being
 * constructed and does not lay itself out again.
 */
#include "desktop/DemoApp.h"

#include <algorithm>

#include "desktop/StandInActivity.h"
#include "desktop/Style.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"

namespace desktop {

namespace {

constexpr float kReferenceWidth = 750.0f;
constexpr float kReferenceHeight = 1334.0f;
constexpr float kButtonScale = 0.75f;

// Calls a static method of the activity, skipping it when the activity does not have it.
void callActivity(const char* name)
{
    tw::NativeBridge* bridge = tw::NativeBridge::getInstance();
    // "()V" is part of the lookup: no arguments and no result, which is what callStaticVoid below
    // expects.
    if (auto method = bridge->findStaticMethod(StandInActivity::kClassPath, name, "()V")) {
        bridge->callStaticVoid(*method);
    }
}

bool activityHasVideo()
{
    tw::NativeBridge* bridge = tw::NativeBridge::getInstance();
    auto method = bridge->findStaticMethod(StandInActivity::kClassPath, "hasVideoAd", "()Z");
    // A missing hasVideoAd counts as no video, since && stops before the empty result is
    // dereferenced.
    return method && bridge->callStaticBool(*method);
}

// Null when no scene runs, when the scene has no child named "demo", or when that child is of
// another type. The name must stay the one the DemoLayer constructor sets.
DemoLayer* runningDemo()
{
    tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
    return scene != nullptr ? dynamic_cast<DemoLayer*>(scene->getChildByName("demo")) : nullptr;
}

tw::Label* addLabel(tw::Node* parent, const std::string& name, const std::string& text, const char* font, float size,
                    const tw::Vec2& position)
{
    tw::Label* label = tw::Label::createWithTTF(text, font, size);
    label->setName(name);
    label->setColor(style::kInk);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

bool DemoApp::applicationDidFinishLaunching()
{
    tw::Director* director = tw::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    tw::View* view = director->getView();
    const tw::Size frame = view->getFrameSize();
    // The collection's rule: the frame's shape, at least 750 x 1334.
    const float scale = std::max(kReferenceWidth / frame.width, kReferenceHeight / frame.height);
    // The larger ratio wins, so neither side falls below its reference. A 1500 x 1334 frame gives
    // max(0.5, 1) = 1 and stays 1500 x 1334; a 375 x 1334 frame gives max(2, 1) = 2 and becomes
    // 750 x 2668.
    view->setDesignResolutionSize(frame.width * scale, frame.height * scale, tw::ResolutionPolicy::SHOW_ALL);
    director->runWithScene(DemoLayer::createScene());
    return true;
}

// The driver also calls this when a quit request ends the script, so a return to the foreground
// need not follow.
void DemoApp::applicationDidEnterBackground()
{
    tw::Director::getInstance()->stopAnimation();
    tw::log("demo: background");
}

void DemoApp::applicationWillEnterForeground()
{
    tw::Director::getInstance()->startAnimation();
    tw::log("demo: foreground");
}

// Static, so it keeps no pointer to a layer that may be gone: the layer is looked up at the moment
// of the call, and without a running demo the reward is dropped.
void DemoApp::onVideoClosed()
{
    if (DemoLayer* demo = runningDemo()) {
        demo->countReward();
    }
}

tw::Scene* DemoLayer::createScene()
{
    tw::Scene* scene = tw::Scene::create();
    scene->setName("demo-scene");
    scene->addChild(create());
    return scene;
}

DemoLayer* DemoLayer::create()
{
    auto* layer = new DemoLayer();
    return tw::createAutoreleased(layer, true);
}

// The counters come last because refreshCounters finds its labels by name. They are created empty
// and get "Taps: 0" and "Rewards: 0" here.
DemoLayer::DemoLayer()
{
    setName("demo");
    addDecorations();
    addButtons();
    refreshCounters();
}

void DemoLayer::addDecorations()
{
    const tw::Size area = getContentSize();
    tw::LayerColor* paper = tw::LayerColor::create(tw::Color4B(style::kPaper, 255));
    paper->setName("background");
    addChild(paper, -10);

    addLabel(this, "title", "Engine demo", style::kTitleFont, style::kTitleSize,
             {area.width * 0.5f, area.height * 0.93f});
    if (tw::Sprite* logo = tw::Sprite::create("MXLOGO1.png")) {
        logo->setName("logo");
        logo->setPosition(area.width * 0.5f, area.height * 0.80f);
        logo->setScale(0.8f);
        // The pulse ends at 0.8, the scale set above, so a repeat starts without a jump; one round
        // takes 1 + 1 = 2 seconds.
        logo->runAction(tw::RepeatForever::create(
            tw::Sequence::create(tw::EaseSineInOut::create(tw::ScaleTo::create(1.0f, 0.85f)),
                                 tw::EaseSineInOut::create(tw::ScaleTo::create(1.0f, 0.8f)))));
        addChild(logo);
    }
    tw::LayerColor* spinner = tw::LayerColor::create(tw::Color4B(style::kAccent, 255), 120.0f, 120.0f);
    spinner->setName("spinner");
    // With the anchor honoured and set to the middle, the position below is that of the square's
    // centre.
    spinner->setIgnoreAnchorPointForPosition(false);
    spinner->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE);
    spinner->setPosition(area.width * 0.5f, area.height * 0.635f);
    spinner->runAction(tw::RepeatForever::create(tw::RotateBy::create(4.0f, 360.0f)));
    addChild(spinner);

    addLabel(this, "counter", "", style::kTextFont, style::kBodySize, {area.width * 0.3f, area.height * 0.08f});
    addLabel(this, "rewards", "", style::kTextFont, style::kBodySize, {area.width * 0.7f, area.height * 0.08f});
    // Shown once a video has paid.
    addLabel(this, "thanks", "Thanks for watching!", style::kTextFont, style::kSmallSize,
             {area.width * 0.7f, area.height * 0.045f})
        ->setVisible(false);
}

void DemoLayer::addButtons()
{
    const tw::Size area = getContentSize();
    struct ButtonPlace {
        const char* name;
        const char* image;
        int tag;
        float height;
    };
    // Heights are fractions of the layer's height: at 1334 the buttons sit at about 627, 454 and
    // 280.
    const ButtonPlace places[] = {{"button", "btn_shudu.png", kTapTag, 0.47f},
                          {"interstitial", "btn_1010.png", kInterstitialTag, 0.34f},
                          {"video", "btn_20.png", kVideoTag, 0.21f}};
    for (const ButtonPlace& place : places) {
        tw::ui::Button* button = tw::ui::Button::create(place.image);
        button->setName(place.name);
        button->setTag(place.tag);
        button->setScale(kButtonScale);
        button->setPosition({area.width * 0.5f, area.height * place.height});
        // The tag is copied into the listener because `place` ends with the loop. `this` is a
        // plain pointer, so the listener must not run after the layer is gone.
        button->addClickEventListener([this, tag = place.tag](tw::Ref*) {
            if (tag == kTapTag) {
                countTap();
            } else if (tag == kInterstitialTag) {
                callActivity("showInterAd");
            } else if (activityHasVideo()) {
                // No reward is counted here; that waits for onVideoClosed. Without a video the
                // click does nothing.
                callActivity("playVideoAd");
            }
        });
        addChild(button);
    }
}

// The setting and the file are overwritten with the totals in memory and are not read back here,
// so a new layer starts from 0. A reward alone writes neither: it reaches the file with the next
// tap.
void DemoLayer::countTap()
{
    ++_taps;
    tw::SoundPlayer::getInstance()->playEffect(kTapSound);
    tw::Settings::getInstance()->setIntegerForKey(kTapsKey, _taps);
    tw::FileUtils* files = tw::FileUtils::getInstance();
    const tw::ValueMap record{{"taps", tw::Value(_taps)}, {"rewards", tw::Value(_rewards)}};
    files->writeValueMapToFile(record, files->getWritablePath() + kTapsFile);
    refreshCounters();
}

void DemoLayer::countReward()
{
    ++_rewards;
    refreshCounters();
}

void DemoLayer::refreshCounters()
{
    if (auto* counter = getChildByName<tw::Label*>("counter")) {
        counter->setString("Taps: " + std::to_string(_taps));
    }
    if (auto* rewards = getChildByName<tw::Label*>("rewards")) {
        rewards->setString("Rewards: " + std::to_string(_rewards));
    }
    // The thanks label follows the count, so it stays visible from the first reward on.
    if (tw::Node* thanks = getChildByName("thanks")) {
        thanks->setVisible(_rewards > 0);
    }
}

}  // namespace desktop
