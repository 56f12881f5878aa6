// The real program driven by scripts, as acceptance tests drive it: every command of the driver on
// the demo scene, bad input, the switches of the stand-in activity, screenshots, and the start-up
// failures.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ScriptRun.h"

namespace {

namespace fs = std::filesystem;
using Json = rapidjson::Value;

using scriptrun::kProgram;

// What one run of the program left behind: its standard output in lines, its exit code and the
// text of its standard error. The checks print errors when they fail, since the program gives its
// reasons there.
struct Outcome {
    std::vector<std::string> lines;
    int exitCode = -1;
    std::string errors;
};

// Gives an empty folder for this name. The process id keeps test processes that run at the same
// time apart. A second call with the same name deletes what the first one held, so files that must
// outlive a runProgram call need a name other than the one given to runProgram.
fs::path scratch(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("tw-program-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Reads in binary mode, so PNG bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which callers must tell apart from real content themselves.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with `arguments` (the script, if any, is written to a file and passed with
// --script) and collects its standard output line by line.
Outcome runProgram(const std::string& name, const std::string& arguments, const std::string& script = {},
               const std::string& environment = {})
{
    // Empties the folder of this name before the run, including anything the caller put there.
    const fs::path folder = scratch(name);
    // The environment text goes in front of the program, so it can be an "env -u DISPLAY" prefix
    // or a wrapper such as xvfb-run.
    std::string command = environment + " " + kProgram + " " + arguments;
    // The data folder is set here only when there is a script. A call without one that needs its
    // own data folder must pass --data-dir in its arguments.
    if (!script.empty()) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before the program starts.
        std::ofstream(folder / "script.txt") << script;
        command += " --data-dir " + (folder / "data").string() + " --script " + (folder / "script.txt").string();
    }
    // Standard error goes to its own file, so lines holds nothing but the program's standard
    // output and can be matched to script lines by index.
    command += " 2>" + (folder / "stderr.txt").string();
    scriptrun::Printed printed = scriptrun::runCommand(command);
    return {std::move(printed.lines), printed.exitCode, readAll(folder / "stderr.txt")};
}

// Text that is not JSON leaves a null document instead of throwing; the demo test catches that
// with its IsObject check.
rapidjson::Document parse(const std::string& line)
{
    rapidjson::Document document;
    document.Parse(line.c_str());
    return document;
}

// A node without a text member gives an empty string. The HasMember test comes first because
// RapidJSON does not allow operator[] to look up a missing member.
std::string text(const Json& node)
{
    return node.HasMember("text") ? node["text"].GetString() : std::string();
}

const std::string kDemo = "--headless --demo --seed 5";

// One line of the script and what its answer must show.
struct Step {
    // Sent as one line of the script. It must be a command that is answered, since the answers are
    // matched to the steps by position.
    std::string command;
    std::function<void(const Json&)> check;
};

// This and the next four functions build checks for the step table. Each returns a lambda that is
// run later on the parsed answer.
auto ok()
{
    return [](const Json& answer) { EXPECT_TRUE(answer["ok"].GetBool()); };
}
// The error text is captured by value, because the check runs long after the argument is gone. The
// whole message must match, not just a part of it.
auto fails(const std::string& error)
{
    return [error](const Json& answer) {
        EXPECT_FALSE(answer["ok"].GetBool());
        EXPECT_EQ(answer["error"].GetString(), error);
    };
}
// ASSERT_TRUE leaves the lambda when the command failed, so the node of a failed answer is not
// read.
auto nodeText(const std::string& expected)
{
    return [expected](const Json& answer) {
        ASSERT_TRUE(answer["ok"].GetBool());
        EXPECT_EQ(text(answer["node"]), expected);
    };
}
// Compares the whole list in order, so an extra or missing entry fails as well. key is captured as
// a plain pointer and must outlive the check, which a string literal does.
auto lists(const char* key, std::vector<std::string> expected)
{
    return [key, expected](const Json& answer) {
        std::vector<std::string> got;
        for (const Json& item : answer[key].GetArray()) {
            got.emplace_back(item.GetString());
        }
        EXPECT_EQ(got, expected);
    };
}
// Looks for one line that equals the text in full and ignores the others, so the log may hold more
// than the test knows about.
auto logHas(const std::string& line)
{
    return [line](const Json& answer) {
        bool found = false;
        for (const Json& item : answer["lines"].GetArray()) {
            found = found || item.GetString() == line;
        }
        EXPECT_TRUE(found) << line;
    };
}

// The demo's tap button sits at (375, 0.47 H) at half scale... its centre is what `tap` reports.
const std::string kButton = "375 626.98";

TEST(Program, AnswersEveryCommandOfTheDriverOnTheDemoScene)
{
    // The steps run in one program and build on each other. The counter goes up by one for each
    // completed click, and the later expectations count on it. The ad steps show the calls made
    // since the last `calls`: with `video none` a tap on video gives hasVideoAd alone, with `video
    // ready` playVideoAd follows. The node thanks is hidden when it is first tapped and visible
    // after the reward. The wait of 2 seconds lets the interstitial card go before the button is
    // tapped again.
    const std::vector<Step> steps = {
        {"frames 3", [](const Json& a) { EXPECT_EQ(a["frames"].GetUint(), 3u); }},
        {"wait 0.1", [](const Json& a) { EXPECT_EQ(a["frames"].GetUint(), 6u); }},
        {"dump",
         [](const Json& a) {
             // The frames field of the wait above is 6 for 0.1 seconds, which is 60 frames a
             // second. dump answers with the whole tree from the scene down, so the demo layer is
             // its first child.
             const Json& scene = a["node"];
             EXPECT_EQ(std::string(scene["kind"].GetString()), "Scene");
             const Json& demo = scene["children"][0];
             EXPECT_EQ(std::string(demo["name"].GetString()), "demo");
             EXPECT_EQ(demo["width"].GetDouble(), 750.0);
             EXPECT_EQ(demo["height"].GetDouble(), 1334.0);
             EXPECT_GE(demo["children"].Size(), 8u);
         }},
        {"find demo/counter",
         [](const Json& a) {
             // find describes the one node without its children, unlike dump.
             const Json& node = a["node"];
             EXPECT_EQ(text(node), "Taps: 0");
             EXPECT_EQ(std::string(node["kind"].GetString()), "Label");
             EXPECT_FALSE(node.HasMember("children"));
             for (const char* key : {"tag", "visible", "x", "y", "width", "height", "scaleX", "scaleY", "opacity", "z"}) {
                 EXPECT_TRUE(node.HasMember(key)) << key;
             }
         }},
        {"find #7",
         [](const Json& a) {
             // #7 finds by tag the node that the later steps find by its name, button.
             const Json& node = a["node"];
             EXPECT_EQ(std::string(node["name"].GetString()), "button");
             EXPECT_EQ(std::string(node["kind"].GetString()), "Button");
             EXPECT_EQ(std::string(node["image"].GetString()), "btn_shudu.png");
             EXPECT_DOUBLE_EQ(node["scaleX"].GetDouble(), 0.75);
             EXPECT_DOUBLE_EQ(node["x"].GetDouble(), 375.0);
         }},
        {"find logo", [](const Json& a) { EXPECT_EQ(std::string(a["node"]["image"].GetString()), "MXLOGO1.png"); }},
        {"tap button",
         [](const Json& a) {
             // tap answers with the point it touched, which is the centre of the button: y = 0.47
             // * 1334 = 626.98. The steps that touch kButton use the same point without looking up
             // the node.
             EXPECT_DOUBLE_EQ(a["x"].GetDouble(), 375.0);
             EXPECT_DOUBLE_EQ(a["y"].GetDouble(), 626.98);
         }},
        {"find counter", nodeText("Taps: 1")},
        {"touch " + kButton, ok()},
        {"find counter", nodeText("Taps: 2")},
        {"down " + kButton, ok()},
        {"move 380 630", ok()},
        {"up 380 630", ok()},
        {"find counter", nodeText("Taps: 3")},
        {"down " + kButton, ok()},
        {"cancel " + kButton, ok()},
        {"drag 375 627 375 1300 4", ok()},  // released off the button: no click
        {"find counter", nodeText("Taps: 3")},
        {"drag 370 627 380 627", ok()},
        {"find counter", nodeText("Taps: 4")},
        {"sounds",
         [](const Json& a) {
             // Four clicks were counted so far: tap, touch, down with up, and the short drag. The
             // cancelled touch and the drag off the button made no sound. Asking for the sounds
             // also empties the list, as the next step shows.
             ASSERT_EQ(a["sounds"].Size(), 4u);
             EXPECT_EQ(std::string(a["sounds"][0]["operation"].GetString()), "playEffect");
             EXPECT_EQ(std::string(a["sounds"][0]["file"].GetString()), "sd/music/click.mp3");
         }},
        {"sounds", [](const Json& a) { EXPECT_EQ(a["sounds"].Size(), 0u); }},
        {"setting demo_taps",
         [](const Json& a) {
             // The demo stores its counter as it goes, so the setting agrees with the label's 4.
             EXPECT_EQ(std::string(a["key"].GetString()), "demo_taps");
             EXPECT_TRUE(a["present"].GetBool());
             EXPECT_EQ(std::string(a["type"].GetString()), "int");
             EXPECT_EQ(a["value"].GetInt(), 4);
         }},
        {"setting never_written",
         [](const Json& a) {
             // A key that was not written is still a good answer, with present false and a null
             // type and value, not an error.
             EXPECT_FALSE(a["present"].GetBool());
             EXPECT_TRUE(a["type"].IsNull());
             EXPECT_TRUE(a["value"].IsNull());
         }},
        {"file demo.plist",
         [](const Json& a) {
             // The file is answered as JSON, and its taps agree with the counter. A name that
             // leads out of the writable folder is refused by the step after this one.
             EXPECT_EQ(a["plist"]["taps"].GetInt(), 4);
             EXPECT_EQ(a["plist"]["rewards"].GetInt(), 0);
         }},
        {"file ../escape.plist", fails("file names stay inside the writable folder: ../escape.plist")},
        {"file nothing.txt", fails("no file nothing.txt in the writable folder")},
        {"tap thanks", fails("node thanks is hidden")},
        {"tap nowhere/#3", fails("no node at nowhere/#3")},
        {"background", ok()},
        {"log", logHas("demo: background")},
        {"foreground", ok()},
        {"log", logHas("demo: foreground")},
        {"video none", ok()},
        {"tap video", ok()},
        {"calls", lists("calls", {"hasVideoAd"})},
        {"video ready", ok()},
        {"tap video", ok()},
        {"calls", lists("calls", {"hasVideoAd", "playVideoAd"})},
        {"wait 6", ok()},
        {"find rewards", nodeText("Rewards: 0")},  // a scripted video waits for `video close`
        {"video close", ok()},
        {"find rewards", nodeText("Rewards: 1")},
        {"find thanks", [](const Json& a) { EXPECT_TRUE(a["node"]["visible"].GetBool()); }},
        {"tap interstitial", ok()},
        {"calls", lists("calls", {"showInterAd"})},
        {"tap button", ok()},  // the card takes the touch
        {"find counter", nodeText("Taps: 4")},
        {"wait 2", ok()},
        {"tap button", ok()},
        {"find counter", nodeText("Taps: 5")},
        {"screenshot shot.png", fails("screenshots need --offscreen or a window")},
        {"jump 3", fails("unknown command \"jump\"")},
        {"frames -1", fails("usage: frames N (N a whole number from 0 to 1000000)")},
        {"touch 1", fails("usage: touch X Y")},
        {"tap a//b", fails("usage: tap PATH (empty name in path \"a//b\")")},
        {"video maybe", fails("usage: video ready|none|close")},
        {"frames 1", ok()},  // still running after the bad lines
        {"quit", ok()},
    };
    // These two lines get no answer. If they did, each answer would be compared with the wrong
    // step and the line count would be two too high.
    std::string script = "# a comment, then a blank line: neither is answered\n\n";
    for (const Step& step : steps) {
        script += step.command + "\n";
    }
    script += "frames 1\n";  // after quit: never answered

    const Outcome run = runProgram("demo", kDemo, script);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Must hold before the loop, which indexes lines by step. It also shows that the bad lines
    // were answered and that nothing was answered after quit.
    ASSERT_EQ(run.lines.size(), steps.size()) << run.errors;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A failure inside a check does not say which step it belongs to, so the trace adds the
        // command and its raw answer.
        SCOPED_TRACE(steps[i].command + " -> " + run.lines[i]);
        const rapidjson::Document answer = parse(run.lines[i]);
        // Asserted before the check runs, because the checks use member lookups that need an
        // object.
        ASSERT_TRUE(answer.IsObject());
        ASSERT_TRUE(answer.HasMember("ok"));
        // An ASSERT inside a check ends that check and not this loop, so the steps after it are
        // still tried.
        steps[i].check(answer);
    }
}

// There is no quit in this script, so the end of standard input must end the run, with exit code
// 0.
TEST(Program, ScriptsFromStandardInputEndWithTheirInput)
{
    const fs::path folder = scratch("stdin");
    // The doubled backslashes leave \n for printf to turn into line breaks. The pipeline's exit
    // status is that of its last command, the program, and not that of printf.
    const std::string command = "printf 'frames 1\\nfind counter\\n' | " + kProgram + " " + kDemo + " --data-dir " +
                                (folder / "data").string() + " --script - 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buffer[4096];
    std::string all;
    // fgets returns at most 4095 characters at a time, so a long answer may arrive in pieces.
    // Joining them first makes the checks below independent of where they were cut.
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        all += buffer;
    }
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 0);
    // One line break per answer: two commands, two lines.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);
    EXPECT_NE(all.find("\"text\":\"Taps: 0\""), std::string::npos);
}

