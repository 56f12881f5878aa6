#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

namespace tw {

/// An image known by its full path and its pixel size. The engine never decodes pixels (backends
/// do); it reads the size from the PNG or JPEG header.
class Texture : public Ref {
public:
    /// Reads the header of the file at `fullPath`; nullptr and a log line when it is missing or not
    /// a PNG or JPEG image.
    static Texture* createWithFile(const std::string& fullPath);
    /// A texture of a known size, without a file (generated content and tests).
    static Texture* createWithSize(const std::string& key, int pixelsWide, int pixelsHigh);

    const std::string& getPath() const { return _path; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

private:
    Texture(std::string path, int width, int height);
    std::string _path;
    int _width;
    int _height;
};

}  // namespace tw
