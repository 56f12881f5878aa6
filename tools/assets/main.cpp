// tw-assets: the asset builder. Reads a recipe of art or sound sources and writes its outputs into
// the resource tree; run by the build for every recipe (see docs/assets.md).

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assets/AssetError.h"
#include "tools/assets/Builder.h"
#include "tools/assets/Sound.h"

namespace fs = std::filesystem;
using namespace tw::assets;

namespace {

// Printed to stdout with exit code 0 for --help or -h, but to stderr with exit code 2 when the
// command line is missing or cannot be understood.
constexpr const char* kUsage =
    "usage: tw-assets build RECIPE --art DIR --out DIR [--palette FILE] [--stamp FILE --depfile FILE]\n"
    "       tw-assets peak FILE\n"
    "       tw-assets preview OUT.png WxH [#RRGGBB] IMAGE@X,Y[,SX,SY] ...\n"
    "            (IMAGE is a PNG or JPEG file, or ATLAS.plist#FRAME)\n"
    "\n"
    "build   draws the images, atlases and font atlases, copies the fonts and synthesises the sounds\n"
    "        of RECIPE into the resource tree DIR. Sources are found beside the recipe, then in the\n"
    "        art folder; the palette (default ART/palette.vars) gives variables to every source.\n"
    "        --stamp and --depfile write a stamp file and a make-style list of every source read.\n"
    "peak    prints the peak level of a sound file in dBFS.\n"
    "preview composes images into one PNG to look at a screen before the code draws it: each IMAGE is\n"
    "        centred on (X, Y), design units with y up as the games place them, scaled by SX, SY.\n";

// An empty path means the option was not given; build and parseBuild test for that.
struct Options {
    fs::path recipe;
    fs::path art;
    fs::path out;
    fs::path palette;
    fs::path stamp;
    fs::path depfile;
};

std::string escapeDep(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#' || c == '$') out += '\\';
        out += c;
    }
    return out;
}

// Writes one make rule with the stamp as its target, spelled as on the command line, and the
// inputs as absolute prerequisites. The set keeps their order stable from run to run.
void writeDepfile(const Options& o, const std::set<fs::path>& inputs) {
    fs::create_directories(fs::absolute(o.depfile).parent_path());
    std::ofstream dep(o.depfile, std::ios::trunc);
    dep << escapeDep(o.stamp.string()) << ":";
    for (const auto& in : inputs) dep << " \\\n  " << escapeDep(fs::absolute(in).string());
    dep << "\n";
    // Written last, and only once build has drawn everything: a recipe that throws leaves the old
    // stamp alone, so the build still sees it as out of date.
    std::ofstream(o.stamp, std::ios::trunc) << "built\n";
}

// The palette is loaded first because the recipe is read with its variables. Failures leave as
// exceptions, which main turns into exit code 1.
int build(const Options& o) {
    const fs::path palette = o.palette.empty() ? o.art / "palette.vars" : o.palette;
    const Vars vars = loadVars(palette);
    const Recipe recipe = loadRecipe(o.recipe, vars);
    checkFonts(vars);
    Builder builder(o.art, o.out);
    builder.build(recipe);
    // One of the two options alone writes neither file.
    if (!o.stamp.empty() && !o.depfile.empty()) {
        std::set<fs::path> inputs = builder.inputs();
        // The recipe and the palette are read here, not through the builder's own source lookup,
        // so they are added by hand; otherwise a change to either might not cause a rebuild.
        inputs.insert(o.recipe);
        inputs.insert(palette);
        writeDepfile(o, inputs);
    }
    return 0;
}

