#include "web/WebPage.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "desktop/Driver.h"
#include "desktop/Hosts.h"
#include "desktop/Json.h"
#include "desktop/Program.h"
#include "desktop/StandInActivity.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/sdl/TtfFontMetrics.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "web/WebAudioBackend.h"

namespace web {

namespace {

// As the desktop window: a stall (a hidden tab, a slow frame) must not fast-forward the games.
constexpr double kLongestRealStep = 0.1;
// "tarnwick-scene-N" in the page's performance timeline: bench/web reads when each scene of the
// start (launch, transition, hub) was first drawn.
EM_JS(void, markScene, (int n), { performance.mark('tarnwick-scene-' + n); });

// The lines go one by one to the page's standard error (its debug lines), as written lines would.
// An animation frame's lines go in a task of their own after it: a console call takes a
// millisecond or more while developer tools listen. Lines handed over now go after any still waiting.
EM_JS(void, showLogLines, (const char* text, bool afterFrame), {
    var waiting = Module.twLogWaiting || (Module.twLogWaiting = []);
    var show = function () {
        waiting.splice(0).forEach(function (line) { err(line); });
    };
    var lines = UTF8ToString(text).split('\n');
    lines.pop();
    if (afterFrame && waiting.length === 0) {
        setTimeout(show, 0);
    }
    lines.forEach(function (line) { waiting.push(line); });
    if (!afterFrame) {
        show();
    }
});

// A display faster than the director's rate gets every other frame (half an interval of slack
// absorbs the jitter of the browser's frame times).
constexpr double kFrameSlack = 0.5;

// Through the log, so that it reaches the console after the lines written before it.
void complain(const std::string& message)
{
    tw::Log::write("tarnwick-puzzles: " + message);
}

}  // namespace

WebPage::WebPage() = default;
WebPage::~WebPage()
{
    flushLog();
    tw::Log::setSink({});
}

bool WebPage::start(const desktop::Options& options)
{
    tw::Log::setSink([this](std::string_view line) {
        _logLines.append(line);
        _logLines.push_back('\n');
    });
    if (!desktop::setUpFiles(options)) {
        return false;
    }
    if (options.seed) {
        tw::seedRandom(*options.seed);
    }
    _activity = desktop::startActivity(options);
    std::string error;
    _window = tw::sdl::SdlWindow::open(options.frameSize, "Tarnwick Puzzles", error);
    if (!_window) {
        complain("cannot draw on the page (" + error + ")");
        return false;
    }
    _metrics = tw::sdl::TtfFontMetrics::installGlobally();
    if (!options.script.empty()) {
        _host = std::make_unique<desktop::WindowHost>(*_window, desktop::frameClock(options));
    } else {
        tw::PlatformClock::setMode(tw::PlatformClock::Mode::RealTime);
        tw::Director::getInstance()->getView()->setFrameSize(options.frameSize.width, options.frameSize.height);
    }
    _application = desktop::makeApplication(options);
    if (!_application->applicationDidFinishLaunching()) {
        complain("the application did not start");
        return false;
    }
    if (_host) {
        _driver = std::make_unique<desktop::Driver>(*_host, *_activity, *_application);
    } else {
        _window->setHandlers(desktop::playHandlers(*_application));
    }
    _lastFrame = tw::PlatformClock::monotonicSeconds() - tw::Director::getInstance()->getAnimationInterval();
    return true;
}

void WebPage::frame()
{
    if (_driver) {
        // The driver moves time; between its commands the canvas keeps showing the last frame.
        _window->pumpEvents(false);
        tw::Director* director = tw::Director::getInstance();
        _window->present(director->drawList(), director->getWinSize());
        return;
    }
    playFrame();
}

void WebPage::playFrame()
{
    // SDL reports a page being unloaded as a closed window; page.js has already sent the application
    // to the background then (pagehide), and a page kept for the back button must play on return.
    _window->pumpEvents();
    // A tab is closed by its user, not by the program: a game's quit (Escape twice on the hub) is
    // let go.
    tw::Application::takeQuitRequest();
    tw::Director* director = tw::Director::getInstance();
    const double now = tw::PlatformClock::monotonicSeconds();
    const bool first = _scenesShown == 0;
    if (!first && now - _lastFrame < director->getAnimationInterval() * kFrameSlack) {
        return;
    }
    // As in the desktop's window, the first frame shows the scene as it starts, before any time
    // passes: its first step (where the launch screen builds the hub) is the next frame's, and the
    // picture does not wait for it. That step counts its time from an interval before the start.
    director->mainLoop(first ? 0.0f : static_cast<float>(std::min(now - _lastFrame, kLongestRealStep)));
    if (!first) {
        _lastFrame = now;
    }
    _window->present(director->drawList(), director->getWinSize());
    onNewScene();
}

void WebPage::onNewScene()
{
    const tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
    if (scene == _markedScene) {
        return;
    }
    _markedScene = scene;
    markScene(++_scenesShown);
    // What a scene loaded but does not draw yet (a game's floating score, the digits of a score
    // not reached yet) is decoded when it first shows, not in the frame of the move that first
    // draws it. Not in a transition, nor at the start: the first slide decodes the art it brings in
    // while its first step absorbs the time.
    if (_scenesShown > 1 && dynamic_cast<const tw::TransitionScene*>(scene) == nullptr) {
        _window->prepareImages(tw::TextureCache::getInstance()->paths());
        _metrics->prepareDigits();
    }
}

std::string WebPage::drive(std::string_view line)
{
    if (!_driver) {
        return desktop::Answer::failure("the driver runs only on a page opened with ?driver");
    }
    // `quit` cannot close a browser tab: it is answered, and the page goes on.
    return _driver->handle(line).answer;
}

void WebPage::flushLog(bool afterFrame)
{
    if (!_logLines.empty()) {
        showLogLines(_logLines.c_str(), afterFrame);
        _logLines.clear();
    }
}

void WebPage::setHidden(bool hidden)
{
    // A driven page keeps the script's own background and foreground commands.
    if (_driver || hidden == _hidden) {
        return;
    }
    _hidden = hidden;
    if (hidden) {
        _application->applicationDidEnterBackground();
    } else {
        _application->applicationWillEnterForeground();
    }
}

void WebPage::startSound()
{
    if (_soundStarted) {
        return;
    }
    _soundStarted = true;
    if (auto audio = WebAudioBackend::open()) {
        tw::SoundPlayer::setBackend(std::move(audio));
        tw::log("web: sound started");
    }
}

}  // namespace web
