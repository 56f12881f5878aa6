// Cost of one committed settings write (and of a read) on a store in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/Settings.h"

namespace {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~StoreFolder() {
        tw::Settings::reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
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
