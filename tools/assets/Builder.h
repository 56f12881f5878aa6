#pragma once
// Turns a parsed recipe into files of the resource tree, and remembers every source it read so
// the build system can rebuild exactly when one of them changes.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tools/assets/Raster.h"
#include "tools/assets/Recipe.h"

namespace tw::assets {

class Builder {
public:
    /// Sources are found beside the recipe first, then under `artRoot` (the shared kit).
    Builder(std::filesystem::path artRoot, std::filesystem::path outDir);

    /// Writes every output of the recipe; throws AssetError naming the recipe line at fault.
    void build(const Recipe& recipe);

    /// The SVG text of one picture with its placeholders filled.
    std::string svgOf(const Picture& picture, const std::filesystem::path& recipeDir);

    /// Every file read so far (recipes are added by the caller).
    const std::set<std::filesystem::path>& inputs() const { return _inputs; }

private:
    std::filesystem::path locate(const std::string& name, const std::filesystem::path& recipeDir,
                                 const std::string& where);
    const std::string& read(const std::filesystem::path& file);
    void draw(Bitmap& target, const Picture& picture, int x, int y, const std::filesystem::path& recipeDir);
    void buildAtlas(const AtlasJob& job, const std::filesystem::path& recipeDir);
    void buildImage(const ImageJob& job, const std::filesystem::path& recipeDir);
    void buildCharmap(const CharmapJob& job, const std::filesystem::path& recipeDir);
    void buildCopy(const CopyJob& job, const std::filesystem::path& recipeDir);

    std::filesystem::path _artRoot;
    std::filesystem::path _outDir;
    std::map<std::filesystem::path, std::string> _texts;
    std::set<std::filesystem::path> _inputs;
};

/// Checks that fontconfig has each font the palette names (variables "font_*", style Bold), so no
/// fallback face creeps into the pictures.
void checkFonts(const Vars& palette);

}  // namespace tw::assets
