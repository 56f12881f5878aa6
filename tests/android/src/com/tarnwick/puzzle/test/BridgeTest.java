package com.tarnwick.puzzle.test;

import com.tarnwick.puzzle.AppActivity;

/** The native library calls the activity's three methods, and the activity's closeVideo() pays out by video type. */
public final class BridgeTest {
    private static final class CountingAds implements AppActivity.AdService {
        boolean videoReady;
        int interstitials;
        int readyQueries;
        int videos;

        @Override
        public void showInterstitial() {
            interstitials++;
        }

        @Override
        public boolean isVideoReady() {
            readyQueries++;
            return videoReady;
        }

        @Override
        public void playVideo() {
            videos++;
        }
    }

    private BridgeTest() {}

    public static void main(String[] args) {
        BridgeProbe.load();
        CountingAds ads = new CountingAds();
        AppActivity.setAdService(ads);
        Checks checks = new Checks();

        boolean[] answers = {true, false, true};
        for (boolean ready : answers) {
            ads.videoReady = ready;
            checks.equal("hasAwardRedeo when the activity answers " + ready, ready, BridgeProbe.hasAwardRedeo());
        }
        checks.equal("hasVideoAd calls", answers.length, ads.readyQueries);

        BridgeProbe.showAwardRedeo();
        checks.equal("playVideoAd calls", 1, ads.videos);

        BridgeProbe.showIntersAd();
        BridgeProbe.showIntersAd();
        checks.equal("showInterAd calls (the second request falls inside the gate)", 1, ads.interstitials);

        // stored video type (-1: never written), then the Sudoku events and Block notifications expected
        int[][] routes = {{-1, 1, 0}, {1, 1, 0}, {2, 0, 1}, {0, 0, 0}, {3, 0, 0}, {2, 0, 1}};
        for (int[] route : routes) {
            BridgeProbe.setVideoType(route[0]);
            int sudoku = BridgeProbe.sudokuRewards();
            int block = BridgeProbe.blockRewards();
            AppActivity.closeVideo();
            checks.equal("Sudoku rewards for video type " + route[0], route[1], BridgeProbe.sudokuRewards() - sudoku);
            checks.equal("Block rewards for video type " + route[0], route[2], BridgeProbe.blockRewards() - block);
        }
        checks.finish();
    }
}
