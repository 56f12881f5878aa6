/*
 * Checks the log's captured lines, its sink and its scoped capture by writing with log() and
 * comparing what comes back. The captured lines and the sink are static state shared by the tests,
 * so the fixture drops old lines before a test and resets the sink after it. Reading with
 * capture() also empties the store.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clearCaptured(); }
    void TearDown() override { Log::setSink(nullptr); }
};

TEST_F(LogTest, CaptureReturnsLinesSinceLastCall) {
    log("first %d", 1);
    log("%s and %.2f", "second", 2.5);
    EXPECT_EQ(Log::capture(), (std::vector<std::string>{"first 1", "second and 2.50"}));
    log("third");
    EXPECT_EQ(Log::capture(), (std::vector<std::string>{"third"}));
    EXPECT_TRUE(Log::capture().empty());
}

TEST_F(LogTest, OneLinePerCall) {
    const std::string longText(5000, 'x');
    const struct {
        std::string written;
        std::string read;
    } cases[] = {
        {"trailing newline\n", "trailing newline"},
        {"游戏 开始 第1关", "游戏 开始 第1关"},
        {longText, longText},
        {"", ""},
    };
    for (const auto& c : cases) {
        log("%s", c.written.c_str());
        EXPECT_EQ(Log::capture(), std::vector<std::string>{c.read});
    }
}

TEST_F(LogTest, SinkReceivesLinesAndMayLogItself) {
    std::vector<std::string> seen;
    // The inner line comes back to this same sink, so the check for "outer" is what ends the
    // recursion; a sink that logged on each line would call itself without end.
    Log::setSink([&seen](std::string_view line) {
        seen.emplace_back(line);
        if (line == "outer") {
            log("inner");
        }
    });
    log("outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(LogTest, ScopedCaptureSeesOnlyItsLifetime) {
    log("before");
    std::vector<std::string> lines;
    bool found = false;
    {
        ScopedLogCapture scope;
        log("during %s", "scope");
        found = scope.contains("during");
        lines = scope.take();
    }
    log("after");
    EXPECT_TRUE(found);
    EXPECT_EQ(lines, std::vector<std::string>{"during scope"});
    // The scope's take() leaves its line in the main capture.
    EXPECT_EQ(Log::capture(), (std::vector<std::string>{"before", "during scope", "after"}));
}

} // namespace
} // namespace tw
