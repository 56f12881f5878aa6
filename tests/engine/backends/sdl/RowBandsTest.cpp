#include "engine/backends/sdl/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tw::sdl {
namespace {

// Every band runs exactly once a run, with fewer or more bands than threads, and a run returns only
// when all its bands are done.
TEST(RowBands, RunsEveryBandOnceAndReturnsWhenAllAreDone)
{
    for (int threads : {1, 2, 4}) {
        RowBands pool(threads);
        ASSERT_EQ(pool.threads(), threads);
        for (int bands : {1, threads, 3 * threads + 1}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
            for (int round = 1; round <= 20; ++round) {
                pool.run(bands, [&](int band) { ++runs[static_cast<std::size_t>(band)]; });
                for (int band = 0; band < bands; ++band) {
                    ASSERT_EQ(runs[static_cast<std::size_t>(band)].load(), round)
                        << threads << " threads, " << bands << " bands, band " << band;
                }
            }
        }
    }
    EXPECT_EQ(RowBands(0).threads(), 1);
}

// As many bands as threads run at the same time: each waits (a bounded while) for all to start.
TEST(RowBands, BandsRunAtTheSameTime)
{
    constexpr int kThreads = 4;
    RowBands pool(kThreads);
    std::atomic<int> arrived{0};
    std::atomic<int> sawAll{0};
    pool.run(kThreads, [&](int) {
        ++arrived;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (arrived.load() < kThreads && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        sawAll += arrived.load() == kThreads ? 1 : 0;
    });
    EXPECT_EQ(sawAll.load(), kThreads);
}

}  // namespace
}  // namespace tw::sdl
