/*
 * Shares out numbered bands among a fixed set of threads. run() publishes the job under the mutex,
 * raises the generation, wakes the workers and takes bands itself; an atomic counter gives each
 * band to one thread. It returns once every worker has reported back. The job's fields are shared,
 * so one run must end before another begins.
 */
#include "engine/backends/sdl/RowBands.h"

#include <algorithm>

namespace tw::sdl {

RowBands::RowBands(int threads) : _threads(std::max(1, threads))
{
    // Counts from 1 because the caller of run() is a thread too: 4 threads start 3 workers, 1
    // starts none.
    for (int i = 1; i < _threads; ++i) {
        _workers.emplace_back([this] { work(); });
    }
}

RowBands::~RowBands()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _start.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void RowBands::run(int bands, const std::function<void(int band)>& job)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _bands = bands;
        _next = 0;
        // Counts every worker, even one that will find no band left, so none can still be using
        // the job when run() returns and the caller's function goes away.
        _running = _threads - 1;
        ++_generation;
    }
    _start.notify_all();
    takeBands();
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _running == 0; });
    _job = nullptr;
}

// Runs the bands nobody has taken yet.
void RowBands::takeBands()
{
    for (int band = _next++; band < _bands; band = _next++) {
        (*_job)(band);
    }
}

void RowBands::work()
{
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // Comparing generations lets a worker that was not yet waiting at the notification
            // still find the new job, and keeps a spurious wake-up from repeating the old one.
            _start.wait(lock, [&] { return _stopping || _generation != seen; });
            if (_stopping) {
                return;
            }
            seen = _generation;
        }
        takeBands();
        {
            // Changed under the mutex, so that run() cannot miss it between testing the count and
            // going to sleep.
            std::lock_guard<std::mutex> lock(_mutex);
            --_running;
        }
        _done.notify_one();
    }
}

}  // namespace tw::sdl
