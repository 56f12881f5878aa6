#pragma once
// The hosts the program runs on: headless (optionally drawing offscreen for screenshots) and a
// window driven by the frame clock (scripts and --frames runs in a window).

#include <memory>
#include <optional>
#include <string>

#include "desktop/Host.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace tw {
class Application;
}

namespace tw::sdl {
class OffscreenCanvas;
class SdlWindow;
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
    WindowHost(tw::sdl::SdlWindow& window, const tw::HeadlessBackend::Options& options);
    void step() override;
    std::string screenshot(const std::string& path) override;

private:
    tw::sdl::SdlWindow& _window;
    tw::HeadlessBackend _backend;
};

/// The real-time loop of a window until it is closed (or `frames` frames, when given): the mouse
/// is the touch, focus and minimising send the application to the background and back.
void runWindow(tw::sdl::SdlWindow& window, tw::Application& application, std::optional<unsigned long> frames);

}  // namespace desktop
