#pragma once
// Small helpers every game shares: the process-wide random generator, the time of day, the screen's
// shape and a squash-and-stretch jump.

namespace tw {
class Node;
}

class GameUtil {
public:
    // Seeds the process-wide 48-bit generator (srand48) from the platform clock's time of day:
    // seconds * 1000000 + microseconds in wrapping 32-bit arithmetic. When the program was given a
    // fixed seed (--seed N) that seed is used instead.
    static void initRandSeed();
    // The seed initRandSeed derives from a time of day.
    static unsigned int seedFromTime(long seconds, long microseconds);

    // True with probability (min(t, 9) + 1) / 10 where t = trunc(p * 10) on the float value of p;
    // draws one lrand48() value. A negative p is always false.
    static bool getRandomBoolean(float p);

    // Seconds since the epoch, from the platform clock.
    static long getCurrentTime();

    // Tall screen: height / width of the visible area above 1.51. Pad: at most 1.49. The ratio is
    // read from the director on the first call of each and never refreshed.
    static bool isPhone();
    static bool isPad();
    static bool isPhoneRatio(float heightOverWidth);
    static bool isPadRatio(float heightOverWidth);

    // Squash, rise, fall and settle over 0.7 s, ending where it started at scale 1; with repeat it
    // runs forever with a pause of delay seconds between passes. A null node is ignored.
    static void jump(tw::Node* node, float height, bool repeat, float delay);
};
