/*
 * Each test gets its own temporary folders, and SetUp points the engine's singletons at them
 * before any scene is built. The header builders supply just enough bytes for an image size to be
 * read. Tests then choose a frame with setFrame(), advance the main loop with runFrames() and
 * collect what was played with soundCalls(), which empties the record as it reads. TearDown resets
 * the shared state while the folders still exist.
 */
#pragma once
// A fresh engine for the hub tests: an empty stored-settings store, a resource root holding stand-in
// images of the hub's art (headers only: the engine reads their sizes), and a view of a given frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hub/AppMain.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"

namespace hubtest {

// Puts the highest byte first, as PNG stores its numbers: 480 becomes 00 00 01 E0.
inline std::string bigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string header("\x89PNG\r\n\x1a\n", 8);
    // The IHDR data is 13 bytes long: four for the width, four for the height and the five
    // appended below. Those five need an explicit length because they contain zero bytes, which
    // would otherwise end the literal.
    header += bigEndian32(13);
    header += "IHDR";
    header += bigEndian32(width);
    header += bigEndian32(height);
    header.append("\x08\x06\x00\x00\x00", 5);
    header += bigEndian32(0);
    return header;
}

inline std::string jpegHeader(std::uint16_t width, std::uint16_t height)
{
    const auto hi = [](std::uint16_t v) { return static_cast<char>(v >> 8); };
    const auto lo = [](std::uint16_t v) { return static_cast<char>(v & 0xff); };
    std::string bytes("\xff\xd8\xff\xc0\x00\x11\x08", 7);
    // JPEG stores the height before the width, high byte first: 375 x 667 is written as 02 9B 01
    // 77.
    bytes += {hi(height), lo(height), hi(width), lo(width)};
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return bytes + std::string("\xff\xd9", 2);
}

inline constexpr float kFrame = 1.0f / 60.0f;

class HubFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::PlatformClock::setHeadlessStart(tw::PlatformClock::kDefaultStartSeconds);
        auto* files = tw::FileUtils::getInstance();
        files->setWritablePath(data.path());
        tw::Settings::reset();
        files->setResourceRoot(res.path());
        files->setSearchPaths({});
        res.write("mxbg_main.jpg", jpegHeader(375, 667));
        res.write("MXLOGO1.png", pngHeader(520, 200));
        for (const char* button : {"btn_shudu.png", "btn_1010.png", "btn_20.png", "btn_lbx.png"}) {
            res.write(button, pngHeader(480, 150));
        }
        tw::Director::getInstance()->reset();
        setFrame(750, 1334);
        // The player outlives each test, so calls left from before are thrown away here.
        tw::SoundPlayer::getInstance()->takeRecordedCalls();
    }

    void TearDown() override
    {
        tw::Director::getInstance()->reset();
        // Opening a game puts its own folder at the front of the search paths, which must not
        // carry over into the next test.
        tw::FileUtils::getInstance()->setSearchPaths({});
        tw::Settings::reset();
    }

    // The frame, with the design size AppMain derives from it.
    static void setFrame(float width, float height)
    {
        tw::View* view = tw::Director::getInstance()->getView();
        view->setFrameSize(width, height);
        const tw::Size design = AppMain::designSizeFor(tw::Size(width, height));
        view->setDesignResolutionSize(design.width, design.height, tw::ResolutionPolicy::SHOW_ALL);
    }

    static void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            tw::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // "operation file" of each sound call since the last look.
    static std::vector<std::string> soundCalls()
    {
        std::vector<std::string> calls;
        for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
            calls.push_back(call.operation + " " + call.file);
        }
        return calls;
    }

    tw::testing::TempFolder data;
    tw::testing::TempFolder res;
};

} // namespace hubtest
