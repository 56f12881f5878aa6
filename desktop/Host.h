#pragma once
// What the driver and the program run frames on: headless (with or without an offscreen canvas)
// or a window.

#include <string>

namespace desktop {

class Host {
public:
    virtual ~Host() = default;
    /// One frame of exactly 1/60 s.
    virtual void step() = 0;
    /// Writes a PNG of the last frame; "" when written, otherwise why not.
    virtual std::string screenshot(const std::string& path) = 0;
    /// Switches a window between full screen and its size; nothing without a window.
    virtual void toggleFullScreen() {}
};

}  // namespace desktop
