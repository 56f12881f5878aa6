/*
 * Turns one line of a script into a command or an error text. The first word picks a row of the
 * grammar table, which gives the verb, the shape of its arguments and the usage text;
 * readArguments then fills the fields that the shape needs. Arguments are offered in two forms, as
 * separate words and as the untouched rest of the line, and the shape decides which one counts.
 * The words are views into the caller's line, so they must not be kept after the call.
 */
#include "desktop/DriverCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "desktop/Numbers.h"

namespace desktop {

namespace {

// '\r' is a blank too, so a script with Windows line ends reads the same.
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trim(std::string_view text)
{
    // Text of blanks alone has no first character to keep and gives an empty view. For " tap "
    // first is 1 and last is 3, so the length is 3 - 1 + 1 = 3.
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = text.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        // The last word has no blank after it, and min turns that npos into the end of the text:
        // in "up 1 2" the last word starts at 5 and ends at 6. The next search then finds nothing
        // and the loop stops. Runs of blanks make no empty words.
        const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        result.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return result;
}

// How the words after the verb are read.
enum class Shape { NONE, COUNT, SECONDS, POINT, PATH, OPTIONAL_PATH, DRAG, REST, VIDEO, KEY };

// One row of the table. The usage text is what the script gets back when the arguments do not fit
// the shape.
struct Grammar {
    Verb verb;
    Shape shape;
    const char* usage;
};

// The limits in the usage texts are written by hand, so they must change together with
// kMostFrames, kLongestWait and kMostDragSteps. The keys are views of string literals, which live
// as long as the program.
const std::map<std::string_view, Grammar>& grammar()
{
    static const std::map<std::string_view, Grammar> table = {
        {"frames", {Verb::FRAMES, Shape::COUNT, "frames N (N a whole number from 0 to 1000000)"}},
        {"wait", {Verb::WAIT, Shape::SECONDS, "wait S (S seconds from 0 to 86400)"}},
        {"touch", {Verb::TOUCH, Shape::POINT, "touch X Y"}},
        {"down", {Verb::DOWN, Shape::POINT, "down X Y"}},
        {"move", {Verb::MOVE, Shape::POINT, "move X Y"}},
        {"up", {Verb::UP, Shape::POINT, "up X Y"}},
        {"cancel", {Verb::CANCEL, Shape::POINT, "cancel X Y"}},
        {"tap", {Verb::TAP, Shape::PATH, "tap PATH"}},
        {"drag", {Verb::DRAG, Shape::DRAG, "drag X1 Y1 X2 Y2 [STEPS] (STEPS from 1 to 10000)"}},
        {"dump", {Verb::DUMP, Shape::OPTIONAL_PATH, "dump [PATH]"}},
        {"find", {Verb::FIND, Shape::PATH, "find PATH"}},
        {"setting", {Verb::SETTING, Shape::REST, "setting KEY"}},
        {"file", {Verb::FILE, Shape::REST, "file NAME"}},
        {"background", {Verb::BACKGROUND, Shape::NONE, "background"}},
        {"foreground", {Verb::FOREGROUND, Shape::NONE, "foreground"}},
        {"video", {Verb::VIDEO, Shape::VIDEO, "video ready|none|close"}},
        {"calls", {Verb::CALLS, Shape::NONE, "calls"}},
        {"sounds", {Verb::SOUNDS, Shape::NONE, "sounds"}},
        {"log", {Verb::LOG, Shape::NONE, "log"}},
        {"objects", {Verb::OBJECTS, Shape::NONE, "objects"}},
        {"screenshot", {Verb::SCREENSHOT, Shape::REST, "screenshot FILE"}},
        {"key", {Verb::KEY, Shape::KEY, "key NAME (modifiers before it: Ctrl+Z, Ctrl+Shift+Z, Alt+Return)"}},
        {"keydown", {Verb::KEYDOWN, Shape::KEY, "keydown NAME"}},
        {"keyup", {Verb::KEYUP, Shape::KEY, "keyup NAME"}},
        {"quit", {Verb::QUIT, Shape::NONE, "quit"}},
    };
    return table;
}

// A coordinate must also fit a float: a larger one would become infinite in the point.
bool fitsFloat(const std::optional<double>& value)
{
    // An empty value fails as well. The largest float is about 3.4e38, so both 1e39 and -1e39 are
    // refused.
    return value && std::abs(*value) <= std::numeric_limits<float>::max();
}

std::optional<tw::Vec2> point(std::string_view x, std::string_view y)
{
    const auto px = parseReal(x);
    const auto py = parseReal(y);
    if (!fitsFloat(px) || !fitsFloat(py)) {
        return std::nullopt;
    }
    return tw::Vec2{static_cast<float>(*px), static_cast<float>(*py)};
}

// "Ctrl+Shift+Z": modifier names, each followed by '+', then the key's name.
bool readKey(std::string_view text, DriverCommand& command, std::string& why)
{
    static const std::map<std::string, unsigned> modifiers = {
        {"ctrl", tw::MOD_CTRL}, {"shift", tw::MOD_SHIFT}, {"alt", tw::MOD_ALT}};
    command.modifiers = tw::MOD_NONE;
    // A '+' at the very end belongs to the key's name, not to a modifier: "Ctrl++" loses "Ctrl+"
    // and leaves "+" as the name. "Ctrl+Shift+Z" goes round twice and leaves "Z".
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size();
         plus = text.find('+')) {
        std::string word(text.substr(0, plus));
        // Modifiers match in either case, while the key's name is passed on as written. The
        // unsigned char matters: tolower is undefined for negative values, which a plain char can
        // hold.
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto found = modifiers.find(word);
        if (found == modifiers.end()) {
            why = "unknown modifier \"" + std::string(text.substr(0, plus)) + "\"";
            return false;
        }
        command.modifiers |= found->second;
        text.remove_prefix(plus + 1);
    }
    command.key = tw::keyCodeFromName(std::string(text));
    if (command.key == tw::KeyCode::NONE) {
        why = "unknown key \"" + std::string(text) + "\"";
        return false;
    }
    return true;
}

// Fills the arguments of `command`; false when they do not fit its shape.
bool readArguments(Shape shape, const std::vector<std::string_view>& args, std::string_view rest,
                   DriverCommand& command, std::string& why)
{
    // Fallbacks such as value_or(0) only fill the field; the returned false makes the caller drop
    // the command. `why` is set by the path and key readers, and the other shapes leave the usage
    // text to explain the failure.
    switch (shape) {
    case Shape::NONE:
        return args.empty();
    case Shape::COUNT: {
        const auto count = args.size() == 1 ? parseInteger<unsigned long>(args[0], 0, DriverCommand::kMostFrames)
                                            : std::nullopt;
        command.frames = count.value_or(0);
        return count.has_value();
    }
    case Shape::SECONDS: {
        const auto seconds = args.size() == 1 ? parseReal(args[0]) : std::nullopt;
        command.seconds = seconds.value_or(0.0);
        // Both ends are allowed: 0 and 86400 pass.
        return seconds && *seconds >= 0.0 && *seconds <= DriverCommand::kLongestWait;
    }
    case Shape::POINT: {
        const auto at = args.size() == 2 ? point(args[0], args[1]) : std::nullopt;
        command.point = at.value_or(tw::Vec2{});
        return at.has_value();
    }
    case Shape::DRAG: {
        if (args.size() != 4 && args.size() != 5) {
            return false;
        }
        const auto from = point(args[0], args[1]);
        const auto to = point(args[2], args[3]);
        // Without a fifth word the default of 10 steps applies. A fifth word that is not a number
        // from 1 to 10000 fails the whole drag instead of falling back to the default.
        const auto steps = args.size() == 5 ? parseInteger<unsigned>(args[4], 1, DriverCommand::kMostDragSteps)
                                            : std::optional<unsigned>(DriverCommand::kDefaultDragSteps);
        command.point = from.value_or(tw::Vec2{});
        command.to = to.value_or(tw::Vec2{});
        command.steps = steps.value_or(DriverCommand::kDefaultDragSteps);
        return from && to && steps;
    }
    case Shape::OPTIONAL_PATH:
        // No path is valid here and leaves command.path empty; anything else is read exactly as
        // for PATH.
        if (rest.empty()) {
            return true;
        }
        [[fallthrough]];
    case Shape::PATH: {
        auto path = parseNodePath(rest, why);
        command.path = path.value_or(NodePath{});
        return path.has_value();
    }
    case Shape::REST:
        command.argument = std::string(rest);
        return !rest.empty();
    case Shape::VIDEO: {
        static const std::map<std::string_view, VideoRequest> requests = {
            {"ready", VideoRequest::READY}, {"none", VideoRequest::NONE}, {"close", VideoRequest::CLOSE}};
        // A wrong number of words is mapped to end(), so it fails in the same place as an unknown
        // word.
        const auto found = args.size() == 1 ? requests.find(args[0]) : requests.end();
        if (found == requests.end()) {
            return false;
        }
        command.video = found->second;
        return true;
    }
    case Shape::KEY:
        // With no key given, readKey is not called and `why` stays empty, so the error is the
        // usage text alone.
        return !rest.empty() && readKey(rest, command, why);
    }
    return false;
}

}  // namespace

