// Cost of one committed settings write (and of a read) on a store in a temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// The store is closed before its folder goes.
struct StoreFolder : tw::testing::TempFolder {
    ~StoreFolder() { tw::Settings::reset(); }
};

void BM_SettingsWriteInteger(benchmark::State& state) {
    StoreFolder folder;
    tw::Settings* settings = tw::Settings::open(folder.path());
    int i = 0;
    for (auto _ : state) {
        settings->setIntegerForKey("best_score", ++i);
    }
    benchmark::DoNotOptimize(settings->getIntegerForKey("best_score", 0));
}
BENCHMARK(BM_SettingsWriteInteger);

void BM_SettingsWriteStringManyKeys(benchmark::State& state) {
    StoreFolder folder;
    tw::Settings* settings = tw::Settings::open(folder.path());
    const std::string value(200, 'v');
    int i = 0;
    for (auto _ : state) {
        settings->setStringForKey("level_" + std::to_string(++i % 500), value);
    }
}
BENCHMARK(BM_SettingsWriteStringManyKeys);

void BM_SettingsReadInteger(benchmark::State& state) {
    StoreFolder folder;
    tw::Settings* settings = tw::Settings::open(folder.path());
    settings->setIntegerForKey("best_score", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings->getIntegerForKey("best_score", 0));
    }
}
BENCHMARK(BM_SettingsReadInteger);

} // namespace
