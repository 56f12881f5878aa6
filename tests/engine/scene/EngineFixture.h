#pragma once
// A clean director, caches and search paths for each test, and helpers to run frames and to make
// image and atlas files the engine can load.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/PlatformClock.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {

// Readable failures for the math types.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << "}";
}

}  // namespace tw

namespace tw::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

/// The first 24 bytes of a PNG file: signature and IHDR with the given size.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xffu));
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
    }
    void TearDown() override
    {
        reset();
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }

    static void reset()
    {
        Director* director = Director::getInstance();
        director->reset();
        director->getView()->setFrameSize(750, 1334);
        director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance().clear();
        PlatformClock::setMode(PlatformClock::Mode::Headless);
        PlatformClock::setHeadlessStart(PlatformClock::kDefaultStartSeconds);
    }

    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }

    /// A running scene (entered at once).
    static Scene* runScene()
    {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }

    /// Writes a PNG header of the given size under the test folder; returns the name.
    std::string writeImage(const std::string& name, std::uint32_t width, std::uint32_t height) const
    {
        folder.write(name, pngHeader(width, height));
        return name;
    }

    static void touch(EventTouch::EventCode code, Vec2 location, int id = 0)
    {
        Director::getInstance()->handleTouch(code, id, location);
    }
    static void tap(Vec2 location)
    {
        touch(EventTouch::EventCode::BEGAN, location);
        touch(EventTouch::EventCode::ENDED, location);
    }

    TempFolder folder;
    std::vector<std::string> savedSearchPaths;
};

}  // namespace tw::testing
