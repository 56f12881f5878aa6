#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace tw {

/// Textures by full path. Names are resolved through the file search paths.
class TextureCache {
public:
    static TextureCache* getInstance();

    /// The cached texture of `path`, loading it on first use; nullptr and a log line naming the
    /// file when it cannot be found or read.
    Texture* addImage(const std::string& path);
    /// Registers a texture under its key (replacing one of the same key).
    void addTexture(Texture* texture);
    /// By name or full path; nullptr when not loaded.
    Texture* getTextureForKey(const std::string& key) const;
    /// Drops textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return _textures.size(); }
    /// The files of the cached textures (a renderer may decode them ahead of their first draw).
    std::vector<std::string> paths() const;

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
};

}  // namespace tw
