/*
 * Shares one texture per key. keyFor turns a name into the key, so a short name and the full path
 * of the same file reach the same entry.
 */
#include "engine/scene/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"

namespace tw {

TextureCache* TextureCache::getInstance()
{
    static TextureCache* cache = new TextureCache();
    return cache;
}

std::string TextureCache::keyFor(const std::string& path) const
{
    if (path.empty()) {
        return {};
    }
    // Known keys are checked before the file system, so a texture registered by addTexture is
    // found even if its key names no file.
    if (_textures.count(path)) {
        return path;
    }
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(path) ? files->fullPathForFilename(path) : std::string{};
}

Texture* TextureCache::addImage(const std::string& path)
{
    std::string key = keyFor(path);
    if (key.empty()) {
        MissingResources::report("image", path);
        return nullptr;
    }
    if (auto found = _textures.find(key); found != _textures.end()) {
        return found->second.get();
    }
    Texture* texture = Texture::createWithFile(key);
    if (texture) {
        // Only a successful load is stored, so a file that could not be read is tried again on the
        // next call.
        _textures.emplace(key, texture);
    }
    return texture;
}

void TextureCache::addTexture(Texture* texture)
{
    if (texture) {
        _textures[texture->getPath()] = texture;
    }
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    if (auto found = _textures.find(key); found != _textures.end()) {
        return found->second.get();
    }
    std::string full = keyFor(key);
    auto found = _textures.find(full);
    return found != _textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that the cache holds the last reference. erase returns the next valid
        // iterator, so the loop must not advance again after it.
        it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
}

std::vector<std::string> TextureCache::paths() const
{
    std::vector<std::string> result;
    for (const auto& [key, texture] : _textures) {
        result.push_back(texture->getPath());
    }
    return result;
}

}  // namespace tw
