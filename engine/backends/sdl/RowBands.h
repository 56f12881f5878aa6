#pragma once
// Runs one job over the bands of a picture's rows on several threads, kept for the purpose. The
// threads take the next band left until none is: one held up by the system leaves its share to the
// others. Each band is one thread's alone, so work on a pixel happens in the order it was given and
// the picture comes out the same as drawn on one thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::sdl {

class RowBands {
public:
    /// `threads` at least 1, the calling thread included.
    explicit RowBands(int threads);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    int threads() const { return _threads; }
    /// Calls `job(band)` once for every band 0 ... bands - 1, on all the threads at once, and
    /// returns when all have finished.
    void run(int bands, const std::function<void(int band)>& job);

private:
    void work();
    void takeBands();

    int _threads;
    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _start;
    std::condition_variable _done;
    const std::function<void(int)>* _job = nullptr;
    int _bands = 0;
    std::atomic<int> _next{0};
    std::uint64_t _generation = 0;
    int _running = 0;
    bool _stopping = false;
};

}  // namespace tw::sdl
