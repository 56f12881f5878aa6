#pragma once
// The collection in a browser page: the desktop's pieces (files, stand-in activity, driver, window
// backend) on a canvas, one frame per animation frame of the browser.

#include <memory>
#include <string>
#include <string_view>

#include "desktop/CommandLine.h"

namespace tw {
class Application;
class Scene;
}

namespace tw::sdl {
class SdlWindow;
class TtfFontMetrics;
}

namespace desktop {
class Driver;
class StandInActivity;
class WindowHost;
}  // namespace desktop

namespace web {

class WebPage {
public:
    /// With a script (`--script -`) the page runs on the driver's fixed 1/60 s frames; otherwise
    /// on the browser's clock. False (with a message on standard error) when it cannot start.
    bool start(const desktop::Options& options);
    WebPage();
    ~WebPage();

    /// One animation frame of the browser.
    void frame();
    /// One driver command; its answer ("" for blank and comment lines).
    std::string drive(std::string_view line);
    /// Starts the sound (Web Audio); browsers allow it only from a user's gesture.
    void startSound();
    /// The tab was hidden (or is going away) or shown again: the application's background and
    /// foreground calls, so what it keeps on leaving is stored before the page may be gone.
    void setHidden(bool hidden);
    /// Hands the log lines written since the last call to the page, one call out of the program
    /// instead of a write per line; the page shows them on its console now, or `afterFrame` in a
    /// task after the current animation frame.
    void flushLog(bool afterFrame = false);

private:
    void playFrame();
    /// When a frame shows a scene for the first time: a performance mark in the page, and the
    /// images the scene loaded decoded for drawing.
    void onNewScene();

    std::unique_ptr<desktop::StandInActivity> _activity;
    std::unique_ptr<tw::sdl::SdlWindow> _window;
    std::shared_ptr<tw::sdl::TtfFontMetrics> _metrics;
    std::unique_ptr<tw::Application> _application;
    std::unique_ptr<desktop::WindowHost> _host;
    std::unique_ptr<desktop::Driver> _driver;
    double _lastFrame = 0.0;
    bool _hidden = false;
    const tw::Scene* _markedScene = nullptr;
    int _scenesShown = 0;
    bool _soundStarted = false;
    // Log lines not yet handed to the page, each ended by a newline.
    std::string _logLines;
};

}  // namespace web
