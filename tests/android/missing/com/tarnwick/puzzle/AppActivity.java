package com.tarnwick.puzzle;

/** An activity of an older build: it has the video-closed entry but none of the advertisement methods. */
public final class AppActivity {
    private AppActivity() {}

    /** The native entry; its presence keeps the class loadable with the product's library. */
    public static native void closeVideo();

    /** hasVideoAd with the wrong signature: the bridge must not take it for the real one. */
    public static int hasVideoAd() {
        return 1;
    }
}
