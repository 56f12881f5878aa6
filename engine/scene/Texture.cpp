/*
 * Makes texture objects that carry a path or key and a pixel size, but no pixels. Both factories
 * return nullptr after a log line when they cannot give a usable size.
 */
#include "engine/scene/Texture.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ImageHeader.h"
#include "engine/storage/FileUtils.h"

namespace tw {

Texture::Texture(std::string path, int width, int height) : _path(std::move(path)), _width(width), _height(height) {}

Texture* Texture::createWithFile(const std::string& fullPath)
{
    // The whole file is read, but only its dimensions are kept; the bytes are released when this
    // method returns.
    Data bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.isNull()) {
        log("Texture: cannot read \"%s\"", fullPath.c_str());
        return nullptr;
    }
    std::optional<ImageDimensions> dimensions = readImageDimensions(bytes.bytes(), bytes.size());
    if (!dimensions) {
        log("Texture: \"%s\" is not a PNG or JPEG image", fullPath.c_str());
        return nullptr;
    }
    return createAutoreleased(new Texture(fullPath, dimensions->width, dimensions->height), true);
}

Texture* Texture::createWithSize(const std::string& key, int pixelsWide, int pixelsHigh)
{
    // Zero is refused along with negative sizes, so a 0 x 64 texture is never made here.
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture: \"%s\" has no pixels (%d x %d)", key.c_str(), pixelsWide, pixelsHigh);
        return nullptr;
    }
    return createAutoreleased(new Texture(key, pixelsWide, pixelsHigh), true);
}

}  // namespace tw
