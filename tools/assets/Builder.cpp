/*
 * Carries out the jobs of a recipe: pictures are expanded from SVG templates, drawn into bitmaps
 * and written below the output folder, while copies and sounds go there directly. SVG text passes
 * through locate, which picks the file, and read, which caches its text and records the path as an
 * input. Atlases, image strips and charmaps share draw, and differ in how they place their cells
 * and which variables they set. The first error throws and ends the build, so outputs written
 * before it stay on disk.
 */
#include "tools/assets/Builder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/assets/AssetError.h"
#include "tools/assets/AtlasPlist.h"
#include "tools/assets/Packer.h"
#include "tools/assets/Sound.h"

namespace tw::assets {

namespace fs = std::filesystem;

namespace {

// Matches lower-case extensions only; buildImage writes the other raster names as PNG.
bool isJpeg(const fs::path& file) { return file.extension() == ".jpg" || file.extension() == ".jpeg"; }

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this one check covers both opening and
    // writing.
    if (!out) throw AssetError(file.string() + ": cannot write");
}

}  // namespace

Builder::Builder(fs::path artRoot, fs::path outDir) : _artRoot(std::move(artRoot)), _outDir(std::move(outDir)) {}

// A file beside the recipe hides one of the same name under the art root. The path is normalised
// because it becomes the key in _texts and _inputs: "a/../b.svg" and "b.svg" must count as one
// file.
fs::path Builder::locate(const std::string& name, const fs::path& recipeDir, const std::string& where) {
    for (const fs::path& dir : {recipeDir, _artRoot}) {
        const fs::path candidate = dir / name;
        if (fs::is_regular_file(candidate)) return candidate.lexically_normal();
    }
    throw AssetError(where + ": source '" + name + "' not found beside the recipe nor in " + _artRoot.string());
}

