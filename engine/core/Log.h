#pragma once
// The debug log: one line per call, to stderr unless a sink is installed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Writes one printf-style debug line (UTF-8, no trailing newline needed).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces where lines go; an empty sink restores stderr.
    static void setSink(Sink sink);

    // Writes an already formatted line (no printf parsing).
    static void write(std::string_view line);

    // Lines written since the previous call (or since the process started); every line is kept
    // for this in addition to going to the sink.
    static std::vector<std::string> capture();

    // Drops the lines kept for capture().
    static void clearCaptured();
};

// Collects the lines written during its lifetime; restores nothing else.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // Lines written since construction (or the previous take()).
    std::vector<std::string> take();
    // True when some line written so far contains the text.
    bool contains(std::string_view text);

private:
    std::vector<std::string> lines_;
};

} // namespace tw
