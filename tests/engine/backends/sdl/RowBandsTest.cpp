#include "engine/backends/sdl/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tw::sdl {
namespace {

// Every band runs exactly once a run, each run finishes all its bands before returning, and the
// bands of one run overlap in time (they do not wait for each other).
TEST(RowBands, RunsEveryBandOnceAndReturnsWhenAllAreDone)
{
    for (int count : {1, 2, 4}) {
        RowBands bands(count);
        ASSERT_EQ(bands.bands(), count);
        std::vector<int> runs(static_cast<std::size_t>(count), 0);
        for (int round = 1; round <= 50; ++round) {
            bands.run([&](int band) { ++runs[static_cast<std::size_t>(band)]; });
            for (int band = 0; band < count; ++band) {
                ASSERT_EQ(runs[static_cast<std::size_t>(band)], round) << count << " bands, band " << band;
            }
        }
        // Each band waits (a bounded while) for all the others to have started.
        std::atomic<int> arrived{0};
        std::atomic<int> sawAll{0};
        bands.run([&](int) {
            ++arrived;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (arrived.load() < count && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
            }
            sawAll += arrived.load() == count ? 1 : 0;
        });
        EXPECT_EQ(sawAll.load(), count) << count << " bands";
    }
    EXPECT_EQ(RowBands(0).bands(), 1);
}

}  // namespace
}  // namespace tw::sdl