// Returns a reference into a std::map, whose elements do not move on insertion, so the text of a
// source stays valid while its includes are read and added. A file that cannot be opened is
// neither cached nor recorded.
const std::string& Builder::read(const fs::path& file) {
    auto it = _texts.find(file);
    if (it != _texts.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    _inputs.insert(file);
    return _texts.emplace(file, text.str()).first->second;
}

std::string Builder::svgOf(const Picture& picture, const fs::path& recipeDir) {
    const fs::path source = locate(picture.source.string(), recipeDir, picture.where);
    // Names inside a template are looked up from the recipe's folder and the art root, not from
    // the folder of the file that includes them.
    const Includer include = [&](std::string_view name) -> std::string {
        return read(locate(std::string(name), recipeDir, picture.where));
    };
    try {
        return expand(read(source), picture.vars, include, textWidth);
    } catch (const AssetError& e) {
        // Adds the recipe line, picture and source file, which the template code is not given. The
        // source itself is located before the try block, since locate already puts the recipe line
        // in its message.
        throw AssetError(picture.where + " (" + picture.name + ", " + source.filename().string() + "): " + e.what());
    }
}

// `stretchx=S` draws the source S times narrower and widens the pixels: librsvg places
// centred text as if a horizontal scale inside the SVG were not there.
void Builder::draw(Bitmap& target, const Picture& picture, int x, int y, const fs::path& recipeDir) {
    const std::string where = picture.where + " (" + picture.name + ")";
    const auto stretch = picture.vars.find("stretchx");
    if (stretch == picture.vars.end()) {
        target.drawSvg(svgOf(picture, recipeDir), x, y, picture.width, picture.height, where);
        return;
    }
    // atof gives 0 for text that is not a number, so the range check rejects that too. The test is
    // written as a negated "in range" so that NaN, which fails both comparisons, is also refused.
    const double sx = std::atof(stretch->second.c_str());
    if (!(sx >= 1.0 && sx <= 4.0)) throw AssetError(where + ": stretchx must be a number from 1 to 4");
    Picture narrow = picture;
    narrow.width = static_cast<int>(std::lround(picture.width / sx));
    // The template has to lay itself out for the reduced width, so its "w" variable must follow
    // narrow.width. The height is left alone, as the stretch is horizontal only.
    narrow.vars["w"] = std::to_string(narrow.width);
    Bitmap drawn(narrow.width, narrow.height);
    drawn.drawSvg(svgOf(narrow, recipeDir), 0, 0, narrow.width, narrow.height, where);
    // The factor is computed from the rounded width, not taken from sx, so the result fills the
    // cell exactly. With width 100 and stretchx 3 the narrow bitmap is 33 px wide and is scaled by
    // 100/33, about 3.03; a factor of 3 would cover only 99 px.
    target.paintScaled(drawn, x + picture.width / 2.0, y + picture.height / 2.0,
                       double(picture.width) / narrow.width, 1.0);
}

void Builder::build(const Recipe& recipe) {
    const fs::path recipeDir = recipe.file.parent_path();
    for (const auto& job : recipe.atlases) buildAtlas(job, recipeDir);
    for (const auto& job : recipe.images) buildImage(job, recipeDir);
    for (const auto& job : recipe.charmaps) buildCharmap(job, recipeDir);
    for (const auto& job : recipe.copies) buildCopy(job, recipeDir);
    for (const auto& job : recipe.sounds) synthesise(job, _outDir / job.path);
}

// Packs all frames by size before anything is drawn, because the texture's dimensions are known
// only afterwards. Index i then ties together the job's frame, its place and its plist entry.
void Builder::buildAtlas(const AtlasJob& job, const fs::path& recipeDir) {
    std::vector<PackRect> sizes;
    for (const auto& f : job.frames) sizes.push_back({0, 0, f.width, f.height});
    Packing packing;
    try {
        packing = pack(sizes, job.maxWidth, job.padding);
    } catch (const AssetError& e) {
        // The packer knows sizes but not the recipe, so the line at fault is added here.
        throw AssetError(job.where + ": " + e.what());
    }
    Bitmap texture(packing.width, packing.height);
    std::vector<AtlasFrame> frames;
    for (std::size_t i = 0; i < job.frames.size(); ++i) {
        const PackRect& place = packing.places[i];
        draw(texture, job.frames[i], place.x, place.y, recipeDir);
        frames.push_back({job.frames[i].name, place});
    }
    const fs::path png = _outDir / (job.path + ".png");
    texture.writePng(png);
    // The two files share a folder, so the bare file name is enough for the plist to refer to the
    // texture.
    writeText(_outDir / (job.path + ".plist"), atlasPlist(frames, packing.width, packing.height, png.filename().string()));
}

void Builder::buildImage(const ImageJob& job, const fs::path& recipeDir) {
    const Picture& p = job.picture;
    // An .svg output stays text: nothing is rasterised, and the job's count and quality are not
    // used.
    if (fs::path(p.name).extension() == ".svg") {
        writeText(_outDir / p.name, svgOf(p, recipeDir));  // the source itself, placeholders filled
        return;
    }
    // The cells stand side by side in one row, and each is expanded again with its own "i",
    // counted from 0. A width of 40 and a count of 3 give a 120 px image with cells at x = 0, 40
    // and 80.
    Bitmap image(p.width * job.count, p.height);
    for (int i = 0; i < job.count; ++i) {
        Picture cell = p;
        cell.vars["i"] = std::to_string(i);
        draw(image, cell, i * p.width, 0, recipeDir);
    }
    const fs::path file = _outDir / p.name;
    if (isJpeg(file)) image.writeJpeg(file, job.quality);
    else image.writePng(file);
}

void Builder::buildCharmap(const CharmapJob& job, const fs::path& recipeDir) {
    const Picture& p = job.cell;
    Bitmap image(p.width * static_cast<int>(job.chars.size()), p.height);
    for (std::size_t k = 0; k < job.chars.size(); ++k) {
        Picture cell = p;
        // chars sets the number of cells and drawn[k] is the character shown in cell k, so drawn
        // must be at least as long as chars. Each cell takes one byte of the string. Escaping
        // keeps characters such as & and < from breaking the SVG markup.
        cell.vars["ch"] = escapeXml(std::string(1, job.drawn[k]));
        draw(image, cell, static_cast<int>(k) * p.width, 0, recipeDir);
    }
    image.writePng(_outDir / p.name);
}

void Builder::buildCopy(const CopyJob& job, const fs::path& recipeDir) {
    fs::path from;
    // A source "font:FAMILY:STYLE" names an installed font instead of a file. The text after the
    // 5-character prefix is split at its first colon, so a family name cannot contain one.
    if (job.source.rfind("font:", 0) == 0) {
        const std::string face = job.source.substr(5);
        const std::size_t colon = face.find(':');
        if (colon == std::string::npos) throw AssetError(job.where + ": expected font:FAMILY:STYLE");
        try {
            from = fontFile(face.substr(0, colon), face.substr(colon + 1));
        } catch (const AssetError& e) {
            throw AssetError(job.where + ": " + e.what());
        }
    } else {
        from = locate(job.source, recipeDir, job.where);
        // Copies bypass read, so the path is recorded here; a font file found through fontconfig
        // is not added.
        _inputs.insert(from);
    }
    const fs::path to = _outDir / job.path;
    fs::create_directories(to.parent_path());
    // The error_code overload keeps copy_file from throwing its own exception type, so the failure
    // can be reported with the recipe line.
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) throw AssetError(job.where + ": cannot copy " + from.string() + ": " + error.message());
}

void checkFonts(const Vars& palette) {
    for (const auto& [name, family] : palette) {
        // The returned path is ignored: the call is made because fontFile throws when the exact
        // family and style are not installed.
        if (name.rfind("font_", 0) == 0) fontFile(family, "Bold");
    }
}

}  // namespace tw::assets
