package com.tarnwick.puzzle.test;

/** Collects named checks; the process exit status tells the test runner the outcome. */
final class Checks {
    private int failures;

    void equal(String what, Object expected, Object actual) {
        if (expected.equals(actual)) {
            System.out.println("ok   " + what);
        } else {
            failures++;
            System.out.println("FAIL " + what + ": expected " + expected + ", got " + actual);
        }
    }

    void finish() {
        System.exit(failures == 0 ? 0 : 1);
    }
}
