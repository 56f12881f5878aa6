/*
 * Keeps sprite frames by name and remembers which atlas added which names. Loading reads the
 * property list, finds its image through the texture cache, then turns each entry into a frame.
 * The two maps work together: the atlas map stops a second load of the same file and tells removal
 * which names to erase from the frame map. Lookups only read the frame map, and reporting an
 * unknown name is a separate call.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/GeometryStrings.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"

namespace tw {

namespace {
// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and "menu.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

std::string defaultImageName(const std::string& plist)
{
    std::size_t dot = plist.rfind('.');
    std::size_t slash = plist.rfind('/');
    // A dot counts only after the last slash. "ui/menu.plist" becomes "ui/menu.png", while
    // "v1.2/menu" has no extension and becomes "v1.2/menu.png" instead of being cut at the
    // folder's dot.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

const Value& firstOf(const ValueMap& map, const char* key, const char* olderKey)
{
    const Value& value = map.at(key);
    return value.isNull() ? map.at(olderKey) : value;
}

Texture* loadAtlasImage(const std::string& plist, const std::string& imageName)
{
    // The image is named relative to the atlas's folder; a name that is a path of its own is tried too.
    TextureCache* textures = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    std::string beside = folderOf(plist) + imageName;
    if (files->isFileExist(beside)) {
        return textures->addImage(beside);
    }
    // Needed for the default image name, which already contains the folder: for "ui/menu.plist"
    // the first try is "ui/ui/menu.png", and this one finds "ui/menu.png".
    if (files->isFileExist(imageName)) {
        return textures->addImage(imageName);
    }
    return nullptr;
}

// Only the rect is required. An unreadable offset counts as zero and an unreadable original size
// as the rect's size, which together describe an untrimmed picture.
SpriteFrame* frameFromEntry(const ValueMap& entry, Texture* texture)
{
    std::optional<Rect> rect = rectFromString(firstOf(entry, "frame", "textureRect").asString());
    if (!rect) {
        return nullptr;
    }
    std::optional<Vec2> offset = pointFromString(firstOf(entry, "offset", "spriteOffset").asString());
    std::optional<Size> original = sizeFromString(firstOf(entry, "sourceSize", "spriteSourceSize").asString());
    bool rotated = firstOf(entry, "rotated", "textureRotated").asBool();
    return SpriteFrame::createWithTexture(texture, *rect, rotated, offset.value_or(Vec2::ZERO),
                                          original.value_or(rect->size));
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    addSpriteFramesWithFile(plist, std::string{});
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    if (isSpriteFramesWithFileLoaded(plist)) {
        return;
    }
    Atlas atlas;
    // The atlas is registered only after a successful load, so a failed one can be tried again.
    // The key is the name as passed in, not the resolved path.
    if (loadAtlas(plist, textureFile, atlas)) {
        _atlases[plist] = std::move(atlas);
    }
}

// Every failing return comes before the loop that stores frames, so a false result leaves the
// frame map unchanged. A malformed entry is only skipped, and the atlas still counts as loaded.
bool SpriteFrameCache::loadAtlas(const std::string& plist, const std::string& textureFile, Atlas& atlas)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        MissingResources::report("atlas", plist);
        return false;
    }
    atlas.path = files->fullPathForFilename(plist);
    ValueMap root = files->getValueMapFromFile(atlas.path);
    const Value& frames = root.at("frames");
    if (frames.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: atlas \"%s\" has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    std::string imageName = textureFile;
    // The image name is chosen in order: the caller's argument, the metadata entry, then the
    // atlas's own name with a png extension.
    if (imageName.empty()) {
        imageName = root.at("metadata").asValueMap().at("textureFileName").asString();
    }
    if (imageName.empty()) {
        imageName = defaultImageName(plist);
    }
    Texture* texture = loadAtlasImage(plist, imageName);
    if (!texture) {
        MissingResources::report("image", imageName, "asked by the atlas " + FileUtils::getInstance()->relativeToResourceRoot(atlas.path));
        return false;
    }
    for (const auto& [name, entry] : frames.asValueMap()) {
        SpriteFrame* frame = entry.getType() == Value::Type::MAP ? frameFromEntry(entry.asValueMap(), texture) : nullptr;
        if (!frame) {
            log("SpriteFrameCache: frame \"%s\" of atlas \"%s\" is malformed", name.c_str(), plist.c_str());
            continue;
        }
        // A frame already stored under this name is replaced; sprites showing the old one keep it
        // through their own reference.
        _frames[name] = frame;
        atlas.frames.push_back(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _atlases.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto atlas = _atlases.find(plist);
    if (atlas == _atlases.end()) {
        return;
    }
    for (const std::string& name : atlas->second.frames) {
        _frames.erase(name);
    }
    _atlases.erase(atlas);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame && !name.empty()) {
        _frames[name] = frame;
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both maps are cleared together, because an atlas left registered would make its next load
    // return early without adding frames.
    _frames.clear();
    _atlases.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = _frames.find(name);
    return found != _frames.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::reportMissingFrame(const std::string& name, std::string_view askedBy) const
{
    std::vector<std::string> loaded;
    for (const auto& [plist, atlas] : _atlases) {
        loaded.push_back(plist + " (" + FileUtils::getInstance()->relativeToResourceRoot(atlas.path) + ")");
    }
    // The map has no fixed order, so sorting keeps the text of the report the same for the same
    // set of atlases.
    std::sort(loaded.begin(), loaded.end());
    std::string detail = loaded.empty() ? "no atlas loaded" : "atlases: ";
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        detail.append(i == 0 ? "" : ", ").append(loaded[i]);
    }
    if (!askedBy.empty()) {
        detail.append("; ").append(askedBy);
    }
    MissingResources::report("sprite frame", name, detail);
}

}  // namespace tw
