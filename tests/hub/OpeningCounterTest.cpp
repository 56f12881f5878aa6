#include "hub/OpeningCounter.h"

#include <gtest/gtest.h>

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
            RecordingStore::writes.clear();
            countOpening<RecordingStore>(c.cap);
            EXPECT_EQ(RecordingStore::count, expected) << "cap " << c.cap;
            ASSERT_GE(RecordingStore::writes.size(), 3u);
            EXPECT_EQ(RecordingStore::writes[0], "ingame");
            EXPECT_EQ(RecordingStore::writes[1], "pingjia");
        }
    }
}

TEST(OpeningCounter, StoredCountAboveTheCapComesBackToIt)
{
    RecordingStore::count = 41;
    countOpening<RecordingStore>(5);
    EXPECT_EQ(RecordingStore::count, 5);
}

} // namespace