TEST(Program, SameSeedSameAnswers)
{
    const std::string script = "frames 30\ntap button\ndump\n";
    // The two runs have different scratch names and so separate data folders, and neither sees
    // what the other stored.
    const Outcome first = runProgram("seed-a", kDemo, script);
    const Outcome second = runProgram("seed-b", kDemo, script);
    // Without this, two runs that both printed nothing would count as equal.
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(first.lines, second.lines);
}

TEST(Program, NoAdsAndNoVideo)
{
    struct Case {
        const char* flag;
        std::vector<std::string> calls;
        const char* rewards;
    };
    // With --no-ads the ad calls are still made and the video still brings its reward, with no
    // `video close` needed. With --no-video the program is told that there is no video, so
    // playVideoAd is not called and the reward stays 0.
    const Case cases[] = {
        {"--no-ads", {"showInterAd", "hasVideoAd", "playVideoAd"}, "Rewards: 1"},
        {"--no-video", {"showInterAd", "hasVideoAd"}, "Rewards: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The answers are read by position below: 2 is the counter, 5 the calls and 7 the rewards.
        // The wait of 2 seconds comes before the tap on video so that an interstitial card is gone
        // by then.
        const Outcome run = runProgram(
            std::string("ads") + c.flag, kDemo + " " + c.flag,
            "tap interstitial\ntap button\nfind counter\nwait 2\ntap video\ncalls\nframes 1\nfind rewards\n");
        ASSERT_EQ(run.lines.size(), 8u) << run.errors;
        // With --no-ads nothing covers the game; otherwise the interstitial takes the tap.
        nodeText(std::string(c.flag) == "--no-ads" ? "Taps: 1" : "Taps: 0")(parse(run.lines[2]));
        lists("calls", c.calls)(parse(run.lines[5]));
        nodeText(c.rewards)(parse(run.lines[7]));
    }
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& path)
{
    const std::string bytes = readAll(path);
    // A PNG starts with an 8-byte signature that has "PNG" at bytes 1 to 3. The first chunk's
    // length and name take the next 8 bytes, so the width is at 16 and the height at 20, and 24
    // bytes are enough. A missing or shorter file gives {0, 0}, which matches no expected size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    // Reads four bytes with the most significant first, as PNG stores them. For a width of 750 the
    // bytes are 0, 0, 2 and 238, and 2 * 256 + 238 = 750.
    auto big = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast keeps bytes from 128 up positive. Where char is signed, 238 would otherwise
            // become -18 and its sign bits would overwrite the bytes already read.
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {big(16), big(20)};
}

TEST(Program, OffscreenScreenshotsWithoutADisplay)
{
    struct Case {
        const char* frame;
        std::pair<int, int> size;
    };
    for (const Case& c : {Case{"750x1334", {750, 1334}}, Case{"1536x2048", {1536, 2048}}}) {
        // The screenshot goes into a folder of its own, apart from the one runProgram empties for
        // the run.
        const fs::path shot = scratch(std::string("shot-") + c.frame) / "shot.png";
        // Both display variables are removed, so the run cannot fall back on a display that the
        // test machine happens to have.
        const Outcome run = runProgram(std::string("offscreen-") + c.frame,
                                   kDemo + " --offscreen --frame-size " + c.frame, "frames 2\nscreenshot " + shot.string() + "\n",
                                   "env -u DISPLAY -u WAYLAND_DISPLAY");
        ASSERT_EQ(run.lines.size(), 2u) << run.errors;
        EXPECT_TRUE(parse(run.lines[1])["ok"].GetBool()) << run.lines[1];
        // Offscreen pictures have exactly the frame size asked for, while the window test allows
        // for rounding.
        EXPECT_EQ(pngSize(shot), c.size);
    }
    // --screenshot after --frames, without a script.
    const fs::path shot = scratch("frames-shot") / "hub.png";
    // This run shares the folder name with the screenshot. That works because the picture is
    // written after runProgram has emptied the folder. The data folder is passed by hand, since
    // there is no script to make runProgram add it.
    const Outcome run = runProgram("frames-shot", "--offscreen --frames 40 --data-dir " + shot.parent_path().string() +
                                                  " --screenshot " + shot.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // No --frame-size was given, so this is the default of 750 by 1334.
    EXPECT_EQ(pngSize(shot), (std::pair{750, 1334}));
}

// A real window on a virtual display, when the machine has one (scripts/setup installs xvfb).
// The display libraries keep a few bytes until exit that are not ours to free.
const std::string kVirtualDisplay = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24'";

// The shell's `command -v` succeeds when the program is on the path, and its output is thrown
// away.
bool haveVirtualDisplay()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(Program, AWindowShowsTheScene)
{
    // A machine without xvfb-run skips the whole test, including the window place and window
    // manager parts further down.
    if (!haveVirtualDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string script = "frames 10\ntap button\nfind counter\nscreenshot SHOT\n";
    const fs::path shot = scratch("window-shot") / "window.png";
    std::string windowScript = script;
    // The script needs the full path of the picture, which is known only now; 4 is the length of
    // the marker SHOT.
    windowScript.replace(windowScript.find("SHOT"), 4, shot.string());
    const Outcome window = runProgram("window", "--demo --seed 5", windowScript, kVirtualDisplay);
    ASSERT_EQ(window.lines.size(), 4u) << window.errors;
    EXPECT_EQ(window.exitCode, 0) << window.errors;
    nodeText("Taps: 1")(parse(window.lines[2]));
    EXPECT_TRUE(parse(window.lines[3])["ok"].GetBool()) << window.lines[3];
    // About 0.8 of the virtual screen's height, in the frame's portrait shape.
    const auto [width, height] = pngSize(shot);
    // 0.8 * 1024 = 819.2, and the width follows from the frame: 819 * 750 / 1334 = 460 in whole
    // numbers. The margin of 2 allows for rounding.
    EXPECT_NEAR(height, 819, 2);
    EXPECT_NEAR(width, 819 * 750 / 1334, 2);

    // The same commands with the same seed and no window. The first two answers must be equal, so
    // the point that tap reports is in the frame's 750 by 1334 units and not in the window's
    // smaller pixels.
    const Outcome headless = runProgram("window-twin", kDemo, "frames 10\ntap button\nfind counter\n");
    ASSERT_EQ(headless.lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(window.lines.begin(), window.lines.begin() + 2),
              std::vector<std::string>(headless.lines.begin(), headless.lines.begin() + 2));

    // Without a script: real-time frames, then the screenshot. (One test, so the two virtual
    // displays never start at the same moment.)
    const fs::path folder = scratch("window-frames");
    // runProgram empties this same folder again before the run, which is harmless since nothing
    // has been put in it yet.
    const Outcome run = runProgram("window-frames",
                                   "--frames 30 --data-dir " + folder.string() + " --screenshot " +
                                       (folder / "hub.png").string() + " --frame-size 1536x2048",
                                   {}, kVirtualDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto [tabletWidth, tabletHeight] = pngSize(folder / "hub.png");
    // The height limit is the same as for the phone frame. The width is 819 * 1536 / 2048 = 614.
    EXPECT_NEAR(tabletHeight, 819, 2);
    EXPECT_NEAR(tabletWidth, 819 * 1536 / 2048, 2);

    // The window opens at the place stored in the data folder and keeps it (a window that was
    // moved after it opened would store where it was moved to); a place on no screen is refused.
    const auto flag = [](const char* key, bool on) {
        return std::string("<key>") + key + "</key><" + (on ? "true" : "false") + "/>";
    };
    // Builds a window.plist of the kind the program reads at the start, with the four numbers
    // first and then the two flags.
    const auto place = [&flag](int x, int y, int wide, int high, bool fullScreen, bool maximized = false) {
        return "<plist version=\"1.0\"><dict><key>x</key><integer>" + std::to_string(x) +
               "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>width</key><integer>" +
               std::to_string(wide) + "</integer><key>height</key><integer>" + std::to_string(high) +
               "</integer>" + flag("fullScreen", fullScreen) + flag("maximized", maximized) + "</dict></plist>";
    };
    // refusal is the message expected on standard error, and is empty when the stored place should
    // be accepted. kept is in the form that the loop below builds from the written file: x, y,
    // width, height, fullScreen, maximized.
    const struct {
        std::string stored;
        std::string kept;  // the stored place's numbers as written back; empty: the usual place
        std::string refusal;
    } places[] = {
        {place(100, 60, 500, 800, false), "100 60 500 800 0 0", ""},
        {place(100, 60, 500, 800, true), "100 60 500 800 1 0", ""},
        {place(100, 60, 500, 800, false, true), "100 60 500 800 0 1", ""},
        {place(40000, 40000, 500, 800, false), "",
         "sdl: the stored window place (40000, 40000, 500 x 800) is on no screen now; the window opens at its usual "
         "place"},
    };
    for (const auto& [stored, kept, refusal] : places) {
        SCOPED_TRACE(stored);
        // The name differs from the run's own "window-place", because runProgram would otherwise
        // delete the stored file before the program could read it.
        const fs::path data = scratch("window-place-data");
        std::ofstream(data / "window.plist") << stored;
        const Outcome opened = runProgram("window-place", "--frames 3 --data-dir " + data.string(), {}, kVirtualDisplay);
        EXPECT_EQ(opened.exitCode, 0) << opened.errors;
        // Works in both directions: the message must appear for the refused place and must be
        // missing for the accepted ones. The next check compares the full text; for an empty
        // refusal it passes without looking, since an empty string is found in any text.
        EXPECT_EQ(opened.errors.find("on no screen") != std::string::npos, !refusal.empty()) << opened.errors;
        EXPECT_NE(opened.errors.find(refusal), std::string::npos) << opened.errors;
        // The program writes its place back to the same file, so this is the state after the run
        // and no longer the text stored above.
        const std::string written = readAll(data / "window.plist");
        std::string numbers;
        for (const char* key : {"<key>x</key>", "<key>y</key>", "<key>width</key>", "<key>height</key>"}) {
            // Looks for the first integer after the key; 9 is the length of "<integer>", and the
            // number ends at the next tag. A stored x of 100 adds "100 " to numbers.
            const std::size_t at = written.find("<integer>", written.find(key));
            numbers += written.substr(at + 9, written.find('<', at + 9) - at - 9) + " ";
        }
        // "1" when the key's value (the next element after it) is true.
        const auto on = [&written](const std::string& key) {
            // 11 is the length of "<key>" plus "</key>", so the search for the next tag begins
            // right behind the key element and passes over any blanks or line breaks. A missing
            // key gives "0", the same as false.
            const std::size_t at = written.find("<key>" + key + "</key>");
            const std::size_t value = at == std::string::npos ? at : written.find('<', at + key.size() + 11);
            return value != std::string::npos && written.compare(value, 7, "<true/>") == 0 ? "1" : "0";
        };
        numbers += std::string(on("fullScreen")) + " " + on("maximized");
        if (kept.empty()) {
            // After a refusal the height and both flags are checked: 819 is the usual height, and
            // the window is neither full screen nor maximized. The usual x, y and width are left
            // open.
            EXPECT_NE(numbers.find(" 819 0 0"), std::string::npos) << written;
        } else {
            EXPECT_EQ(numbers, kept) << written;
        }
    }

    // A window manager draws a frame around the window and places a new window by the frame's
    // corner, while SDL tells where the inside is: a start must not move the window down by its
    // title bar. Two starts in a row under one keep one place.
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) {
        std::puts("note: openbox is not installed; the window is not tried under a window manager");
        return;
    }
    const fs::path framed = scratch("window-frame");
    const std::string start = kProgram + " --frames 30 --data-dir " + framed.string();
    // Both starts use the same data folder, so the second opens where the first one closed. The
    // first result is copied aside before the second start overwrites it. openbox --exit then ends
    // the window manager, and with it the command that waits for it.
    const std::string twice = start + "; cp " + (framed / "window.plist").string() + " " +
                              (framed / "first.plist").string() + "; " + start + "; openbox --exit";
    // The inner commands are wrapped in two levels of quotes, double for openbox and single for
    // sh, so the paths put into them must contain neither kind.
    const std::string managed = kVirtualDisplay + " openbox --startup \"sh -c '" + twice + "'\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(managed.c_str()), 0) << managed;
    const std::string first = readAll(framed / "first.plist");
    // Checked before the comparison, because two missing files would both read as empty and so
    // count as equal.
    EXPECT_NE(first.find("<key>x</key>"), std::string::npos) << first;
    EXPECT_EQ(readAll(framed / "window.plist"), first);
}

TEST(Program, TheCollectionStartsOnItsHub)
{
    // Without --demo the program opens its real first scene. The nodes are found by their tags,
    // 101 and 104.
    const Outcome run = runProgram("hub", "--headless --seed 1", "wait 1\nfind #101\nfind #104\n");
    ASSERT_EQ(run.lines.size(), 3u) << run.errors;
    const rapidjson::Document sudoku = parse(run.lines[1]);
    ASSERT_TRUE(sudoku["ok"].GetBool()) << run.lines[1];
    EXPECT_EQ(std::string(sudoku["node"]["image"].GetString()), "btn_shudu.png");
    // 0.60 of the frame height of 1334 is 800.4. For node 104 it is enough that it exists.
    EXPECT_DOUBLE_EQ(sudoku["node"]["y"].GetDouble(), 0.60 * 1334);
    EXPECT_TRUE(parse(run.lines[2])["ok"].GetBool()) << run.lines[2];
}

TEST(Program, StartUpFailuresSayWhatToDo)
{
    struct Case {
        std::string arguments;
        const char* environment;
        int exitCode;
        std::string message;
    };
    // For the cases that should fail for another reason than their data folder. The scratch names
    // here differ from "fail", which runProgram empties before each case.
    const std::string data = " --data-dir " + scratch("fail-data").string();
    const fs::path notAFolder = scratch("fail-file") / "data";
    // An ordinary file stands at this path, so a folder of the same name cannot be created there.
    std::ofstream(notAFolder) << "a file where the data folder should be";
    // The first case asks for a window with no display to open it on, and the message must point
    // to --headless. SDL_VIDEODRIVER is removed as well, since with it set SDL could pick a driver
    // that needs no display.
    const Case cases[] = {
        {"--frames 1" + data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 2, "--headless"},
        {"--bogus", "", 2, "unknown option --bogus"},
        {"--headless --resources /no/such/folder", "", 2, "pass --resources DIR"},
        {"--headless --script /no/such/script" + data, "", 2, "cannot read the script"},
        {"--headless --frames 1 --data-dir " + notAFolder.string(), "", 2,
         "tarnwick-puzzles: cannot create the data folder " + notAFolder.string()},
    };
    for (const Case& c : cases) {
        const Outcome run = runProgram("fail", c.arguments, {}, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        // The message may be just a part of the error output, so the surrounding wording can
        // change as long as the hint stays in it.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << ": " << run.errors;
    }
    // Help is a successful run: it exits with 0 and prints to standard output, where the failures
    // above exit with 2 and explain themselves on standard error.
    const Outcome help = runProgram("help", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_FALSE(help.lines.empty());
}

}  // namespace
