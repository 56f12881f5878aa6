#pragma once
// Runs one job over several bands of a picture's rows at once, on threads kept for the purpose.
// Each band is one thread's alone, so work on a pixel happens in the order it was given: the
// picture comes out the same as drawn on one thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::sdl {

class RowBands {
public:
    /// `bands` at least 1; one band runs on the calling thread, the others on their own.
    explicit RowBands(int bands);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    int bands() const { return _bands; }
    /// Calls `job(band)` for every band, in parallel, and returns when all have finished.
    void run(const std::function<void(int band)>& job);

private:
    void work(int band);

    int _bands;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    const std::function<void(int)>* _job = nullptr;
    std::uint64_t _generation = 0;
    int _running = 0;
    bool _stopping = false;
};

}  // namespace tw::sdl
