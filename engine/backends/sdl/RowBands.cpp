#include "engine/backends/sdl/RowBands.h"

#include <algorithm>

namespace tw::sdl {

RowBands::RowBands(int bands) : _bands(std::max(1, bands))
{
    for (int band = 1; band < _bands; ++band) {
        _threads.emplace_back([this, band] { work(band); });
    }
}

RowBands::~RowBands()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _start.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void RowBands::run(const std::function<void(int band)>& job)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _running = _bands - 1;
        ++_generation;
    }
    _start.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _running == 0; });
    _job = nullptr;
}

void RowBands::work(int band)
{
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _start.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) {
                return;
            }
            seen = _generation;
            job = _job;
        }
        (*job)(band);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            --_running;
        }
        _done.notify_one();
    }
}

}  // namespace tw::sdl
