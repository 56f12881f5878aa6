/*
 * Shuts SDL down by its own record of running parts.
 */
#include "engine/backends/sdl/SdlSubsystems.h"

namespace tw::sdl {

void quitSubsystem(Uint32 subsystem)
{
    SDL_QuitSubSystem(subsystem);
    // A zero mask means none remain.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

}  // namespace tw::sdl
