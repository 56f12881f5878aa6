/*
 * Checks the parser that turns command-line arguments into an Options record. parseCommandLine
 * returns true and fills the options, or returns false and leaves the reason in error, whose exact
 * wording is compared. The tests cover a line with all the options of the usage test except
 * --help, an empty line with its defaults, input that cannot be read, and the usage text.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(CommandLine, ReadsEveryOption)
{
    Options options;
    std::string error;
    // A value may follow as the next argument (--data-dir /tmp/d) or after an equals sign
    // (--resources=/r). The lone "-" after --script is taken as its value, not as an option.
    ASSERT_TRUE(parseCommandLine({"--headless", "--offscreen", "--data-dir", "/tmp/d", "--resources=/r", "--seed", "42",
                                  "--start-time", "1700000000", "--frame-size", "1536x2048", "--script", "-",
                                  "--screenshot", "s.png", "--frames=5", "--no-ads", "--no-video", "--demo"},
                                 options, error))
        << error;
    EXPECT_TRUE(options.headless && options.offscreen && options.noAds && options.noVideo && options.demo);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.resources, "/r");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.startTime, 1700000000L);
    EXPECT_EQ(options.frameSize, (tw::Size{1536, 2048}));
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_EQ(options.frames, 5ul);
    EXPECT_FALSE(options.help);
}

TEST(CommandLine, DefaultsAreAPhoneWindow)
{
    Options options;
    std::string error;
    ASSERT_TRUE(parseCommandLine({}, options, error));
    EXPECT_FALSE(options.windowless());
    EXPECT_EQ(options.frameSize, (tw::Size{750, 1334}));
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.frames.has_value());
}

TEST(CommandLine, RejectsWhatItCannotRead)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold. "7x" starts with a number
    // but has text left over, and "0x1334", read as width and height, has a width of 0. A switch
    // takes no value, so --headless=yes is reported whole as an unknown option.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "bad value \"-1\" for --seed"},
        {{"--seed", "4294967296"}, "bad value \"4294967296\" for --seed"},
        {{"--seed", "7x"}, "bad value \"7x\" for --seed"},
        {{"--frame-size", "750"}, "bad value \"750\" for --frame-size"},
        {{"--frame-size", "0x1334"}, "bad value \"0x1334\" for --frame-size"},
        {{"--frame-size", "750x-2"}, "bad value \"750x-2\" for --frame-size"},
        {{"--frames", "ten"}, "bad value \"ten\" for --frames"},
        {{"--start-time", "-5"}, "bad value \"-5\" for --start-time"},
        {{"--data-dir="}, "bad value \"\" for --data-dir"},
        {{"--headless=yes"}, "unknown option --headless=yes"},
        {{"headless"}, "unknown option headless"},
    };
    for (const Case& c : cases) {
        // Fresh options and a fresh error for each case, so a message cannot be left over from the
        // one before.
        Options options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, UsageNamesEveryOption)
{
    for (const char* option : {"--headless", "--offscreen", "--data-dir", "--resources", "--seed", "--start-time",
                               "--frame-size", "--script", "--screenshot", "--frames", "--no-ads", "--no-video",
                               "--demo", "--help"}) {
        EXPECT_NE(usage().find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace desktop
