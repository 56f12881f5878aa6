#pragma once
// TrueType fonts by file and pixel size, opened once. A font file that cannot be opened falls
// back to the first default face that exists, with one log line per file.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Size.h"

typedef struct _TTF_Font TTF_Font;

namespace tw::sdl {

/// Keeps the TrueType library initialised while any holder lives (loaded with the first).
class TtfLibrary {
public:
    /// nullptr (and a log line) when the library cannot start.
    static std::shared_ptr<TtfLibrary> acquire();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

private:
    TtfLibrary() = default;
};

class FontCache {
public:
    /// Faces tried, in order, when a label names no usable font.
    static const char* const kDefaultFaces[];

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font of `path` (a full path, or a name found through the search paths) at `pixelSize`;
    /// nullptr when neither it nor any default face opens, or the library does not start.
    TTF_Font* get(const std::string& path, int pixelSize);

    /// What a font keeps of a glyph: its metrics, or its pixels too.
    enum class Glyphs { Measured, Drawn };
    /// Loads the digits of every font opened since the last call into that font's glyph cache, so
    /// that a score changing later does not wait for them in its frame.
    void prepareDigits(Glyphs glyphs);

    /// The size of `text` (lines split at '\n') set in `font`: the widest line and the line skip per line.
    static Size measureLines(TTF_Font* font, const std::string& text);

private:
    TTF_Font* open(const std::string& path, int pixelSize);
    std::string defaultFace();

    std::shared_ptr<TtfLibrary> _library;
    bool _libraryTried = false;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::vector<TTF_Font*> _digitsUnprepared;
    std::map<std::string, bool> _reportedFiles;
    std::string _defaultFace;
};

}  // namespace tw::sdl
