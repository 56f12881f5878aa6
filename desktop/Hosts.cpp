#include "desktop/Hosts.h"

#include <algorithm>
#include <utility>

#include "desktop/QuitSignals.h"
#include "desktop/WindowKeys.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/sdl/TtfFontMetrics.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

// Longest step a slow frame may take in real time: a stall must not fast-forward the games.
constexpr double kLongestRealStep = 0.1;
// How long a window in the background sleeps between looks at its events.
constexpr int kBackgroundWaitMs = 100;
// The frame that takes the first step of time (the first shows the scene as it starts).
constexpr unsigned long kFirstStepFrame = 2;
// A frame whose work takes longer than this misses the display's next refresh.
constexpr double kSlowFrameSeconds = 1.0 / 60.0;

// The first frame on the screen, and frames too slow for the refresh, as log lines (the start-up
// benchmark reads them).
void noteFrame(unsigned long frame, double seconds)
{
    if (frame == 1) {
        tw::log("window: first frame on the screen");
    }
    if (seconds > kSlowFrameSeconds) {
        tw::log("window: frame %lu took %.1f ms", frame, seconds * 1000.0);
    }
}

std::unique_ptr<tw::sdl::OffscreenCanvas> makeCanvas(const tw::HeadlessBackend::Options& options, bool offscreen)
{
    if (!offscreen) {
        return nullptr;
    }
    tw::sdl::TtfFontMetrics::installGlobally();
    return std::make_unique<tw::sdl::OffscreenCanvas>(static_cast<int>(options.frameSize.width),
                                                      static_cast<int>(options.frameSize.height));
}

tw::HeadlessBackend::Options keepingFonts(tw::HeadlessBackend::Options options, bool keep)
{
    options.keepFontMetrics = keep;
    return options;
}

}  // namespace

HeadlessHost::HeadlessHost(const tw::HeadlessBackend::Options& options, bool offscreen)
    : _canvas(makeCanvas(options, offscreen)), _backend(keepingFonts(options, offscreen))
{
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::step()
{
    _backend.step();
}

std::string HeadlessHost::screenshot(const std::string& path)
{
    if (!_canvas || !_canvas->valid()) {
        return "screenshots need --offscreen or a window";
    }
    tw::Director* director = tw::Director::getInstance();
    _canvas->render(director->drawList(), director->getWinSize());
    std::string error;
    return _canvas->savePng(path, error) ? std::string() : "cannot write " + path + ": " + error;
}

WindowHost::WindowHost(tw::sdl::SdlWindow& window, const tw::HeadlessBackend::Options& options,
                       std::function<void()> afterStep)
    : _window(window), _backend(keepingFonts(options, true)), _afterStep(std::move(afterStep))
{
}

void WindowHost::step()
{
    _window.pumpEvents(false);
    _backend.step();
    tw::Director* director = tw::Director::getInstance();
    _window.present(director->drawList(), director->getWinSize());
    if (_afterStep) {
        _afterStep();
    }
}

void WindowHost::toggleFullScreen()
{
    _window.toggleFullScreen();
}

std::string WindowHost::screenshot(const std::string& path)
{
    tw::Director* director = tw::Director::getInstance();
    std::string error;
    return _window.saveScreenshot(director->drawList(), director->getWinSize(), path, error)
               ? std::string()
               : "cannot write " + path + ": " + error;
}

tw::sdl::SdlWindow::Handlers playHandlers(tw::Application& application)
{
    tw::Director* director = tw::Director::getInstance();
    return {
        [director](tw::EventTouch::EventCode code, const tw::Vec2& point) {
            director->handleTouch(code, tw::HeadlessBackend::kTouchId, point);
        },
        [&application] { application.applicationDidEnterBackground(); },
        [&application] { application.applicationWillEnterForeground(); },
        [director](tw::KeyCode code, bool pressed, unsigned modifiers) {
            tw::EventKeyboard event(code, pressed, modifiers);
            director->getEventDispatcher()->dispatchKeyboardEvent(&event);
        },
        [director] { director->getEventDispatcher()->setInputMode(false); },
    };
}

void runWindow(tw::sdl::SdlWindow& window, tw::Application& application, std::optional<unsigned long> frames,
               const FrameHooks& hooks)
{
    tw::Director* director = tw::Director::getInstance();
    bool quitByKey = false;
    tw::sdl::SdlWindow::Handlers handlers = playHandlers(application);
    handlers.key = [&window, &quitByKey, toGames = handlers.key](tw::KeyCode code, bool pressed, unsigned modifiers) {
        const auto toggleFullScreen = [&window] { window.toggleFullScreen(); };
        if (!answerWindowKey(code, modifiers, pressed, quitByKey, toggleFullScreen)) {
            toGames(code, pressed, modifiers);
        }
    };
    window.setHandlers(std::move(handlers));
    unsigned long framesRun = 0;
    // The first frame is drawn at once, not an interval after start, and shows the scene as it
    // starts, before any time passes: its first step (where the launch screen builds the hub) is the
    // second frame's, which follows at once, so the picture does not wait for that work.
    double last = tw::PlatformClock::monotonicSeconds() - director->getAnimationInterval();
    while (!frames || framesRun < *frames) {
        if (!window.pumpEvents() || quitByKey || quitSignalled() || tw::Application::takeQuitRequest()) {
            application.applicationDidEnterBackground();
            return;
        }
        const double now = tw::PlatformClock::monotonicSeconds();
        const double interval = director->getAnimationInterval();
        if (now - last < interval) {
            window.waitForEvent(std::max(1, static_cast<int>((interval - (now - last)) * 1000.0)));
            continue;
        }
        const bool first = framesRun == 0;
        director->mainLoop(first ? 0.0f : static_cast<float>(std::min(now - last, kLongestRealStep)));
        if (!first) {
            last = now;
        }
        window.present(director->drawList(), director->getWinSize());
        noteFrame(++framesRun, tw::PlatformClock::monotonicSeconds() - now);
        // A run that ends with its first step has nothing to get ready for.
        if (framesRun == kFirstStepFrame && hooks.afterFirstStep && (!frames || *frames > kFirstStepFrame)) {
            hooks.afterFirstStep();
        }
        if (hooks.afterEachFrame) {
            hooks.afterEachFrame();
        }
        if (!director->isAnimating()) {
            window.waitForEvent(kBackgroundWaitMs);
        }
    }
}

}  // namespace desktop
