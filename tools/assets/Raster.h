#pragma once
// Drawing SVG text into pixels (librsvg + cairo) and writing PNG and JPEG files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace tw::assets {

/// An ARGB image (cairo's premultiplied format), owned.
class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int width() const { return _width; }
    int height() const { return _height; }
    cairo_surface_t* surface() const { return _surface; }
    /// Un-premultiplied RGBA of one pixel, for checks.
    std::uint32_t rgbaAt(int x, int y) const;

    /// Draws the SVG document scaled to fill the rectangle; throws AssetError (with `where`) when
    /// the document does not parse.
    void drawSvg(const std::string& svg, int x, int y, int width, int height, const std::string& where);
    /// Paints another bitmap with its top-left corner at (x, y).
    void paint(const Bitmap& other, int x, int y);
    /// Paints another bitmap centred on (cx, cy), scaled by (sx, sy).
    void paintScaled(const Bitmap& other, double cx, double cy, double sx, double sy);
    /// Fills everything with one colour ("#RRGGBB").
    void fill(const std::string& colour);

    /// A PNG or JPEG file; throws AssetError when it cannot be read.
    static Bitmap load(const std::filesystem::path& file);

    void writePng(const std::filesystem::path& file) const;
    /// Baseline JPEG over white; alpha is flattened.
    void writeJpeg(const std::filesystem::path& file, int quality) const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
};

/// The advance width of one line of text as librsvg lays it out when it draws the same <text>
/// (family, weight such as "700", size in pixels). Throws AssetError when it cannot be measured.
double textWidth(const std::string& family, const std::string& weight, double size, const std::string& text);

/// The file that fontconfig gives for "FAMILY:STYLE", refusing a fallback to another family.
/// Throws AssetError when the family is not installed.
std::filesystem::path fontFile(const std::string& family, const std::string& style);

}  // namespace tw::assets
