/*
 * Turns the program's arguments into an Options value. Two tables drive it: one maps bare switches
 * to bool fields, the other maps options with a value to a setter that converts, stores and judges
 * it. The parser walks the arguments once, splits off an inline value, tries the switches first
 * and the setters second, and stops at the first error. A new option needs an entry in one table
 * and a line in the usage text.
 */
#include "desktop/CommandLine.h"

#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "desktop/Numbers.h"

namespace desktop {

namespace {

// Whole numbers up to this size convert to float exactly, so the frame size loses nothing in
// tw::Size.
constexpr int kLargestFrameSide = 16384;
constexpr unsigned long kMostFrames = 100'000'000;

// Splits at the first lower-case x: "750x1334" gives 750 and 1334. Both sides must lie in 1 to
// 16384, so "0x100" and "750x" yield nothing.
std::optional<tw::Size> parseFrameSize(std::string_view text)
{
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = parseInteger<int>(text.substr(0, cross), 1, kLargestFrameSide);
    const auto height = parseInteger<int>(text.substr(cross + 1), 1, kLargestFrameSide);
    if (!width || !height) {
        return std::nullopt;
    }
    return tw::Size{static_cast<float>(*width), static_cast<float>(*height)};
}

using Setter = std::function<bool(Options&, std::string_view value)>;

// The transparent std::less<> lets find() take a string_view without building a std::string for
// each lookup.
const std::map<std::string, bool Options::*, std::less<>>& switches()
{
    static const std::map<std::string, bool Options::*, std::less<>> table = {
        {"--headless", &Options::headless}, {"--offscreen", &Options::offscreen}, {"--no-ads", &Options::noAds},
        {"--no-video", &Options::noVideo},  {"--demo", &Options::demo},           {"--help", &Options::help},
    };
    return table;
}

// The lambda copies the member pointer, so the setter stays valid after this function returns. The
// field is assigned before the empty check, so a refused empty value still clears it.
Setter text(std::string Options::*field)
{
    return [field](Options& options, std::string_view value) {
        options.*field = std::string(value);
        return !value.empty();
    };
}

// Options that take a value; each answers whether the value is acceptable.
const std::map<std::string, Setter, std::less<>>& valued()
{
    static const std::map<std::string, Setter, std::less<>> table = {
        {"--data-dir", text(&Options::dataDir)},
        {"--resources", text(&Options::resources)},
        {"--script", text(&Options::script)},
        {"--screenshot", text(&Options::screenshot)},
        {"--seed",
         [](Options& options, std::string_view value) {
             // An optional keeps "--seed 0" apart from no seed at all. A refused value leaves it
             // empty, even if an earlier --seed had filled it.
             options.seed = parseInteger<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max());
             return options.seed.has_value();
         }},
        {"--start-time",
         [](Options& options, std::string_view value) {
             options.startTime = parseInteger<long>(value, 0, std::numeric_limits<long>::max());
             return options.startTime.has_value();
         }},
        {"--frame-size",
         [](Options& options, std::string_view value) {
             const auto size = parseFrameSize(value);
             // Assigned only on success, so a bad size leaves the default or the earlier size in
             // place.
             if (size) {
                 options.frameSize = *size;
             }
             return size.has_value();
         }},
        {"--frames",
         [](Options& options, std::string_view value) {
             // Zero is accepted, and differs from leaving the option out, which keeps the optional
             // empty.
             options.frames = parseInteger<unsigned long>(value, 0, kMostFrames);
             return options.frames.has_value();
         }},
    };
    return table;
}

}  // namespace

// Options are applied as they are met: a repeated one overrides the earlier, and after a false
// return the fields set before the error stay set. The error text is written only on failure.
bool parseCommandLine(const std::vector<std::string>& arguments, Options& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" passes "a=b" on. Both views point
        // into the arguments vector, which stays unchanged throughout.
        if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        // A switch takes no value: "--demo=1" falls through to the second table, is not found
        // there and is reported as unknown.
        if (auto flag = switches().find(argument); flag != switches().end() && !inlineValue) {
            options.*(flag->second) = true;
            continue;
        }
        const auto setter = valued().find(argument);
        if (setter == valued().end()) {
            error = "unknown option " + arguments[i];
            return false;
        }
        // "--seed=" passes this test, since its inline value is present though empty; the setter
        // then judges it.
        if (!inlineValue && i + 1 >= arguments.size()) {
            error = std::string(argument) + " needs a value";
            return false;
        }
        // The increment consumes the next argument, so the loop does not read it as an option. It
        // is taken whatever it looks like: "--script --demo" names a script called "--demo".
        const std::string_view value = inlineValue ? *inlineValue : std::string_view(arguments[++i]);
        if (!setter->second(options, value)) {
            error = "bad value \"" + std::string(value) + "\" for " + std::string(argument);
            return false;
        }
    }
    return true;
}

// The ranges and defaults are written out by hand here, so a change to the setters' limits or to
// the defaults in Options must be repeated in this text.
std::string usage()
{
    return "usage: tarnwick-puzzles [options]\n"
           "\n"
           "Opens the puzzle collection in a window, or runs it without one for tests and scripts.\n"
           "\n"
           "  --headless           no window: frames of exactly 1/60 s, time starts at --start-time\n"
           "  --offscreen          draw without a display (software renderer); implies the headless clock\n"
           "  --data-dir DIR       the writable folder (default $XDG_DATA_HOME/tarnwick-puzzles)\n"
           "  --resources DIR      the resource folder (default: ../res beside bin/, or the install prefix)\n"
           "  --seed N             seed the 48-bit generator and the random device (0 to 4294967295)\n"
           "  --start-time SECONDS where the headless time of day starts (seconds since 1970)\n"
           "  --frame-size WxH     the device frame the design size comes from (default 750x1334)\n"
           "  --script FILE|-      run driver commands from FILE (- for standard input), one JSON answer a line\n"
           "  --screenshot FILE    write a PNG of the last frame (after --frames N or the script)\n"
           "  --frames N           run N frames, then stop (with a window: N frames of real time)\n"
           "  --no-ads             interstitials show nothing and rewarded videos pay at once\n"
           "  --no-video           no rewarded video is ever available\n"
           "  --demo               the engine demo scene in place of the collection\n"
           "  --help               this text\n"
           "\n"
           "Without a display, run it with --headless (and --offscreen for screenshots) or under xvfb-run.\n"
           "The driver protocol is described in docs/driver.md.\n";
}

}  // namespace desktop
