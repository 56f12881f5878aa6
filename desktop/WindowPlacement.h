#pragma once
// The window's size, position and full-screen state, kept in the data folder ("window.plist") so
// the next start opens the window where the player left it.

#include <optional>
#include <string>

#include "engine/backends/sdl/SdlWindow.h"

namespace desktop {

inline constexpr const char* kWindowFile = "window.plist";

/// The stored placement; nothing when there is none, and nothing with a log line when the file
/// does not hold one (a value missing, of the wrong type or out of range).
std::optional<tw::sdl::SdlWindow::Placement> loadPlacement(const std::string& path);
bool savePlacement(const tw::sdl::SdlWindow::Placement& placement, const std::string& path);

/// Stores the window's place when done (the window opened at the stored one, see loadPlacement).
class KeptPlacement {
public:
    KeptPlacement(tw::sdl::SdlWindow& window, std::string path);
    ~KeptPlacement();
    KeptPlacement(const KeptPlacement&) = delete;
    KeptPlacement& operator=(const KeptPlacement&) = delete;

private:
    tw::sdl::SdlWindow& _window;
    std::string _path;
};

}  // namespace desktop