ParsedLine parseDriverCommand(std::string_view line)
{
    const std::string_view text = trim(line);
    // '#' marks a comment only as the first character after blanks. In "quit # now" it is an
    // ordinary word, and the line fails because quit takes no arguments.
    if (text.empty() || text.front() == '#') {
        return {DriverCommand{}, {}};
    }
    const std::vector<std::string_view> all = words(text);
    // `text` is not empty here, so there is at least one word.
    const std::string_view verb = all.front();
    const auto entry = grammar().find(verb);
    if (entry == grammar().end()) {
        return {std::nullopt, "unknown command \"" + std::string(verb) + "\""};
    }
    const Grammar& rule = entry->second;
    DriverCommand command;
    command.verb = rule.verb;
    const std::vector<std::string_view> args(all.begin() + 1, all.end());
    // Blanks inside the rest are kept: "file my  save.plist" gives the name "my  save.plist" with
    // both spaces, although `args` holds two words.
    const std::string_view rest = trim(text.substr(verb.size()));
    std::string why;
    if (!readArguments(rule.shape, args, rest, command, why)) {
        std::string error = "usage: " + std::string(rule.usage);
        // For "key Foo+Z" the usage text is followed by (unknown modifier "Foo").
        if (!why.empty()) {
            error += " (" + why + ")";
        }
        return {std::nullopt, error};
    }
    return {command, {}};
}

}  // namespace desktop
