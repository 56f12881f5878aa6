package com.tarnwick.puzzle.test;

/**
 * Runs against an activity class that lacks the three advertisement methods: every call is skipped
 * without a message (and without a pending Java exception) and no video is ever ready.
 */
public final class MissingMethodsTest {
    private MissingMethodsTest() {}

    public static void main(String[] args) {
        BridgeProbe.load();
        Checks checks = new Checks();
        checks.equal("hasAwardRedeo without hasVideoAd", false, BridgeProbe.hasAwardRedeo());
        BridgeProbe.showAwardRedeo();
        BridgeProbe.showIntersAd();
        checks.equal("hasAwardRedeo after the skipped calls", false, BridgeProbe.hasAwardRedeo());
        checks.finish();
    }
}
