#pragma once
// Calls out to the host activity's advertisements, through the engine's native bridge (JNI on the
// phone, the stand-in activity on the desktop). A method the activity lacks is skipped silently.

class Advertisement {
public:
    // Class path and methods of the activity.
    static constexpr const char* kActivityClass = "com/tarnwick/puzzle/AppActivity";
    static constexpr const char* kShowInterAd = "showInterAd";
    static constexpr const char* kHasVideoAd = "hasVideoAd";
    static constexpr const char* kPlayVideoAd = "playVideoAd";
    // Interstitials pass the gate only when more than this many seconds passed since the last one.
    static constexpr long kInterstitialGapSeconds = 30;

    // Asks for an interstitial; requests within the gap of the last one that passed are dropped.
    static void showIntersAd();
    // True when the activity reports a rewarded video ready; false when it cannot be asked.
    static bool hasAwardRedeo();
    // Starts a rewarded video; the reward arrives later through the video-closed routine.
    static void showAwardRedeo();

    // Banner hooks: the product shows no banners.
    static void showInlineAd() {}
    static void hideInlineAd() {}
    static void clearInlineAd() {}

private:
    // When the last interstitial request passed the gate (epoch seconds; 0 before the first).
    static long m_AdIntervalTime;
};
