package com.tarnwick.puzzle.test;

/** Native helpers of the bridge tests: they call the product's advertisement code and observe where a reward goes. */
final class BridgeProbe {
    private BridgeProbe() {}

    /** Loads the product's library and this probe, starts with empty stored settings, listens for rewards. */
    static void load() {
        System.loadLibrary("tarnwick_puzzles");
        System.loadLibrary("tarnwick_bridge_probe");
        start();
    }

    private static native void start();

    static native boolean hasAwardRedeo();

    static native void showAwardRedeo();

    static native void showIntersAd();

    /** Stores the video type; a negative type removes it, as on a fresh install. */
    static native void setVideoType(int type);

    /** Sudoku video events seen so far. */
    static native int sudokuRewards();

    /** Block game reward notifications seen so far. */
    static native int blockRewards();
}
