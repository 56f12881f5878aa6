#pragma once
// Places the frames of an atlas on one texture: shelves of frames sorted by height, each frame
// surrounded by transparent padding so that filtering never mixes neighbours. Nothing is trimmed
// or rotated: a frame keeps the size its source was drawn at.

#include <string>
#include <vector>

namespace tw::assets {

struct PackRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Packing {
    int width = 0;
    int height = 0;
    std::vector<PackRect> places;  // in the order of the sizes given
};

/// Packs the sizes (only width and height are read). The texture is at most maxWidth wide and
/// high; throws AssetError when a frame or the whole set does not fit.
Packing pack(const std::vector<PackRect>& sizes, int maxWidth, int padding);

}  // namespace tw::assets
