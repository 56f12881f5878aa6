/*
 * Wraps a cairo image surface as the Bitmap that pictures are drawn on, and holds the library
 * calls for SVG, image files and fonts. Pixels are stored premultiplied by alpha: load converts to
 * that form, and rgbaAt converts back for readers such as writeJpeg. Drawing methods create a
 * short-lived cairo context on the surface and composite over what is already there. Library
 * failures become AssetError, with the GLib message where there is one.
 */
#include "tools/assets/Raster.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <utility>

#include "tools/assets/AssetError.h"
#include "tools/assets/Colour.h"
#include "tools/assets/Template.h"

namespace tw::assets {

namespace {

// Takes over the error and frees it, so the pointer must not be used after the call. Null is
// accepted and gives a general message.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

struct RsvgDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

}  // namespace

Bitmap::Bitmap(int width, int height)
    : _width(width), _height(height), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // cairo reports failure through an error surface instead of a null pointer, so the status has
    // to be asked for.
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        throw AssetError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " image");
    }
}

Bitmap::~Bitmap() {
    // The surface is null in a bitmap that has been moved from.
    if (_surface) cairo_surface_destroy(_surface);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : _width(other._width), _height(other._height), _surface(std::exchange(other._surface, nullptr)) {}

// Swapping hands this bitmap's old surface to the other object, whose destructor then releases it.
// Self-assignment changes nothing.
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    std::swap(_width, other._width);
    std::swap(_height, other._height);
    std::swap(_surface, other._surface);
    return *this;
}

// Returns 0xRRGGBBAA with the alpha multiplication undone. The coordinates are not checked, so
// they must lie inside the image.
std::uint32_t Bitmap::rgbaAt(int x, int y) const {
    cairo_surface_flush(_surface);
    const unsigned char* row = cairo_image_surface_get_data(_surface) + y * cairo_image_surface_get_stride(_surface);
    std::uint32_t argb = 0;
    // ARGB32 is a 32-bit word in the machine's own byte order. Copying the whole word and shifting
    // it gives the right channels on either byte order, which picking single bytes would not.
    std::memcpy(&argb, row + 4 * x, 4);
    const std::uint32_t a = argb >> 24;
    auto channel = [&](int shift) -> std::uint32_t {
        const std::uint32_t c = (argb >> shift) & 0xFF;
        // Adding a / 2 rounds to nearest: a stored 64 with alpha 128 gives (16320 + 64) / 128 =
        // 128. Fully transparent pixels return 0, which also avoids dividing by zero.
        return a == 0 ? 0 : (c * 255 + a / 2) / a;
    };
    return (channel(16) << 24) | (channel(8) << 16) | (channel(0) << 8) | a;
}

void Bitmap::drawSvg(const std::string& svg, int x, int y, int width, int height, const std::string& where) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, RsvgDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) throw AssetError(where + ": SVG does not parse: " + takeMessage(error));
    cairo_t* cr = cairo_create(_surface);
    const RsvgRectangle viewport{double(x), double(y), double(width), double(height)};
    // The clip keeps artwork that reaches beyond its own box from spilling into neighbouring cells
    // of an atlas or strip. The viewport below only positions and scales the document.
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    const bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    // Released before the result is checked, so the throw does not leak the context.
    cairo_destroy(cr);
    if (!ok) throw AssetError(where + ": SVG does not draw: " + takeMessage(error));
}

void Bitmap::paint(const Bitmap& other, int x, int y) {
    cairo_t* cr = cairo_create(_surface);
    cairo_set_source_surface(cr, other._surface, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// cx and cy say where the centre of the other bitmap lands. cairo applies the transforms to the
// source in reverse order: it is centred on the origin, then scaled, then moved. A 200 px wide
// bitmap with sx 1.5 and cx 150 therefore covers x from 0 to 300.
void Bitmap::paintScaled(const Bitmap& other, double cx, double cy, double sx, double sy) {
    cairo_t* cr = cairo_create(_surface);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, other._surface, -other._width / 2.0, -other._height / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void Bitmap::fill(const std::string& colour) {
    const auto rgb = parseColour(colour);
    if (!rgb) throw AssetError("'" + colour + "' is not a colour");
    cairo_t* cr = cairo_create(_surface);
    // The source colour is opaque, so painting it replaces the whole surface, transparent parts
    // included.
    cairo_set_source_rgb(cr, rgb->r, rgb->g, rgb->b);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// gdk-pixbuf delivers separate R, G, B and optional A bytes with plain alpha, while cairo wants
// premultiplied words, so every pixel is converted. Both sides have their own row stride, which
// may be larger than width times pixel size.
Bitmap Bitmap::load(const std::filesystem::path& file) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), &error);
    if (!pixbuf) throw AssetError(file.string() + ": cannot read: " + takeMessage(error));
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    Bitmap bitmap(width, height);
    // Direct access to the pixels has to be framed by a flush before and mark_dirty after, or
    // cairo may work with stale contents.
    cairo_surface_flush(bitmap._surface);
    unsigned char* data = cairo_image_surface_get_data(bitmap._surface);
    const int outStride = cairo_image_surface_get_stride(bitmap._surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* in = pixels + y * stride + channels * x;
            // An image without an alpha channel counts as fully opaque.
            const std::uint32_t a = channels == 4 ? in[3] : 255;
            // Adding 127 rounds to nearest: red 200 at alpha 128 is stored as (25600 + 127) / 255
            // = 100.
            auto pre = [&](int c) -> std::uint32_t { return (in[c] * a + 127) / 255; };
            const std::uint32_t argb = (a << 24) | (pre(0) << 16) | (pre(1) << 8) | pre(2);
            std::memcpy(data + y * outStride + 4 * x, &argb, 4);
        }
    }
    cairo_surface_mark_dirty(bitmap._surface);
    g_object_unref(pixbuf);
    return bitmap;
}

