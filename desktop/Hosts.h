#pragma once
// The hosts the program runs on: headless (optionally drawing offscreen for screenshots) and a
// window driven by the frame clock (scripts and --frames runs in a window).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/Host.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlWindow.h"

namespace tw {
class Application;
}

namespace tw::sdl {
class OffscreenCanvas;
}  // namespace tw::sdl

namespace desktop {

class HeadlessHost : public Host {
public:
    /// With `offscreen`, frames can be drawn to a canvas of the frame size for screenshots, and
    /// text is measured with the real fonts.
    HeadlessHost(const tw::HeadlessBackend::Options& options, bool offscreen);
    ~HeadlessHost() override;
    void step() override;
    std::string screenshot(const std::string& path) override;

private:
    std::unique_ptr<tw::sdl::OffscreenCanvas> _canvas;
    tw::HeadlessBackend _backend;
};

class WindowHost : public Host {
public:
    /// `afterStep` runs after each frame is on the screen.
    WindowHost(tw::sdl::SdlWindow& window, const tw::HeadlessBackend::Options& options,
               std::function<void()> afterStep = {});
    void step() override;
    std::string screenshot(const std::string& path) override;
    void toggleFullScreen() override;

private:
    tw::sdl::SdlWindow& _window;
    tw::HeadlessBackend _backend;
    std::function<void()> _afterStep;
};

/// What a window in play does with its input: the mouse is the touch, keys go to the games (a mouse
/// move without a button puts the input mode back to the pointer), focus and minimising send the
/// application to the background and back (the desktop window and the web page alike).
tw::sdl::SdlWindow::Handlers playHandlers(tw::Application& application);

/// What the program does beside a window's frames.
struct FrameHooks {
    // The first frame shows the scene before any time passes; the second, at once after it, takes
    // the first step. `afterFirstStep` runs once that is on the screen, when more frames follow:
    // what the player need not wait for.
    std::function<void()> afterFirstStep;
    /// After each frame is on the screen.
    std::function<void()> afterEachFrame;
};

/// The real-time loop of a window until it is closed (or `frames` frames, when given): the mouse
/// is the touch, keys go to the games, focus and minimising send the application to the
/// background and back. F11 and Alt+Return switch full screen. Closing the window, Ctrl+Q, a quit
/// signal or a quit the application asks for end the loop after the application's background step.
void runWindow(tw::sdl::SdlWindow& window, tw::Application& application, std::optional<unsigned long> frames,
               const FrameHooks& hooks = {});

}  // namespace desktop
