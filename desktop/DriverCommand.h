#pragma once
// One line of a driver script, read into a command. Pure: no engine state is touched, so any
// text can be thrown at it.

#include <optional>
#include <string>
#include <string_view>

#include "desktop/NodePath.h"
#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"

namespace desktop {

enum class Verb {
    NOTHING,  // an empty line or a comment: no answer
    FRAMES,
    WAIT,
    TOUCH,
    DOWN,
    MOVE,
    UP,
    CANCEL,
    TAP,
    DRAG,
    DUMP,
    FIND,
    SETTING,
    FILE,
    BACKGROUND,
    FOREGROUND,
    VIDEO,
    CALLS,
    SOUNDS,
    LOG,
    OBJECTS,
    SCREENSHOT,
    KEY,
    KEYDOWN,
    KEYUP,
    QUIT,
};

enum class VideoRequest { READY, NONE, CLOSE };

struct DriverCommand {
    static constexpr unsigned long kMostFrames = 1'000'000;
    static constexpr double kLongestWait = 86'400.0;
    static constexpr unsigned kDefaultDragSteps = 10;
    static constexpr unsigned kMostDragSteps = 10'000;

    Verb verb = Verb::NOTHING;
    /// frames N
    unsigned long frames = 0;
    /// wait S
    double seconds = 0.0;
    /// The point of touch, down, move, up, cancel; the start of drag.
    tw::Vec2 point;
    /// The end of drag.
    tw::Vec2 to;
    unsigned steps = kDefaultDragSteps;
    /// tap, find and dump (empty for the whole tree).
    NodePath path;
    /// setting KEY, file NAME, screenshot FILE.
    std::string argument;
    VideoRequest video = VideoRequest::READY;
    /// key, keydown and keyup: the key and the modifiers written before it (KeyModifier bits).
    tw::KeyCode key = tw::KeyCode::NONE;
    unsigned modifiers = tw::MOD_NONE;
};

struct ParsedLine {
    std::optional<DriverCommand> command;
    /// Why the line is not a command (when `command` is empty).
    std::string error;
};

/// Lines are words separated by blanks; PATH, KEY, NAME and FILE take the rest of the line.
/// Blank lines and lines starting with '#' are NOTHING.
ParsedLine parseDriverCommand(std::string_view line);

}  // namespace desktop