void Bitmap::writePng(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(_surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw AssetError(file.string() + ": cannot write PNG");
    }
}

// JPEG has no alpha, so the picture is blended onto white before saving. It reads through rgbaAt,
// whose plain colour values are what the blend formula expects.
void Bitmap::writeJpeg(const std::filesystem::path& file, int quality) const {
    std::filesystem::create_directories(file.parent_path());
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, _width, _height);
    if (!pixbuf) throw AssetError(file.string() + ": cannot make the JPEG buffer");
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int py = 0; py < _height; ++py) {
        for (int px = 0; px < _width; ++px) {
            const std::uint32_t rgba = rgbaAt(px, py);
            const std::uint32_t a = rgba & 0xFF;
            guchar* out = pixels + py * stride + 3 * px;
            for (int c = 0; c < 3; ++c) {
                // c = 0, 1, 2 shifts by 24, 16 and 8, which picks red, green and blue from the
                // 0xRRGGBBAA word.
                const std::uint32_t v = (rgba >> (24 - 8 * c)) & 0xFF;
                // The white share is 255 - a. A value of 200 at alpha 128 becomes (25600 + 32385 +
                // 127) / 255 = 227, and a fully transparent pixel becomes 255.
                out[c] = static_cast<guchar>((v * a + 255 * (255 - a) + 127) / 255);
            }
        }
    }
    GError* error = nullptr;
    const std::string q = std::to_string(quality);
    const bool ok = gdk_pixbuf_save(pixbuf, file.c_str(), "jpeg", &error, "quality", q.c_str(), nullptr);
    // The buffer is released on both paths, before a failed save throws.
    g_object_unref(pixbuf);
    if (!ok) throw AssetError(file.string() + ": cannot write JPEG: " + takeMessage(error));
}

// Measures text by laying it out in a throwaway SVG with librsvg, the library that also draws the
// pictures, so measured and drawn widths come from the same text engine. The builder hands this
// function to the template expansion. Family, weight and text are escaped because they are pasted
// into markup.
double textWidth(const std::string& family, const std::string& weight, double size, const std::string& text) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"400\"><text id=\"t\" x=\"0\" "
                            "y=\"200\" font-family=\"" + escapeXml(family) + "\" font-weight=\"" + escapeXml(weight) +
                            "\" font-size=\"" + formatNumber(size) + "\">" + escapeXml(text) + "</text></svg>";
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, RsvgDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    // The handle is tested first, so a document that fails to parse is never queried. Either step
    // reports through the same error variable.
    if (!handle || !rsvg_handle_get_geometry_for_element(handle.get(), "#t", &ink, &logical, &error)) {
        throw AssetError("width of '" + text + "': " + takeMessage(error));
    }
    return logical.width;
}

// fontconfig answers a request for a missing font with the closest one it has. A match alone
// therefore proves nothing, and the family and style found are compared with those asked for.
std::filesystem::path fontFile(const std::string& family, const std::string& style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Configuration rules and defaults must be applied to the pattern before FcFontMatch, which
    // expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    std::string foundFamily;
    std::string foundStyle;
    if (match) {
        FcChar8* value = nullptr;
        // The returned strings belong to the match, so they are copied into std::string before it
        // is destroyed. Index 0 reads only the first family and style name the font lists.
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) foundFamily = reinterpret_cast<char*>(value);
        if (FcPatternGetString(match, FC_STYLE, 0, &value) == FcResultMatch) foundStyle = reinterpret_cast<char*>(value);
        FcPatternDestroy(match);
    }
    // The comparison is exact, letter case included. With no match at all, file stays empty and
    // the same error is thrown.
    if (file.empty() || foundFamily != family || foundStyle != style) {
        throw AssetError("font " + family + ":" + style + " is not installed (fontconfig offers '" + foundFamily + ":" +
                         foundStyle + "'); install fonts-inter and fonts-comfortaa");
    }
    return file;
}

}  // namespace tw::assets
