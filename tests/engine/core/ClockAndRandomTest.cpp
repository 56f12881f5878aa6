/*
 * Checks the headless and real-time clock, and the seeded random sources with the bounded draw and
 * shuffle built on generators. Clock mode and seeding are process-wide state, so the clock fixture
 * resets its clock around each test and the seeding tests unseed at their end. The draw and
 * shuffle tests pass in their own generator, either scripted, to count the draws, or a standard
 * engine with a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>
#include <span>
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
    // Resetting afterwards too keeps a changed mode or start from leaking into whatever runs next
    // in the process.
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
    // Starting at -1 shows that the zero microseconds were really written.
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
        // A frame is 16666.67 microseconds, shown as 16667. Rounding every step instead of the
        // total would put 60 frames at 1000020 microseconds, not one second, and 36000 steps would
        // drift further.
        long micros;
    } cases[] = {{1, 0, 16667}, {30, 0, 500000}, {60, 1, 0}, {1800, 30, 0}, {36000, 600, 0}};
    for (const Case& c : cases) {
        // Restarts the clock for each case, so frames of earlier cases don't add up.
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
    // A headless clock would have jumped by a million seconds; the margin allows for real time
    // passing between the two reads.
    EXPECT_LT(after - before, 100);
    EXPECT_GT(before, 1600000000L);
}

TEST(RandomTest, SeedingMakesBothSourcesRepeat)
{
    // Alternates both sources after a single seeding, so a source that the seed didn't restart
    // would break the repeat.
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
    // Seeding again rewinds both sources, so the first value of each is compared.
    seedRandom(7);
    EXPECT_NE(static_cast<long>(randomDevice()), fromGenerator);
    unseedRandomDevice();
}

// Hands out fixed 32-bit values, so a test can say which draws are thrown away.
struct ScriptedGenerator {
    using result_type = std::uint32_t;
    // The limits declare the full 32-bit range, as the standard's uniform random bit generators
    // must.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    // Running past the script throws from at(), so an unexpected extra draw fails the test.
    result_type operator()() { return values.at(used++); }
    std::vector<std::uint32_t> values;
    std::size_t used = 0;
};

// Values below 2^32 mod bound are thrown away, which leaves a count divisible by the bound and
// makes each residue equally likely. For bound 10 the limit is 6: 5 and 0 are rejected, then 6 is
// kept and gives 6 after three draws. Bound 0 returns 0 without drawing, while bound 1 still uses
// one value.
TEST(RandomTest, DrawBelowRejectsTheUnevenLowValuesAndTakesTheResidue)
{
    struct Case {
        std::uint32_t bound;
        std::vector<std::uint32_t> values;
        std::uint32_t drawn;
        std::size_t used;
    };
    // 2^32 mod 3 = 1, mod 10 = 6, mod (2^31 + 1) = 2^31 - 1, mod 2^31 = 0.
    const std::vector<Case> cases = {
        {3, {0, 5}, 2, 2},
        {3, {1}, 1, 1},
        {10, {5, 0, 6}, 6, 3},
        {10, {0xffffffffu}, 5, 1},
        {0x80000001u, {0x7ffffffeu, 0x7fffffffu}, 0x7fffffffu, 2},
        {0x80000001u, {0xffffffffu}, 0x7ffffffeu, 1},
        {0x80000000u, {0, 0xffffffffu}, 0, 1},
        {1, {12345}, 0, 1},
        {0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedGenerator generator{c.values};
        EXPECT_EQ(drawBelow(generator, c.bound), c.drawn) << "bound " << c.bound;
        // The number of values used exposes a wrong rejection even where the residue happens to
        // match.
        EXPECT_EQ(generator.used, c.used) << "bound " << c.bound;
    }
}

// The fixed figures come from a separate implementation of the 19937 Twister and of this shuffle: a
// change of algorithm changes every board a seed deals, which these catch.
TEST(RandomTest, DrawsAndShufflesAreTheFixedSequenceOfTheirSeed)
{
    // The standard fixes this engine's output but not that of its distributions or std::shuffle,
    // so these figures can hold on every library only through the engine's own draw and shuffle.
    std::mt19937 draws(7);
    std::vector<std::uint32_t> dice;
    for (int i = 0; i < 12; ++i) {
        dice.push_back(drawBelow(draws, 6));
    }
    EXPECT_EQ(dice, (std::vector<std::uint32_t>{3, 4, 1, 2, 1, 3, 5, 5, 4, 5, 4, 1}));

    std::mt19937 engine(20261225);
    std::array<int, 25> order{};
    std::iota(order.begin(), order.end(), 0);
    shuffle(std::span<int>(order), engine);
    EXPECT_EQ(order, (std::array<int, 25>{7, 15, 14, 12, 2, 23, 6, 24, 17, 4, 16, 20, 1, 11, 8, 5, 9, 3, 21, 22, 19,
                                          0, 10, 13, 18}));
}

TEST(RandomTest, ShuffleKeepsTheItemsAndLeavesShortListsUndrawn)
{
    // The script is empty, so a single draw would throw.
    ScriptedGenerator none;
    std::vector<int> empty;
    std::array<int, 1> one{4};
    shuffle(std::span<int>(empty), none);
    shuffle(std::span<int>(one), none);
    EXPECT_EQ(none.used, 0u);
    EXPECT_EQ(one[0], 4);

    std::mt19937 engine(3);
    std::array<int, 40> items{};
    std::iota(items.begin(), items.end(), 0);
    shuffle(std::span<int>(items), engine);
    std::array<int, 40> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 40> expected{};
    std::iota(expected.begin(), expected.end(), 0);
    // Equal after sorting means nothing was lost or duplicated. The seed is fixed, so the check
    // below that the order changed can't fail by chance.
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(items, expected);
}

}  // namespace
}  // namespace tw
