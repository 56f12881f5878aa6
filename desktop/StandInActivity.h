#pragma once
// The desktop's stand-in for the phone activity: answers the three static methods the games call
// through the in-process bridge, and shows each advertisement as a clearly labelled full-screen
// card on the director's overlay. Interstitials close after two seconds or on a click; a rewarded
// video counts five seconds down, then reports the video closed. Scripted runs keep everything on
// the frame clock, and there the driver closes the video (`video close`).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace tw {
class Label;
class RegistryBridge;
}  // namespace tw

namespace desktop {

class StandInActivity {
public:
    static constexpr const char* kClassPath = "com/tarnwick/puzzle/AppActivity";
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr int kVideoSeconds = 5;

    struct Options {
        /// Interstitials show nothing; videos pay on the next frame without a card.
        bool noAds = false;
        /// hasVideoAd always answers false.
        bool noVideo = false;
        /// Driven by a script: the video card waits for closeVideo().
        bool scripted = false;
    };

    StandInActivity(Options options, std::function<void()> videoClosed);
    StandInActivity(const StandInActivity&) = delete;
    StandInActivity& operator=(const StandInActivity&) = delete;

    /// Registers showInterAd ()V, hasVideoAd ()Z and playVideoAd ()V of kClassPath.
    void registerWith(tw::RegistryBridge& bridge);

    /// Whether a rewarded video is available (`video ready` / `video none`).
    void setVideoReady(bool ready) { _videoReady = ready; }
    /// The activity reports the video closed now: the card (if any) goes and the reward routine runs.
    void closeVideo();
    /// The method names called since the last take.
    std::vector<std::string> takeCalls();
    /// "interstitial", "video" or "" for the card shown now.
    const std::string& cardShown() const { return _cardKind; }

private:
    void showInterAd();
    bool hasVideoAd();
    void playVideoAd();
    void showCard(const std::string& kind, const std::string& title, const std::string& note);
    void removeCard();
    void countDown();
    void payNextFrame();

    Options _options;
    std::function<void()> _videoClosed;
    bool _videoReady = true;
    std::vector<std::string> _calls;
    tw::RefPtr<tw::Node> _card;
    tw::Label* _countdown = nullptr;
    std::string _cardKind;
    int _secondsLeft = 0;
    int _pendingPayouts = 0;
};

}  // namespace desktop
