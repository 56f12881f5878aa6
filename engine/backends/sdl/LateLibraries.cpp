#include "engine/backends/sdl/LateLibraries.h"

namespace tw::sdl {

namespace {

// The table of `Calls`, filled once from the library `file` (the linked one on the web).
template <typename Calls>
const Calls* loaded([[maybe_unused]] const char* file)
{
    static const Calls* const table = [&]() -> const Calls* {
        static Calls calls;
#ifdef TW_SDL_LIBRARIES_LINKED
        calls.fill(nullptr);
#else
        void* library = SDL_LoadObject(file);
        if (library == nullptr) {
            return nullptr;
        }
        if (!calls.fill(library)) {
            SDL_UnloadObject(library);
            return nullptr;
        }
#endif
        return &calls;
    }();
    return table;
}

}  // namespace

const MixerCalls* mixerLibrary()
{
    return loaded<MixerCalls>("libSDL2_mixer-2.0.so.0");
}

const TtfCalls* ttfLibrary()
{
    return loaded<TtfCalls>("libSDL2_ttf-2.0.so.0");
}

const ImageCalls* imageLibrary()
{
    return loaded<ImageCalls>("libSDL2_image-2.0.so.0");
}

}  // namespace tw::sdl
