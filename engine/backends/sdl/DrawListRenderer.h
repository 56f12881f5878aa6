#pragma once
// Draws the director's draw list with an SDL renderer: textured and colour quads as geometry with
// the command's tint and opacity, text through TrueType (each distinct run rendered once and kept
// while it is drawn), clip rectangles, all inside the show-all viewport of the design area. Given
// the software renderer's target surface, turned, scaled and faded images are texture-mapped
// straight into it (the renderer's own triangles are several times slower), and upright images it
// would scale with linear filtering are blended from stretched copies kept while they are drawn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/FontCache.h"
#include "engine/backends/sdl/Letterbox.h"
#include "engine/backends/sdl/RowBands.h"
#include "engine/backends/sdl/ScaledCopies.h"
#include "engine/backends/sdl/TextureMapper.h"
#include "engine/scene/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tw::sdl {

class DrawListRenderer {
public:
    /// Owns neither; both must outlive this object. `softwareTarget` is the surface a software
    /// renderer draws on (32-bit ARGB or RGB); without it everything goes through the renderer.
    explicit DrawListRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// The surface the software renderer draws on now (a window's changes when it is resized).
    void setSoftwareTarget(SDL_Surface* softwareTarget);
    /// Decodes the images ahead of their first draw, and rasterises the digits of the fonts drawn so
    /// far, so that the frame showing them (a new score) does not wait.
    void prepareImages(const std::vector<std::string>& paths);
    /// Clears the output to black (the bars) and draws the list into the fitted design area.
    void render(const DrawList& list, const Size& designSize);
    /// The fit used by the last render.
    const Letterbox& letterbox() const { return _box; }

    /// The images kept stretched to the size they are drawn at.
    const ScaledCopies& scaledCopies() const { return _scaled; }

private:
    struct TextRun {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Image {
        SDL_Texture* texture = nullptr;
        // The same pixels in the target's layout, kept for texture mapping.
        SDL_Surface* pixels = nullptr;
        // Stretched with linear filtering when scaled, from pixels laid out as `pixels`.
        bool linear = false;
    };
    struct Vertex;
    // A turned, scaled or faded image waiting to be mapped into the target, or a stretched copy
    // waiting to be blended onto it (`blend`, `image` the copy, `quad.tint` its tint), with the
    // box around what it covers.
    struct MappedDraw {
        MappedQuad quad;
        ImagePlane image;
        PixelBox clip;
        float left, top, right, bottom;
        bool blend = false;
        BlitRect from;
        BlitRect to;
    };

    const Image* imageFor(const std::string& path);
    /// True when the list's first command fills the whole output with an opaque colour.
    bool coversOutput(const DrawList& list, int width, int height) const;
    void drawQuad(const DrawCommand& command);
    void drawImage(const DrawCommand& command, const Vec2 (&pixels)[4]);
    void drawMapped(const Image& image, const Vec2 (&pixels)[4], const Vec2 (&texels)[4], const DrawCommand& command);
    /// Blends an upright scaled image from its kept stretched copy; false when that is left to the
    /// renderer.
    bool drawScaled(const Image& image, const Vec2 (&pixels)[4], const Vec2 (&texels)[4], const Color4B& tint);
    /// Lands what the renderer was given on the target before anything is drawn into it directly.
    void settleRenderer();
    void drawText(const DrawCommand& command);
    /// Fills an upright colour quad as a rectangle; false when the quad is turned.
    bool fillUpright(const Vec2 (&pixels)[4], const Color4B& color);
    const TextRun* textRunFor(const DrawCommand& command, int pixelSize);
    void pushClip(const Rect& designRect);
    void popClip();
    void applyClip();
    void flush();
    /// Maps the waiting images, the target's rows split between threads.
    void flushMapped();
    /// The threads that map in bands, started on first use.
    RowBands& rowBands();
    void appendQuad(SDL_Texture* texture, const Vec2 (&pixels)[4], const Vec2 (&uv)[4], const Color4B& color,
                    bool turnedSource);
    void dropStaleTextRuns();

    SDL_Renderer* _renderer;
    // Null unless texture mapping into it is possible.
    SDL_Surface* _target = nullptr;
    // The target keeps an alpha channel (offscreen) rather than an unused byte (a window).
    bool _targetHasAlpha = false;
    Letterbox _box;
    std::unordered_map<std::string, Image> _images;
    std::unordered_map<std::string, TextRun> _textRuns;
    FontCache _fonts;
    std::vector<Rect> _clips;
    // The batch of quads of one texture waiting for the next flush.
    SDL_Texture* _batchTexture = nullptr;
    bool _batchOpaque = true;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::uint64_t _frame = 0;
    // Drawing handed to the renderer that it may not have done yet.
    bool _rendererPending = false;
    std::vector<MappedDraw> _mapped;
    std::unique_ptr<RowBands> _bands;
    ScaledCopies _scaled;
};

}  // namespace tw::sdl
