package com.tarnwick.puzzle;

/**
 * The activity side of the native bridge. The native library calls the three static methods on the
 * engine's main thread; they return at once and the advertisement shows itself asynchronously. When
 * a rewarded video has earned its reward the activity calls {@link #closeVideo()} on that same
 * thread.
 *
 * The advertising network is plugged in as an {@link AdService}; without one there are no
 * advertisements and no video is ever ready.
 */
public final class AppActivity {
    /** What an advertising network offers the activity. */
    public interface AdService {
        void showInterstitial();

        boolean isVideoReady();

        /** Starts the video and returns before it ends. */
        void playVideo();
    }

    private static final AdService NO_ADS = new AdService() {
        @Override
        public void showInterstitial() {}

        @Override
        public boolean isVideoReady() {
            return false;
        }

        @Override
        public void playVideo() {}
    };

    private static volatile AdService adService = NO_ADS;

    private AppActivity() {}

    /** Installs the advertising network; null removes it. */
    public static void setAdService(AdService service) {
        adService = service == null ? NO_ADS : service;
    }

    /** Called by the native library: show an interstitial. */
    public static void showInterAd() {
        adService.showInterstitial();
    }

    /** Called by the native library: can a rewarded video be played now? */
    public static boolean hasVideoAd() {
        return adService.isVideoReady();
    }

    /** Called by the native library: play a rewarded video. */
    public static void playVideoAd() {
        adService.playVideo();
    }

    /** Implemented by the native library: the rewarded video has earned its reward. */
    public static native void closeVideo();
}
