/*
 * Chooses a texture width from the total area and the widest frame, then fills shelves from left
 * to right and top to bottom. Placement runs over sorted indices, while results are stored under
 * the original ones. The final size is cut to the space used, so it need not be a power of two.
 */
#include "tools/assets/Packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/assets/AssetError.h"

namespace tw::assets {

namespace {

int nextPowerOfTwo(int value) {
    // The search starts at 64, so that is the smallest result; 65 gives 128.
    int p = 64;
    while (p < value) p *= 2;
    return p;
}

// The width to aim for: about square, a power of two, wide enough for the widest frame.
int targetWidth(const std::vector<PackRect>& sizes, int maxWidth, int padding) {
    double area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        area += double(s.width + padding) * double(s.height + padding);
        widest = std::max(widest, s.width + 2 * padding);
    }
    if (widest > maxWidth) {
        throw AssetError("a frame " + std::to_string(widest - 2 * padding) + " px wide does not fit an atlas of at most " +
                         std::to_string(maxWidth) + " px");
    }
    // The extra 10 % allows for space lost at shelf ends and above lower frames. Ten 100x100
    // frames with padding 2 have an area of 104040, whose enlarged root rounds up to 339, so the
    // width aimed for is 512.
    const int square = nextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(area * 1.1))));
    return std::min(maxWidth, std::max(square, nextPowerOfTwo(widest)));
}

}  // namespace

Packing pack(const std::vector<PackRect>& sizes, int maxWidth, int padding) {
    Packing packing;
    packing.places.resize(sizes.size());
    if (sizes.empty()) return packing;
    const int width = targetWidth(sizes, maxWidth, padding);

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tall frames go first so that neighbours on a shelf have similar heights. The stable sort
    // keeps equal sizes in input order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    int x = padding;
    int y = padding;
    int shelfHeight = 0;
    int usedWidth = 0;
    for (const std::size_t i : order) {
        const auto& s = sizes[i];
        // Opens a new shelf below the tallest frame of the current one. At width 256 and padding
        // 2, frames 100 px wide land at x = 2 and 104; the third would need 206 + 100 + 2 = 308
        // and wraps. A frame at the start of a shelf always fits, because targetWidth has allowed
        // for the widest frame plus both paddings.
        if (x + s.width + padding > width) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        packing.places[i] = {x, y, s.width, s.height};
        x += s.width + padding;
        // x already includes the padding after the frame, so the used width ends with a
        // transparent border.
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, s.height);
    }
    packing.width = usedWidth;
    packing.height = y + shelfHeight + padding;
    if (packing.height > maxWidth) {
        throw AssetError("the frames need an atlas " + std::to_string(packing.height) + " px high, more than " +
                         std::to_string(maxWidth) + " px");
    }
    return packing;
}

}  // namespace tw::assets
