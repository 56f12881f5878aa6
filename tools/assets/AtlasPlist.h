#pragma once
// The property list that describes an atlas: a "frames" dictionary of frame name -> frame,
// offset, rotated, sourceColorRect, sourceSize, and a "metadata" dictionary (format 2, size,
// textureFileName relative to the plist's folder).

#include <string>
#include <vector>

#include "tools/assets/Packer.h"

namespace tw::assets {

struct AtlasFrame {
    std::string name;
    PackRect rect;
};

/// The XML text; frames are written sorted by name so the output does not depend on packing order.
std::string atlasPlist(std::vector<AtlasFrame> frames, int textureWidth, int textureHeight,
                       const std::string& textureFileName);

}  // namespace tw::assets
