#include "desktop/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "desktop/DataFolderLock.h"
#include "desktop/DemoApp.h"
#include "desktop/Driver.h"
#include "desktop/Hosts.h"
#include "desktop/QuitSignals.h"
#include "desktop/Resources.h"
#include "desktop/StandInActivity.h"
#include "desktop/WindowPlacement.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/backends/sdl/BackgroundAudio.h"
#include "engine/backends/sdl/MessageBox.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/sdl/TtfFontMetrics.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"

#ifdef TW_HAVE_HUB
#include "hub/AppMain.h"
#include "hub/VideoReward.h"
#endif

namespace desktop {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitCannotStart = 2;
// Frames a windowless run without a script or --frames shows: the launch and the hub's slide-in.
constexpr unsigned long kDefaultWindowlessFrames = 60;
constexpr const char* kTitle = "Tarnwick Puzzles";

void complain(const std::string& message)
{
    std::fprintf(stderr, "tarnwick-puzzles: %s\n", message.c_str());
}

// Runs the script, or the requested frames, on the host; then the screenshot, if asked for.
int runOn(Host& host, const Options& options, StandInActivity& activity, tw::Application& application)
{
    if (!options.script.empty()) {
        Driver driver(host, activity, application);
        if (options.script == "-") {
            driver.run(std::cin, std::cout);
        } else {
            std::ifstream script(options.script);
            if (!script) {
                complain("cannot read the script " + options.script);
                return kExitCannotStart;
            }
            driver.run(script, std::cout);
        }
    } else {
        for (unsigned long i = 0, n = options.frames.value_or(kDefaultWindowlessFrames); i < n; ++i) {
            host.step();
        }
    }
    if (!options.screenshot.empty()) {
        if (const std::string error = host.screenshot(options.screenshot); !error.empty()) {
            complain(error);
            return kExitFailed;
        }
    }
    return 0;
}

int launch(tw::Application& application)
{
    if (!application.applicationDidFinishLaunching()) {
        complain("the application did not start");
        return kExitFailed;
    }
    return 0;
}

int runWindowless(const Options& options, StandInActivity& activity)
{
    HeadlessHost host(frameClock(options), options.offscreen);
    std::unique_ptr<tw::Application> application = makeApplication(options);
    if (const int failed = launch(*application)) {
        return failed;
    }
    return runOn(host, options, activity, *application);
}

// Scripts keep the frame clock, so a run in a window answers as it does headless.
int runScriptInWindow(tw::sdl::SdlWindow& window, const Options& options, StandInActivity& activity,
                      const std::function<void()>& handOverSound)
{
    WindowHost host(window, frameClock(options), handOverSound);
    std::unique_ptr<tw::Application> application = makeApplication(options);
    if (const int failed = launch(*application)) {
        return failed;
    }
    return runOn(host, options, activity, *application);
}

// The player's run: real time, the window's place kept, the screenshot of the last frame if asked.
int playInWindow(tw::sdl::SdlWindow& window, const Options& options, const std::string& placementPath,
                 std::optional<tw::sdl::BackgroundAudio>& audio, const std::function<void()>& handOverSound)
{
    tw::PlatformClock::setMode(tw::PlatformClock::Mode::RealTime);
    tw::Director::getInstance()->getView()->setFrameSize(options.frameSize.width, options.frameSize.height);
    std::unique_ptr<tw::Application> application = makeApplication(options);
    if (const int failed = launch(*application)) {
        return failed;
    }
    KeptPlacement kept(window, placementPath);
    // While the launch screen shows, after its first step, the art of what follows it (the
    // hub sliding in) is decoded, so that no frame of the slide waits for it; then the
    // sound device starts opening.
    FrameHooks hooks;
    hooks.afterFirstStep = [&window, &audio] {
        window.prepareImages(tw::TextureCache::getInstance()->paths());
        audio.emplace();
    };
    hooks.afterEachFrame = handOverSound;
    runWindow(window, *application, options.frames, hooks);
    if (options.screenshot.empty()) {
        return 0;
    }
    tw::Director* director = tw::Director::getInstance();
    std::string error;
    if (!window.saveScreenshot(director->drawList(), director->getWinSize(), options.screenshot, error)) {
        complain("cannot write " + options.screenshot + ": " + error);
        return kExitFailed;
    }
    return 0;
}

int runWindowed(const Options& options, StandInActivity& activity)
{
    std::string error;
    // A scripted run opens where a window usually does and leaves the stored place alone.
    const std::string placementPath = tw::FileUtils::getInstance()->getWritablePath() + kWindowFile;
    const auto stored = options.script.empty() ? loadPlacement(placementPath) : std::nullopt;
    std::unique_ptr<tw::sdl::SdlWindow> window = tw::sdl::SdlWindow::open(options.frameSize, kTitle, error, stored);
    if (!window) {
        complain("cannot open a window (" + error +
                 ").\nRun it on a desktop or under xvfb-run, or without a window: --headless "
                 "(add --offscreen for screenshots).");
        return kExitCannotStart;
    }
    tw::sdl::TtfFontMetrics::installGlobally();
    // The sound device opens beside the frames; the first frame after it opened hands it over.
    std::optional<tw::sdl::BackgroundAudio> audio;
    const std::function<void()> handOverSound = [&audio] {
        if (audio) {
            audio->handOver();
        }
    };
    int result = 0;
    if (!options.script.empty()) {
        audio.emplace();
        result = runScriptInWindow(*window, options, activity, handOverSound);
    } else {
        result = playInWindow(*window, options, placementPath, audio, handOverSound);
    }
    // An opening still under way ends before the window's part of SDL does. The window goes
    // before the sound device: closing the device can wait for SDL's device watcher, and the
    // player need not see a window that no longer answers meanwhile.
    audio.reset();
    window.reset();
    tw::SoundPlayer::setBackend(nullptr);
    return result;
}

// The collection when the hub is part of the build and --demo is not given; otherwise the demo.
[[maybe_unused]] bool runsCollection([[maybe_unused]] const Options& options)
{
#ifdef TW_HAVE_HUB
    return !options.demo;
#else
    return false;
#endif
}

void (*videoClosedRoutine([[maybe_unused]] const Options& options))()
{
#ifdef TW_HAVE_HUB
    if (runsCollection(options)) {
        return &onVideoClosed;
    }
#endif
    return &DemoApp::onVideoClosed;
}

// The data folder this run will use, as an absolute path with a trailing '/'.
std::string dataFolder(const Options& options)
{
    if (options.dataDir.empty()) {
        return tw::FileUtils::defaultWritablePath();
    }
    std::error_code ec;
    std::string folder = std::filesystem::absolute(options.dataDir, ec).lexically_normal().string();
    return folder.back() == '/' ? folder : folder + '/';
}

// A second copy says why it ends: on standard error, and in a box when the player started it.
void sayFolderTaken(const Options& options, const std::string& folder)
{
    complain("Tarnwick Puzzles is already open on the data folder " + folder + " (another copy holds " + folder +
             kLockFile + "); close it to play here");
    if (!options.windowless() && options.script.empty()) {
        tw::sdl::showMessageBox(kTitle, "Tarnwick Puzzles is already open in another window. Close it to play here.");
    }
}

}  // namespace

