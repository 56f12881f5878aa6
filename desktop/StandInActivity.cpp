/*
 * Answers the games' advertisement calls from the bridge by drawing a card on the director's
 * overlay and running timers on it. At most one card is up: showCard() sets _card and _cardKind
 * together, removeCard() clears both, and an empty _cardKind means there is none. A video ends in
 * closeVideo(), reached from the countdown, from a script or, without ads, from a one-shot timer,
 * and the reward callback runs there.
 */
#include "desktop/StandInActivity.h"

#include "desktop/Style.h"
#include "engine/core/Log.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace desktop {

namespace {

constexpr const char* kCloseTimer = "standin.close";
constexpr const char* kCountdownTimer = "standin.countdown";
constexpr const char* kPayoutTimer = "standin.payout";

tw::Label* addLabel(tw::Node* parent, const std::string& text, const char* font, float size, const tw::Color3B& color,
                    const tw::Vec2& position)
{
    tw::Label* label = tw::Label::createWithTTF(text, font, size);
    label->setColor(color);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

StandInActivity::StandInActivity(Options options, std::function<void()> videoClosed)
    : _options(options), _videoClosed(std::move(videoClosed))
{
}

// The handlers capture this, so the object must outlive every call the bridge can still make.
void StandInActivity::registerWith(tw::RegistryBridge& bridge)
{
    bridge.registerStaticMethod(kClassPath, "showInterAd", "()V", [this] { showInterAd(); });
    bridge.registerStaticMethod(kClassPath, "hasVideoAd", "()Z", [this] { return hasVideoAd(); });
    bridge.registerStaticMethod(kClassPath, "playVideoAd", "()V", [this] { playVideoAd(); });
}

std::vector<std::string> StandInActivity::takeCalls()
{
    return std::exchange(_calls, {});
}

void StandInActivity::showInterAd()
{
    // Recorded before the checks, so a call that shows nothing is still listed.
    _calls.emplace_back("showInterAd");
    if (_options.noAds || !_cardKind.empty()) {
        return;
    }
    // The "2 s" in the note is fixed text: change it together with kInterstitialSeconds.
    showCard("interstitial", "Interstitial", "Closes in 2 s, or click");
    _card->scheduleOnce([this](float) { removeCard(); }, kInterstitialSeconds, kCloseTimer);
}

bool StandInActivity::hasVideoAd()
{
    _calls.emplace_back("hasVideoAd");
    return !_options.noVideo && _videoReady;
}

void StandInActivity::playVideoAd()
{
    _calls.emplace_back("playVideoAd");
    if (_options.noAds) {
        payNextFrame();
        return;
    }
    // While a card is up the request starts nothing, and no close is reported for it.
    if (!_cardKind.empty()) {
        return;
    }
    showCard("video", "Rewarded video", "Reward after the countdown");
    _secondsLeft = kVideoSeconds;
    const tw::Size area = tw::Director::getInstance()->getWinSize();
    _countdown = addLabel(_card, std::to_string(_secondsLeft), style::kDigitFont, style::kCountdownSize,
                          style::kAccent, tw::Vec2{area.width * 0.5f, area.height * 0.42f});
    _card->schedule([this](float) { countDown(); }, 1.0f, kCountdownTimer);
}

void StandInActivity::countDown()
{
    // Starting from 5, the ticks show 4, 3, 2 and 1, and the fifth ends the countdown.
    _secondsLeft = std::max(0, _secondsLeft - 1);
    if (_secondsLeft > 0) {
        _countdown->setString(std::to_string(_secondsLeft));
        return;
    }
    // The ticks must stop here, because a scripted card stays up after this.
    _card->unschedule(kCountdownTimer);
    if (_options.scripted) {
        // The script decides when the activity reports back.
        _countdown->setString("done");
        return;
    }
    closeVideo();
}

void StandInActivity::closeVideo()
{
    // Only a video card is removed, and before the callback, so that the callback can open a new
    // card. With no card the callback still runs, as payNextFrame() needs.
    if (_cardKind == "video") {
        removeCard();
    }
    if (_videoClosed) {
        _videoClosed();
    }
}

void StandInActivity::payNextFrame()
{
    // The activity answers playVideoAd at once and reports the close later, never inside the call.
    ++_pendingPayouts;
    tw::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            // Two requests in one frame leave the counter at 2, and the first run reports both
            // closes; a further run would find 0 and do nothing.
            for (; _pendingPayouts > 0; --_pendingPayouts) {
                closeVideo();
            }
        },
        nullptr, 0.0f, 0, 0.0f, false, kPayoutTimer);
}

void StandInActivity::showCard(const std::string& kind, const std::string& title, const std::string& note)
{
    tw::Director* director = tw::Director::getInstance();
    const tw::Size area = director->getWinSize();
    // A plain root: a coloured one would tint the panel and the text through the colour cascade.
    tw::Node* card = tw::Node::create();
    card->setName("standin-" + kind);
    card->setContentSize(area);
    card->addChild(tw::LayerColor::create(tw::Color4B(style::kInk, style::kBackdropAlpha)));
    // The panel is centred: 8% + 84% + 8% of the width and 28% + 44% + 28% of the height. The
    // texts, countdown included, are placed between 28% and 72%.
    tw::LayerColor* panel = tw::LayerColor::create(tw::Color4B(style::kSurface, 255), area.width * 0.84f,
                                                   area.height * 0.44f);
    panel->setPosition(area.width * 0.08f, area.height * 0.28f);
    card->addChild(panel);
    addLabel(card, "ADVERTISEMENT  (desktop stand-in)", style::kTextFont, style::kSmallSize, style::kNotes,
             tw::Vec2{area.width * 0.5f, area.height * 0.665f});
    addLabel(card, title, style::kTitleFont, style::kTitleSize, style::kInk,
             tw::Vec2{area.width * 0.5f, area.height * 0.595f});
    addLabel(card, note, style::kTextFont, style::kBodySize, style::kNotes,
             tw::Vec2{area.width * 0.5f, area.height * 0.32f});

    // The card takes every touch while it is up; a click closes an interstitial.
    tw::TouchListener* listener = tw::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    // Copies kind, since the parameter is gone by the time a touch ends. A click on a video card
    // does nothing, so it can't cut the countdown short.
    listener->onTouchEnded = [this, kind](tw::Touch*, tw::Event*) {
        if (kind == "interstitial") {
            removeCard();
        }
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, card);
    // On the phone the advertisement covers the game: no key press reaches it either.
    tw::KeyboardListener* keys = tw::KeyboardListener::create();
    keys->onKeyPressed = [](tw::EventKeyboard*, tw::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, card);

    director->getOverlay()->addChild(card);
    _card = card;
    _cardKind = kind;
    tw::log("standin: showing the %s card", kind.c_str());
}

void StandInActivity::removeCard()
{
    // The log line needs _cardKind, so that is cleared afterwards. _countdown is a plain pointer
    // to a label of the card and has to be reset with it.
    if (_card) {
        _card->removeFromParent();
        tw::log("standin: closed the %s card", _cardKind.c_str());
    }
    _card = nullptr;
    _countdown = nullptr;
    _cardKind.clear();
}

}  // namespace desktop
