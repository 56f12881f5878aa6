#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tw {

struct ImageDimensions {
    int width = 0;
    int height = 0;
};

/// The pixel size stored in a PNG (IHDR) or JPEG (SOFn) header; nullopt when the bytes are neither
/// or the header is cut short.
std::optional<ImageDimensions> readImageDimensions(const unsigned char* bytes, std::size_t size);

}  // namespace tw
