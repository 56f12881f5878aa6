/*
 * Formats debug lines and hands each one to a bounded history, to the active scoped captures and
 * to one output. log() formats and passes the result to Log::write(), which does the distribution.
 * One mutex guards all the shared state, but output happens after it is released.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

namespace tw {

namespace {

// Lines kept for capture() when nobody reads them (a long play session must not grow without end).
constexpr std::size_t kMaxKeptLines = 10000;

// The mutex also covers the lines_ of each registered ScopedLogCapture, which write() fills
// through the pointers in scopes.
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::deque<std::string> kept;
    std::vector<std::vector<std::string>*> scopes;
};

LogState& state() {
    static LogState* s = new LogState; // never destroyed: lines may be written during exit
    return *s;
}

std::string format(const char* fmt, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative result is a formatting error; it yields an empty line, as empty output does.
    if (needed <= 0) {
        return {};
    }
    std::string line(static_cast<std::size_t>(needed), '\0');
    // The extra byte is for the terminator, which lands on the string's own closing null.
    std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    return line;
}

} // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    Log::write(line);
}

void Log::write(std::string_view text) {
    // One call is one line: a trailing newline is dropped, inner ones are kept as they are.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    LogState& s = state();
    Log::Sink sink;
    {
        std::lock_guard lock(s.mutex);
        // At the limit the oldest line makes room, so capture() returns the latest 10000 at most.
        if (s.kept.size() == kMaxKeptLines) {
            s.kept.pop_front();
        }
        s.kept.emplace_back(text);
        for (auto* scope : s.scopes) {
            scope->emplace_back(text);
        }
        sink = s.sink; // called outside the lock so a sink may log itself
    }
    if (sink) {
        sink(text);
    } else {
        // The precision bounds the output because a string_view need not end in a null.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::vector<std::string> Log::capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> lines(std::make_move_iterator(s.kept.begin()), std::make_move_iterator(s.kept.end()));
    s.kept.clear();
    return lines;
}

void Log::clearCaptured() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

ScopedLogCapture::ScopedLogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The address of lines_ is registered, so the object must stay in place until its destructor
    // removes it.
    s.scopes.push_back(&lines_);
}

ScopedLogCapture::~ScopedLogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.scopes.erase(std::remove(s.scopes.begin(), s.scopes.end(), &lines_), s.scopes.end());
}

std::vector<std::string> ScopedLogCapture::take() {
    std::lock_guard lock(state().mutex);
    // The capture stays registered and goes on collecting into the emptied vector.
    return std::exchange(lines_, {});
}

bool ScopedLogCapture::contains(std::string_view text) {
    std::lock_guard lock(state().mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace tw
