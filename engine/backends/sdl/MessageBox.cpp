/*
 * Hands both texts to SDL's information box without a parent window and turns its 0 for success
 * into true.
 */
#include "engine/backends/sdl/MessageBox.h"

#include <SDL.h>

namespace tw::sdl {

bool showMessageBox(const std::string& title, const std::string& message)
{
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace tw::sdl
