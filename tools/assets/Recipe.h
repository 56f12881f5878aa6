#pragma once
// The recipe files of the art and sound sources: one directive a line, "#" starts a comment.
//
//   set NAME=VALUE ...                   variables for the rest of the file
//   atlas PATH [maxwidth=N] [padding=N]  a sprite-frame atlas: PATH.png and PATH.plist
//     frame NAME SOURCE WxH [VAR=VALUE ...]
//   end
//   image PATH SOURCE WxH [count=N] [quality=Q] [VAR=VALUE ...]
//                                        one picture (.png, .jpg, or .svg: the filled source); count=N
//                                        draws N cells side by side with ${i} = 0 ... N-1
//   charmap PATH SOURCE WxH chars=TEXT [draw=TEXT] [VAR=VALUE ...]
//                                        glyph cells of a character-atlas font, one per character of
//                                        TEXT (consecutive characters, the first is the label's first
//                                        character); draw= gives what each cell shows (${ch})
//   copy PATH font:FAMILY:STYLE          the font file that fontconfig finds for exactly that family
//   copy PATH FILE                       a source file, as it is
//   sound PATH [peak=DB] [channels=N] -- SOX EFFECTS ... [++ SOX EFFECTS ...]
//                                        synthesised by sox from silence, normalised to the peak;
//                                        effects after "++" shape the whole sound (filters, reverb)
//
// On frame and image lines one VAR=A..B (integers) repeats the line for each value, filling ${VAR}
// in the name too; VAR=[x|y|z] lists give one value per repetition. Values may hold placeholders
// (Template.h); ${w} and ${h} are the cell size.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/Template.h"

namespace tw::assets {

/// One picture to draw from an SVG source.
struct Picture {
    std::string name;              // frame name, or output path relative to the resource tree
    std::filesystem::path source;  // as written (resolved by the builder)
    int width = 0;
    int height = 0;
    Vars vars;                     // file variables, then the line's own
    std::string where;             // "file:line" for messages
};

struct AtlasJob {
    std::string path;  // without extension
    // Phones commonly refuse textures above 4096 px on a side.
    int maxWidth = 4096;
    int padding = 2;
    std::vector<Picture> frames;
    std::string where;
};

struct ImageJob {
    Picture picture;
    int count = 1;
    int quality = 90;
};

struct CharmapJob {
    Picture cell;          // name is the output path
    std::string chars;     // the characters the label indexes, consecutive
    std::string drawn;     // what each cell shows, same length
};

struct CopyJob {
    std::string path;
    std::string source;  // "font:FAMILY:STYLE" or a file relative to the recipe
    std::string where;
};

struct SoundJob {
    std::string path;
    double peakDb = -4.5;
    int channels = 1;
    std::vector<std::string> effects;        // make the sound (may restart chains with ":")
    std::vector<std::string> finishEffects;  // then shape all of it (after "++")
    std::string where;
};

struct Recipe {
    std::filesystem::path file;
    std::vector<AtlasJob> atlases;
    std::vector<ImageJob> images;
    std::vector<CharmapJob> charmaps;
    std::vector<CopyJob> copies;
    std::vector<SoundJob> sounds;
    Vars vars;  // the variables in force at the end of the file
};

/// Splits a line into words: blanks separate, double quotes group ("\"" and "\\" escape), a word
/// that starts with '#' ends the line.
std::vector<std::string> splitWords(const std::string& line);

/// Parses recipe text; `base` holds variables known to every line (the palette). Throws
/// AssetError naming "file:line" and the fault.
Recipe parseRecipe(const std::string& text, const std::filesystem::path& file, const Vars& base);

/// Reads and parses a recipe file.
Recipe loadRecipe(const std::filesystem::path& file, const Vars& base);

/// The "set" variables of a file (the palette file holds nothing else).
Vars loadVars(const std::filesystem::path& file);

}  // namespace tw::assets
