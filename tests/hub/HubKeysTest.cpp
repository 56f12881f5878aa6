// The hub by keys, through the real program: 1 … 4 and the focus ring (arrows, Tab, Shift+Tab,
// then Return or Space) open the games exactly as the taps on the buttons do (same screens, sounds
// and stored keys), and keys that mean nothing on the hub change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/ScriptRun.h"

namespace {

// What the hub looks like after a press, by keys or by taps.
const std::vector<std::string> kLooks = {"frames 2", "sounds", "setting user_data_game_count", "dump", "wait 1",
                                         "dump"};

std::vector<std::string> script(const std::vector<std::string>& press)
{
    std::vector<std::string> lines = {"wait 1", "sounds"};
    lines.insert(lines.end(), press.begin(), press.end());
    lines.insert(lines.end(), kLooks.begin(), kLooks.end());
    return lines;
}

// The answers after the press.
std::vector<std::string> looksAfter(const std::string& name, const std::vector<std::string>& press)
{
    const std::vector<std::string> lines = script(press);
    std::vector<std::string> answers = scriptrun::run(name, lines);
    EXPECT_EQ(answers.size(), lines.size()) << name;
    if (answers.size() < kLooks.size()) {
        return {};
    }
    return {answers.end() - static_cast<long>(kLooks.size()), answers.end()};
}

TEST(HubKeys, EachKeyOpensTheGameItsButtonOpens)
{
    struct Case {
        std::vector<std::string> keys;
        const char* tap;
    } cases[] = {
        {{"key 1"}, "tap #101"},
        {{"key 2"}, "tap #102"},
        {{"key 3"}, "tap #103"},
        {{"key 4"}, "tap #104"},
        {{"key Keypad 3"}, "tap #103"},
        // The first move only shows the ring, on the top button.
        {{"key Down", "key Return"}, "tap #101"},
        {{"key Down", "key Down", "key Down", "key Return"}, "tap #103"},
        {{"key Tab", "key Tab", "key Space"}, "tap #102"},
        {{"key Tab", "key Shift+Tab", "key Keypad Enter"}, "tap #104"},
        {{"key Up", "key Down", "key Up", "key Return"}, "tap #101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back() + " for " + c.tap);
        // The same frames in both runs: each extra key is two frames of waiting before the tap.
        std::vector<std::string> tapping(c.keys.size() - 1, "frames 2");
        tapping.emplace_back(c.tap);
        const auto byKeys = looksAfter("hub-keys", c.keys);
        const auto byTaps = looksAfter("hub-taps", tapping);
        ASSERT_EQ(byKeys.size(), kLooks.size());
        EXPECT_EQ(byKeys, byTaps);
        EXPECT_TRUE(scriptrun::contains(byKeys[1], "click.mp3")) << byKeys[1];
        EXPECT_TRUE(scriptrun::contains(byKeys[2], "\"value\":1}")) << byKeys[2];
    }
}

TEST(HubKeys, KeysThatMeanNothingOnTheHubChangeNothing)
{
    const std::vector<std::string> keys = {"key 5", "key 0", "key Delete", "key N", "key Ctrl+Z", "key Backspace"};
    const std::vector<std::string> frames(keys.size(), "frames 2");
    const auto byKeys = looksAfter("hub-nothing", keys);
    EXPECT_EQ(byKeys, looksAfter("hub-nothing", frames));
    ASSERT_EQ(byKeys.size(), kLooks.size());
    EXPECT_EQ(byKeys[1], "{\"ok\":true,\"sounds\":[]}");
}

TEST(HubKeys, EscapeQuitsOnlyWhenPressedTwiceWithinTwoSeconds)
{
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool quits;
    } cases[] = {
        {"twice at once", {"key Escape", "key Escape"}, true},
        {"twice within two seconds", {"key Escape", "wait 1.9", "key Escape"}, true},
        {"once", {"key Escape"}, false},
        {"twice, two seconds apart", {"key Escape", "wait 2.1", "key Escape"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"wait 1"};
        lines.insert(lines.end(), c.keys.begin(), c.keys.end());
        lines.insert(lines.end(), {"find quitNotice", "quit"});
        const auto answers = scriptrun::run("hub-escape", lines);
        // A quit ends the script after the key's answer.
        ASSERT_EQ(answers.size(), c.quits ? lines.size() - 2 : lines.size()) << c.name;
        if (!c.quits) {
            EXPECT_TRUE(scriptrun::contains(answers[answers.size() - 2], "\"visible\":true")) << c.name;
            EXPECT_TRUE(scriptrun::contains(answers[answers.size() - 2], "\"text\":\"Press Esc again to quit\""));
        }
    }
}

}  // namespace