// One frame of an atlas written by this tool, cut out of its texture.
Bitmap loadFrame(const fs::path& plist, const std::string& name) {
    std::ifstream in(plist);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // Searching with the tags around the name keeps "play" from matching "play_down". An
    // unreadable plist gives an empty text and ends in the same "no frame" error.
    const std::size_t key = text.find("<key>" + name + "</key>");
    // Takes the first string after the key, so the frame's rectangle has to come before any other
    // string of its entry.
    const std::size_t value = key == std::string::npos ? key : text.find("<string>", key);
    int x = 0, y = 0, w = 0, h = 0;
    // "{{2,4},{30,20}}" gives x = 2, y = 4, w = 30, h = 20.
    if (value == std::string::npos || std::sscanf(text.c_str() + value, "<string>{{%d,%d},{%d,%d}}", &x, &y, &w, &h) != 4) {
        throw AssetError("preview: no frame '" + name + "' in " + plist.string());
    }
    const Bitmap texture = Bitmap::load(fs::path(plist).replace_extension(".png"));
    Bitmap frame(w, h);
    // Shifting the texture by (-x, -y) brings the frame's corner to (0, 0) of a bitmap of the
    // frame's own size.
    frame.paint(texture, -x, -y);
    return frame;
}

// Here args[0] is the command itself, args[1] the output and args[2] the size; main makes sure all
// three exist. Images are painted in argument order, later ones on top.
int preview(const std::vector<std::string>& args) {
    int width = 0;
    int height = 0;
    if (std::sscanf(args[2].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        throw AssetError("preview: size '" + args[2] + "' is not WxH");
    }
    Bitmap canvas(width, height);
    canvas.fill("#808080");
    for (std::size_t i = 3; i < args.size(); ++i) {
        // Only a leading '#' marks a colour, so "ui.plist#play@10,20" is still an image. The fill
        // covers the whole canvas, including images already painted, so a colour belongs before
        // them.
        if (args[i].rfind('#', 0) == 0) {
            canvas.fill(args[i]);
            continue;
        }
        const std::size_t at = args[i].rfind('@');
        double x = 0, y = 0, sx = 1, sy = 1;
        // X and Y are required; a scale left out stays 1.
        if (at == std::string::npos || std::sscanf(args[i].c_str() + at + 1, "%lf,%lf,%lf,%lf", &x, &y, &sx, &sy) < 2) {
            throw AssetError("preview: expected IMAGE@X,Y[,SX,SY], got '" + args[i] + "'");
        }
        const std::string source = args[i].substr(0, at);
        // For "ui.plist#play" hash is 2: the first 8 characters are the plist and the text from 9
        // on is the frame.
        const std::size_t hash = source.find(".plist#");
        const Bitmap image = hash == std::string::npos ? Bitmap::load(source)
                                                       : loadFrame(source.substr(0, hash + 6), source.substr(hash + 7));
        // Turns y up into y down: on a canvas 480 high, y = 100 lands 380 from the top.
        canvas.paintScaled(image, x, height - y, sx, sy);
    }
    canvas.writePng(args[1]);
    return 0;
}

bool parseBuild(const std::vector<std::string>& args, Options& o) {
    if (args.size() < 2) return false;
    o.recipe = args[1];
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        const std::string& key = args[i];
        const fs::path value = args[i + 1];
        if (key == "--art") o.art = value;
        else if (key == "--out") o.out = value;
        else if (key == "--palette") o.palette = value;
        else if (key == "--stamp") o.stamp = value;
        else if (key == "--depfile") o.depfile = value;
        else return false;
    }
    // The command, the recipe and whole key-value pairs make an even count. The loop skips a last
    // key without a value, and this test rejects it.
    return args.size() % 2 == 0 && !o.art.empty() && !o.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    try {
        if (args[0] == "peak" && args.size() == 2) {
            const auto peak = peakDb(args[1]);
            if (!peak) {
                std::fprintf(stderr, "tw-assets: cannot read %s\n", args[1].c_str());
                return 1;
            }
            std::printf("%.2f\n", *peak);
            return 0;
        }
        if (args[0] == "preview" && args.size() >= 3) return preview(args);
        Options options;
        // A known command with the wrong arguments falls through to the usage text below.
        if (args[0] == "build" && parseBuild(args, options)) return build(options);
    } catch (const AssetError& e) {
        std::fprintf(stderr, "tw-assets: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        // Catches what is not an AssetError, such as a filesystem error from create_directories.
        std::fprintf(stderr, "tw-assets: %s\n", e.what());
        return 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
