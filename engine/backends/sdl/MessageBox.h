#pragma once
// A short message in a box of its own, for what the player must read before the program ends
// without a window of its own.

#include <string>

namespace tw::sdl {

/// Shows the message and waits for the player to close it; false when no display can show it.
bool showMessageBox(const std::string& title, const std::string& message);

}  // namespace tw::sdl
