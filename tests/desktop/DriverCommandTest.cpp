/*
 * Checks the parser that turns one line of the driver's text protocol into a DriverCommand.
 * parseDriverCommand returns a ParsedLine that holds either a command or an error text, and the
 * verb decides which of the command's other fields, such as point, path or frames, carry its
 * arguments. The tests go from valid verbs and arguments to exact error texts, and end with random
 * lines that must give one of the two results.
 */
#include "desktop/DriverCommand.h"

#include <gtest/gtest.h>

#include <random>

namespace desktop {
namespace {

// Helper for lines that should be valid. A failed parse fails the test with the parser's reason,
// and value_or then hands back a default command, so the caller's checks can go on without reading
// an empty optional.
DriverCommand parsed(std::string_view line)
{
    const ParsedLine result = parseDriverCommand(line);
    EXPECT_TRUE(result.command.has_value()) << line << ": " << result.error;
    return result.command.value_or(DriverCommand{});
}

TEST(DriverCommand, ReadsEveryCommandOfTheProtocol)
{
    struct Case {
        const char* line;
        Verb verb;
    };
    // An empty line, a line of blanks and a comment are valid and give NOTHING rather than an
    // error. Blanks around a command are dropped, and so is the carriage return left over from a
    // line that ended in CR LF. dump works with or without a path.
    const Case cases[] = {
        {"frames 3", Verb::FRAMES},       {"wait 0.5", Verb::WAIT},         {"touch 1 2", Verb::TOUCH},
        {"down 1 2", Verb::DOWN},         {"move 1 2", Verb::MOVE},         {"up 1 2", Verb::UP},
        {"cancel 1 2", Verb::CANCEL},     {"tap a/b", Verb::TAP},           {"drag 1 2 3 4", Verb::DRAG},
        {"dump", Verb::DUMP},             {"dump a", Verb::DUMP},           {"find #3", Verb::FIND},
        {"setting key", Verb::SETTING},   {"file a.plist", Verb::FILE},     {"background", Verb::BACKGROUND},
        {"foreground", Verb::FOREGROUND}, {"video ready", Verb::VIDEO},     {"calls", Verb::CALLS},
        {"sounds", Verb::SOUNDS},         {"log", Verb::LOG},               {"screenshot a.png", Verb::SCREENSHOT},
        {"objects", Verb::OBJECTS},       {"key Escape", Verb::KEY},        {"keydown Left", Verb::KEYDOWN},
        {"keyup Left", Verb::KEYUP},
        {"quit", Verb::QUIT},             {"", Verb::NOTHING},              {"   \t", Verb::NOTHING},
        {"# a comment", Verb::NOTHING},   {"  frames 1  \r", Verb::FRAMES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.line).verb, c.verb) << c.line;
    }
}

TEST(DriverCommand, ReadsArguments)
{
    // Both ends of the allowed range, 1000000 and 0; the rejection test tries 1000001.
    EXPECT_EQ(parsed("frames 1000000").frames, 1000000ul);
    EXPECT_EQ(parsed("frames 0").frames, 0ul);
    EXPECT_DOUBLE_EQ(parsed("wait 2.25").seconds, 2.25);
    // 1e2 is read as 100, so coordinates may be written with an exponent.
    EXPECT_EQ(parsed("touch -3.5 1e2").point, (tw::Vec2{-3.5f, 100.0f}));

    // point is where the drag starts and to is where it ends. Without a fifth number the step
    // count is the default.
    const DriverCommand drag = parsed("drag 10 20 30 40");
    EXPECT_EQ(drag.point, (tw::Vec2{10, 20}));
    EXPECT_EQ(drag.to, (tw::Vec2{30, 40}));
    EXPECT_EQ(drag.steps, DriverCommand::kDefaultDragSteps);
    EXPECT_EQ(parsed("drag 10 20 30 40 3").steps, 3u);

    EXPECT_TRUE(parsed("dump").path.empty());
    // The slash separates the steps, so the name "play button" keeps its blank. A step that begins
    // with # is a tag: #101 sets byTag and gives tag 101.
    const NodePath path = parsed("tap layer/#101/play button").path;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].name, "layer");
    EXPECT_TRUE(path[1].byTag);
    EXPECT_EQ(path[1].tag, 101);
    EXPECT_EQ(path[2].name, "play button");

    // Blanks around the argument are dropped, while those inside it stay, so a file name may
    // contain them.
    EXPECT_EQ(parsed("setting  user_data_gold ").argument, "user_data_gold");
    EXPECT_EQ(parsed("screenshot /tmp/a b.png").argument, "/tmp/a b.png");
    EXPECT_EQ(parsed("video none").video, VideoRequest::NONE);
    EXPECT_EQ(parsed("video close").video, VideoRequest::CLOSE);

    // Modifiers are joined with plus signs, read without regard to case, and collected as bits:
    // ctrl+shift+z gives MOD_CTRL | MOD_SHIFT. A key name may contain a blank, as in Keypad 5, and
    // Return stands for the ENTER key code.
    struct Key {
        const char* line;
        tw::KeyCode key;
        unsigned modifiers;
    } keys[] = {
        {"key Return", tw::KeyCode::ENTER, tw::MOD_NONE},
        {"keydown Keypad 5", tw::KeyCode::KEYPAD_5, tw::MOD_NONE},
        {"key Ctrl+Z", tw::KeyCode::KEY_Z, tw::MOD_CTRL},
        {"keyup ctrl+shift+z", tw::KeyCode::KEY_Z, tw::MOD_CTRL | tw::MOD_SHIFT},
        {"key Alt+Return", tw::KeyCode::ENTER, tw::MOD_ALT},
        {"key Shift+Tab", tw::KeyCode::TAB, tw::MOD_SHIFT},
        {"key Ctrl+Keypad 0", tw::KeyCode::KEYPAD_0, tw::MOD_CTRL},
    };
    for (const Key& key : keys) {
        const DriverCommand command = parsed(key.line);
        EXPECT_EQ(command.key, key.key) << key.line;
        EXPECT_EQ(command.modifiers, key.modifiers) << key.line;
    }
}

