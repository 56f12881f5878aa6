#include "engine/backends/sdl/FontCache.h"

#include <algorithm>
#include <sstream>

#include "engine/backends/sdl/LateLibraries.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace tw::sdl {

namespace {

bool fileExists(const std::string& path)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

// A name the search paths can resolve; "" when it is not there (without the file lookup's log line).
std::string resolveFont(const std::string& name)
{
    if (name.empty()) {
        return {};
    }
    if (FileUtils::isAbsolutePath(name)) {
        return fileExists(name) ? name : std::string();
    }
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(name) ? files->fullPathForFilename(name) : std::string();
}

}  // namespace

const char* const FontCache::kDefaultFaces[] = {
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

std::shared_ptr<TtfLibrary> TtfLibrary::acquire()
{
    const TtfCalls* ttf = ttfLibrary();
    if (ttf == nullptr || ttf->TTF_Init() != 0) {
        log("sdl: the TrueType library does not start: %s", SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<TtfLibrary>(new TtfLibrary());
}

TtfLibrary::~TtfLibrary()
{
    ttfLibrary()->TTF_Quit();
}

FontCache::FontCache() = default;

FontCache::~FontCache()
{
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            ttfLibrary()->TTF_CloseFont(font);
        }
    }
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize)
{
    // The library starts with the first text, not with the window.
    if (!_libraryTried) {
        _libraryTried = true;
        _library = TtfLibrary::acquire();
    }
    if (_library == nullptr) {
        return nullptr;
    }
    const auto key = std::make_pair(path, pixelSize);
    if (auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second;
    }
    TTF_Font* font = open(path, pixelSize);
    _fonts.emplace(key, font);
    if (font != nullptr) {
        _digitsUnprepared.push_back(font);
    }
    return font;
}

void FontCache::prepareDigits(Glyphs glyphs)
{
    // The font keeps each glyph from its first use; drawing them the way labels are drawn
    // (blended, white) fills the same entries the labels read.
    constexpr const char* kDigits = "0123456789";
    const TtfCalls* ttf = ttfLibrary();
    for (TTF_Font* font : _digitsUnprepared) {
        if (glyphs == Glyphs::Drawn) {
            SDL_FreeSurface(ttf->TTF_RenderUTF8_Blended_Wrapped(font, kDigits, SDL_Color{255, 255, 255, 255}, 0));
        } else {
            int width = 0;
            int height = 0;
            ttf->TTF_SizeUTF8(font, kDigits, &width, &height);
        }
    }
    _digitsUnprepared.clear();
}

TTF_Font* FontCache::open(const std::string& path, int pixelSize)
{
    const std::string resolved = resolveFont(path);
    if (!resolved.empty()) {
        if (TTF_Font* font = ttfLibrary()->TTF_OpenFont(resolved.c_str(), pixelSize)) {
            return font;
        }
    }
    const std::string fallback = defaultFace();
    // A label that names no font (a widget's title before one is set) asks for the default face;
    // only a named font that fails is worth a line.
    if (!path.empty() && !_reportedFiles[path]) {
        _reportedFiles[path] = true;
        log("sdl: font \"%s\" cannot be opened; drawing with \"%s\"", path.c_str(),
            fallback.empty() ? "nothing" : fallback.c_str());
    }
    return fallback.empty() ? nullptr : ttfLibrary()->TTF_OpenFont(fallback.c_str(), pixelSize);
}

std::string FontCache::defaultFace()
{
    if (_defaultFace.empty()) {
        for (const char* face : kDefaultFaces) {
            if (fileExists(face)) {
                _defaultFace = face;
                break;
            }
        }
    }
    return _defaultFace;
}

Size FontCache::measureLines(TTF_Font* font, const std::string& text)
{
    const TtfCalls* ttf = ttfLibrary();
    std::istringstream lines(text);
    std::string line;
    int widest = 0;
    int count = 0;
    while (std::getline(lines, line)) {
        int width = 0;
        int height = 0;
        if (!line.empty() && ttf->TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0) {
            widest = std::max(widest, width);
        }
        ++count;
    }
    if (!text.empty() && text.back() == '\n') {
        ++count;
    }
    count = std::max(count, 1);
    return {static_cast<float>(widest), static_cast<float>(count * ttf->TTF_FontLineSkip(font))};
}

}  // namespace tw::sdl
