#pragma once
// The window and the sound device start and end their own parts of SDL, in either order.

#include <SDL.h>

namespace tw::sdl {

/// Ends `subsystem`; the last part to end shuts the library down, with the desktop-bus connection
/// it opened.
void quitSubsystem(Uint32 subsystem);

}  // namespace tw::sdl
