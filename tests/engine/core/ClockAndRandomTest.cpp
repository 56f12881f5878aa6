#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"

namespace tw {
namespace {

class PlatformClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::setMode(PlatformClock::Mode::Headless);
        PlatformClock::setHeadlessStart(PlatformClock::kDefaultStartSeconds);
    }
    void TearDown() override { SetUp(); }

    static void advanceFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            PlatformClock::advance(1.0 / 60.0);
        }
    }
};

TEST_F(PlatformClockTest, HeadlessTimeStartsAtTheFixedPoint)
{
    long sec = 0, usec = -1;
    PlatformClock::timeOfDay(sec, usec);
    EXPECT_EQ(sec, 1767225600L);
    EXPECT_EQ(usec, 0L);
}

TEST_F(PlatformClockTest, FramesAdvanceTheTimeOfDayExactly)
{
    struct Case {
        int frames;
        long seconds;
        long micros;
    } cases[] = {{1, 0, 16667}, {30, 0, 500000}, {60, 1, 0}, {1800, 30, 0}, {36000, 600, 0}};
    for (const Case& c : cases) {
        PlatformClock::setHeadlessStart(1000, 0);
        advanceFrames(c.frames);
        long sec = 0, usec = 0;
        PlatformClock::timeOfDay(sec, usec);
        EXPECT_EQ(sec, 1000 + c.seconds) << c.frames << " frames";
        EXPECT_EQ(usec, c.micros) << c.frames << " frames";
    }
}

TEST_F(PlatformClockTest, RealTimeModeIgnoresAdvances)
{
    PlatformClock::setMode(PlatformClock::Mode::RealTime);
    long before = 0, usec = 0;
    PlatformClock::timeOfDay(before, usec);
    PlatformClock::advance(1e6);
    long after = 0;
    PlatformClock::timeOfDay(after, usec);
    EXPECT_LT(after - before, 100);
    EXPECT_GT(before, 1600000000L);
}

TEST(RandomTest, SeedingMakesBothSourcesRepeat)
{
    auto draw = [](std::uint32_t seed) {
        seedRandom(seed);
        std::vector<long> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(lrand48());
            values.push_back(static_cast<long>(randomDevice()));
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_TRUE(isRandomSeeded());
    unseedRandomDevice();
    EXPECT_FALSE(isRandomSeeded());
}

TEST(RandomTest, TheSeededDeviceIsNotTheSameStreamAsTheLinearGenerator)
{
    seedRandom(7);
    long fromGenerator = lrand48();
    seedRandom(7);
    EXPECT_NE(static_cast<long>(randomDevice()), fromGenerator);
    unseedRandomDevice();
}

}  // namespace
}  // namespace tw