bool setUpFiles(const Options& options)
{
    const std::string resources = findResourceRoot(options.resources, executablePath());
    if (resources.empty()) {
        std::string tried;
        for (const std::string& candidate : resourceCandidates(options.resources, executablePath())) {
            tried += "\n  " + candidate;
        }
        complain("no resource folder found; tried:" + tried + "\npass --resources DIR");
        return false;
    }
    tw::FileUtils* files = tw::FileUtils::getInstance();
    files->setResourceRoot(resources);
    if (!options.dataDir.empty()) {
        if (!files->createDirectory(options.dataDir)) {
            complain("cannot create the data folder " + options.dataDir);
            return false;
        }
        files->setWritablePath(options.dataDir);
    }
    return true;
}

std::unique_ptr<tw::Application> makeApplication([[maybe_unused]] const Options& options)
{
#ifdef TW_HAVE_HUB
    if (runsCollection(options)) {
        return std::make_unique<AppMain>();
    }
#endif
    return std::make_unique<DemoApp>();
}

tw::HeadlessBackend::Options frameClock(const Options& options)
{
    tw::HeadlessBackend::Options clock;
    clock.frameSize = options.frameSize;
    clock.startSeconds = options.startTime.value_or(tw::PlatformClock::kDefaultStartSeconds);
    return clock;
}

std::unique_ptr<StandInActivity> startActivity(const Options& options)
{
    StandInActivity::Options activityOptions;
    activityOptions.noAds = options.noAds;
    activityOptions.noVideo = options.noVideo;
    activityOptions.scripted = !options.script.empty();
    auto activity = std::make_unique<StandInActivity>(activityOptions, videoClosedRoutine(options));
    activity->registerWith(*tw::RegistryBridge::install());
    return activity;
}

int runProgram(const Options& options)
{
    // Taken before anything in the folder is read or written, and held until the process ends.
    const std::string folder = dataFolder(options);
    const DataFolderLock lock(folder);
    if (lock.state() == DataFolderLock::State::taken) {
        sayFolderTaken(options, folder);
        return kExitCannotStart;
    }
    // A folder that cannot be made is reported by the set-up that follows.
    if (lock.state() == DataFolderLock::State::unusable && std::filesystem::is_directory(folder)) {
        tw::log("tarnwick-puzzles: cannot lock the data folder %s (%s); another copy could use it at the same time",
                folder.c_str(), lock.reason().c_str());
    }
    if (!setUpFiles(options)) {
        return kExitCannotStart;
    }
    if (options.seed) {
        tw::seedRandom(*options.seed);
    }
    const std::unique_ptr<StandInActivity> activity = startActivity(options);
    tw::Application::setCanQuit(true);
    catchQuitSignals();
    const int result = options.windowless() ? runWindowless(options, *activity) : runWindowed(options, *activity);
    // Closing the store checkpoints its journal into the database file, so one file is left.
    tw::Settings::reset();
    return result;
}

}  // namespace desktop
