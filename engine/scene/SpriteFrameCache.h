#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace tw {

/// Sprite frames by name, loaded from property-list atlases: a "frames" dictionary of
/// name -> {frame "{{x,y},{w,h}}", offset "{x,y}", rotated, sourceSize "{w,h}"} (the older keys
/// textureRect, textureRotated, spriteOffset and spriteSourceSize are read too) and a "metadata"
/// dictionary whose textureFileName names the image, relative to the atlas's folder.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads every frame of the atlas; a missing or malformed atlas or image gives a log line
    /// naming the file and adds nothing. Loading the same atlas twice does nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    /// Same, with the image given explicitly.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Removes the frames the atlas added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    /// nullptr when unknown (no log: callers decide).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// The missing-resource report of a frame that is not in the cache: it names the loaded atlases
    /// and the files they were read from.
    /// `askedBy`, when given, says who asked for it.
    void reportMissingFrame(const std::string& name, std::string_view askedBy = {}) const;
    std::size_t size() const { return _frames.size(); }

private:
    struct Atlas {
        std::string path;  // the file it was read from
        std::vector<std::string> frames;
    };

    SpriteFrameCache() = default;
    bool loadAtlas(const std::string& plist, const std::string& textureFile, Atlas& atlas);
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, Atlas> _atlases;
};

}  // namespace tw
