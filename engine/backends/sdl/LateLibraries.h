#pragma once
// The mixer, the font engine and the image codecs are not linked into a desktop build: each is
// loaded when first used, so the dynamic loader maps some thirty fewer libraries before the first
// frame (the launch screen draws neither text nor images). The calls go through one table of
// entry points a library, named as the library names them. The web build links the libraries and
// fills the same tables with the linked functions.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace tw::sdl {

#define TW_LATE_POINTER(name) decltype(&::name) name = nullptr;
#ifdef TW_SDL_LIBRARIES_LINKED
#define TW_LATE_ENTRY(name) name = &::name;
#else
#define TW_LATE_ENTRY(name) \
    complete = (name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(library, #name))) != nullptr && complete;
#endif
// The table's pointers, and `fill`, which sets them from the loaded library; false when one is missing.
#define TW_LATE_TABLE(CALLS)                         \
    CALLS(TW_LATE_POINTER)                           \
    bool fill([[maybe_unused]] void* library)        \
    {                                                \
        [[maybe_unused]] bool complete = true;       \
        CALLS(TW_LATE_ENTRY)                         \
        return complete;                             \
    }

#define TW_MIXER_CALLS(X)                                                                                       \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadMUS)          \
    X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_PlayingMusic) \
    X(Mix_PausedMusic) X(Mix_VolumeMusic) X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) \
    X(Mix_Playing) X(Mix_GetChunk) X(Mix_Volume) X(Mix_SetPanning)
#define TW_TTF_CALLS(X)                                                                                   \
    X(TTF_Init) X(TTF_Quit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_SizeUTF8) X(TTF_FontLineSkip) \
    X(TTF_SetFontWrappedAlign) X(TTF_RenderUTF8_Blended_Wrapped)
#define TW_IMAGE_CALLS(X) X(IMG_Load) X(IMG_SavePNG)

struct MixerCalls {
    TW_LATE_TABLE(TW_MIXER_CALLS)
};
struct TtfCalls {
    TW_LATE_TABLE(TW_TTF_CALLS)
};
struct ImageCalls {
    TW_LATE_TABLE(TW_IMAGE_CALLS)
};

/// Each library's table, loaded on the first call; nullptr when the library or one of its entry
/// points is missing (the reason is then in SDL_GetError()).
const MixerCalls* mixerLibrary();
const TtfCalls* ttfLibrary();
const ImageCalls* imageLibrary();

}  // namespace tw::sdl