TEST(DriverCommand, RejectsUnknownCommandsAndBadArguments)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // Verbs are case-sensitive, so Frames is unknown. 2.21e40, -1e39 and 1e300 are readable
    // numbers but lie beyond the largest float, about 3.4e38, and are refused instead of becoming
    // infinite coordinates. Where a path, a key name or a modifier is at fault, the reason follows
    // the usage in brackets.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"Frames 1", "unknown command \"Frames\""},
        {"frames", "usage: frames N (N a whole number from 0 to 1000000)"},
        {"frames -1", "usage: frames N (N a whole number from 0 to 1000000)"},
        {"frames 1000001", "usage: frames N (N a whole number from 0 to 1000000)"},
        {"frames 1.5", "usage: frames N (N a whole number from 0 to 1000000)"},
        {"frames 1 2", "usage: frames N (N a whole number from 0 to 1000000)"},
        {"wait -1", "usage: wait S (S seconds from 0 to 86400)"},
        {"wait nan", "usage: wait S (S seconds from 0 to 86400)"},
        {"wait inf", "usage: wait S (S seconds from 0 to 86400)"},
        {"touch 1", "usage: touch X Y"},
        {"touch 1 y", "usage: touch X Y"},
        {"up 12 2.21e40", "usage: up X Y"},
        {"move -1e39 0", "usage: move X Y"},
        {"drag 0 0 1e300 0", "usage: drag X1 Y1 X2 Y2 [STEPS] (STEPS from 1 to 10000)"},
        {"down 1 2 3", "usage: down X Y"},
        {"drag 1 2 3", "usage: drag X1 Y1 X2 Y2 [STEPS] (STEPS from 1 to 10000)"},
        {"drag 1 2 3 4 0", "usage: drag X1 Y1 X2 Y2 [STEPS] (STEPS from 1 to 10000)"},
        {"tap", "usage: tap PATH (empty path)"},
        {"tap a//b", "usage: tap PATH (empty name in path \"a//b\")"},
        {"find a/", "usage: find PATH (empty name in path \"a/\")"},
        {"find #x", "usage: find PATH (bad tag \"#x\" in path)"},
        {"setting", "usage: setting KEY"},
        {"file", "usage: file NAME"},
        {"screenshot", "usage: screenshot FILE"},
        {"video", "usage: video ready|none|close"},
        {"video later", "usage: video ready|none|close"},
        {"key", "usage: key NAME (modifiers before it: Ctrl+Z, Ctrl+Shift+Z, Alt+Return)"},
        {"key Jump", "usage: key NAME (modifiers before it: Ctrl+Z, Ctrl+Shift+Z, Alt+Return) (unknown key \"Jump\")"},
        {"keydown Hyper+A", "usage: keydown NAME (unknown modifier \"Hyper\")"},
        {"keyup Ctrl+", "usage: keyup NAME (unknown key \"Ctrl+\")"},
        {"quit now", "usage: quit"},
        {"calls 1", "usage: calls"},
        {"objects 2", "usage: objects"},
    };
    for (const Case& c : cases) {
        const ParsedLine result = parseDriverCommand(c.line);
        EXPECT_FALSE(result.command.has_value()) << c.line;
        EXPECT_EQ(result.error, c.error) << c.line;
    }
}

TEST(DriverCommand, AnyTextGivesACommandOrAReason)
{
    // Words of the protocol mixed with noise, so many lines get past the verb.
    const std::string pieces[] = {"frames", "wait",  "tap",  "drag", "video", "dump", "#", "/", " ",  "\t",
                                  "1",      "-2.5",  "1e99", "nan",  "ready", "a",    "\xff", std::string("\0", 1), "99999999999"};
    // The seed is fixed and the standard defines the output of mt19937 exactly, so a line that
    // fails in one run comes up again in the next.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        // A line has 0 to 7 pieces, and about one piece in three is followed by a random byte,
        // which may be a zero or a line break.
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            line += pieces[random() % std::size(pieces)];
            if (random() % 3 == 0) {
                line += static_cast<char>(random() % 256);
            }
        }
        const ParsedLine result = parseDriverCommand(line);
        // On two booleans EXPECT_NE means that exactly one holds: a command with an empty error,
        // or no command and a reason. An empty line gives NOTHING, which counts as a command.
        EXPECT_NE(result.command.has_value(), !result.error.empty()) << line;
    }
}

}  // namespace
}  // namespace desktop
