/*
 * Builds the plist as one string: the frames in name order, then the metadata block. Frame names
 * and the texture file name pass through escapeXml, while rectangles and sizes come from the small
 * text helpers, which put only numbers and punctuation between the tags.
 */
#include "tools/assets/AtlasPlist.h"

#include <algorithm>

#include "tools/assets/Template.h"

namespace tw::assets {

namespace {

std::string sizeText(int w, int h) { return '{' + std::to_string(w) + ',' + std::to_string(h) + '}'; }

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
}

// Neither argument is escaped here, so pass only fixed keys and number text.
std::string entry(const std::string& key, const std::string& value) {
    return "      <key>" + key + "</key>\n      <string>" + value + "</string>\n";
}

}  // namespace

std::string atlasPlist(std::vector<AtlasFrame> frames, int textureWidth, int textureHeight,
                       const std::string& textureFileName) {
    // The vector was taken by value, so sorting it leaves the caller's list in its own order.
    std::sort(frames.begin(), frames.end(), [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& f : frames) {
        const auto& r = f.rect;
        xml += "    <key>" + escapeXml(f.name) + "</key>\n    <dict>\n";
        xml += entry("frame", rectText(r.x, r.y, r.width, r.height));
        xml += entry("offset", "{0,0}");
        xml += "      <key>rotated</key>\n      <false/>\n";
        // Frames are stored untrimmed, so this rectangle starts at 0,0 and repeats the frame size.
        // A 64x32 frame placed at 2,2 gets frame {{2,2},{64,32}}, sourceColorRect {{0,0},{64,32}}
        // and sourceSize {64,32}.
        xml += entry("sourceColorRect", rectText(0, 0, r.width, r.height));
        xml += entry("sourceSize", sizeText(r.width, r.height));
        xml += "    </dict>\n";
    }
    xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    xml += "    <key>format</key>\n    <integer>2</integer>\n";
    xml += "    <key>size</key>\n    <string>" + sizeText(textureWidth, textureHeight) + "</string>\n";
    xml += "    <key>textureFileName</key>\n    <string>" + escapeXml(textureFileName) + "</string>\n";
    xml += "  </dict>\n</dict>\n</plist>\n";
    return xml;
}

}  // namespace tw::assets
