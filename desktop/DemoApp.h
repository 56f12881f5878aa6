#pragma once
// The engine demo: a small application with a few sprites, a running action and buttons that
// count taps (with a sound, a setting and a property-list file) and ask the activity for an
// interstitial and a rewarded video. `--demo` runs it; the driver's own tests use it.

#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace desktop {

class DemoApp : public tw::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The demo's video-closed routine: one more reward on the running demo scene.
    static void onVideoClosed();
};

class DemoLayer : public tw::Layer {
public:
    static constexpr int kTapTag = 7;
    static constexpr int kInterstitialTag = 8;
    static constexpr int kVideoTag = 9;
    static constexpr const char* kTapsKey = "demo_taps";
    static constexpr const char* kTapsFile = "demo.plist";
    static constexpr const char* kTapSound = "sd/music/click.mp3";

    static tw::Scene* createScene();
    static DemoLayer* create();

    void countTap();
    void countReward();

protected:
    DemoLayer();

private:
    void addDecorations();
    void addButtons();
    void refreshCounters();
    int _taps = 0;
    int _rewards = 0;
};

}  // namespace desktop
