/*
 * Runs countOpening against a fake store that keeps its count in memory and notes each setter call
 * as text, so the tests can check both the resulting number and the order of the calls. One test
 * repeats openings from zero up to a cap; the other starts from stored numbers in and out of range
 * and also compares the log. The store's state is static and outlives a test, so each case first
 * sets what it depends on.
 */
#include "hub/OpeningCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace {

// A store of static accessors that records the order of its writes.
struct RecordingStore {
    static inline int count = 0;
    static inline std::vector<std::string> writes;

    static void setInGame(bool on) { writes.push_back(on ? "ingame" : "not ingame"); }
    static void setCanShowPingJia(bool on) { writes.push_back(on ? "pingjia" : "no pingjia"); }
    static int getGameCount() { return count; }
    static void setGameCount(int value)
    {
        count = value;
        writes.push_back("count " + std::to_string(value));
    }
};

TEST(OpeningCounter, CountsUpToTheCapAndFlagsComeFirst)
{
    struct Case {
        int cap;
        std::vector<int> counts; // after each opening
    };
    const Case cases[] = {{3, {1, 2, 3, 3, 3}}, {5, {1, 2, 3, 4, 5, 5, 5}}};
    for (const Case& c : cases) {
        RecordingStore::count = 0;
        for (int expected : c.counts) {
            // Emptied before each opening, so indexes 0 and 1 below are this opening's first two
            // writes.
            RecordingStore::writes.clear();
            countOpening<RecordingStore>(c.cap);
            EXPECT_EQ(RecordingStore::count, expected) << "cap " << c.cap;
            // Fatal, because indexing a shorter vector below would be undefined.
            ASSERT_GE(RecordingStore::writes.size(), 3u);
            EXPECT_EQ(RecordingStore::writes[0], "ingame");
            EXPECT_EQ(RecordingStore::writes[1], "pingjia");
        }
    }
}

TEST(OpeningCounter, StoredCountsOutsideTheRangeAreHeldToItWithALine)
{
    struct Case {
        int stored;
        int counted;
        const char* line; // empty when the stored count is in range
    };
    // An out-of-range count is first held to the range, then counted: -3 becomes 0 and ends at 1,
    // while 41 becomes 5 and stays there. The lowest int is written as a subtraction because
    // 2147483648 does not fit in an int.
    const Case cases[] = {
        {41, 5, "countOpening: stored count 41 is outside 0 ... 5; counting on from 5"},
        {2147483647, 5, "countOpening: stored count 2147483647 is outside 0 ... 5; counting on from 5"},
        {-3, 1, "countOpening: stored count -3 is outside 0 ... 5; counting on from 0"},
        {-2147483647 - 1, 1, "countOpening: stored count -2147483648 is outside 0 ... 5; counting on from 0"},
        {5, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RecordingStore::count = c.stored;
        tw::ScopedLogCapture log;
        countOpening<RecordingStore>(5);
        EXPECT_EQ(RecordingStore::count, c.counted);
        const std::vector<std::string> lines = log.take();
        EXPECT_EQ(lines, *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

} // namespace
