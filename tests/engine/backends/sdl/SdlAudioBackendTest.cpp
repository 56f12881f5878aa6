#include "engine/backends/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "TestImages.h"
#include "engine/core/Log.h"

namespace tw::sdl {
namespace {

// Half a second of a quiet 440 Hz tone as 16-bit mono PCM.
std::string writeTone(const std::string& path)
{
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + kSamples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const double value = 3000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return path;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dummy device mixes without a sound card, so this runs anywhere.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _backend = SdlAudioBackend::open();
        ASSERT_NE(_backend, nullptr);
        _tone = writeTone(testing::scratchFolder("audio") + "/tone.wav");
    }
    std::unique_ptr<SdlAudioBackend> _backend;
    std::string _tone;
};

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndStops)
{
    EXPECT_FALSE(_backend->isMusicPlaying());
    _backend->playMusic(_tone, true);
    EXPECT_TRUE(_backend->isMusicPlaying());
    _backend->pauseMusic();
    EXPECT_FALSE(_backend->isMusicPlaying());
    _backend->resumeMusic();
    EXPECT_TRUE(_backend->isMusicPlaying());
    _backend->setMusicVolume(0.25f);
    _backend->stopMusic(true);
    EXPECT_FALSE(_backend->isMusicPlaying());
    // Released data loads again on the next play.
    _backend->playMusic(_tone, false);
    EXPECT_TRUE(_backend->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, EffectsStartStopAndUnloadWhilePlaying)
{
    _backend->preloadEffect(_tone);
    _backend->setEffectsVolume(0.5f);
    _backend->playEffect(1, _tone, true, 1.0f, -1.0f, 0.8f);
    _backend->playEffect(2, _tone, true, 1.0f, 1.0f, 0.8f);
    EXPECT_TRUE(_backend->isEffectPlaying(1));
    EXPECT_TRUE(_backend->isEffectPlaying(2));
    _backend->stopEffect(1);
    EXPECT_FALSE(_backend->isEffectPlaying(1));
    EXPECT_TRUE(_backend->isEffectPlaying(2));
    _backend->stopEffect(999);

    // More effects than channels: the newest sound, the oldest ones give up their channel.
    for (unsigned id = 10; id < 50; ++id) {
        _backend->playEffect(id, _tone, true, 1.0f, 0.0f, 1.0f);
    }
    EXPECT_TRUE(_backend->isEffectPlaying(49));
    EXPECT_FALSE(_backend->isEffectPlaying(2));
    EXPECT_FALSE(_backend->isEffectPlaying(10));
    EXPECT_TRUE(_backend->isEffectPlaying(30));
    _backend->playEffect(50, _tone, true, 1.0f, 0.0f, 1.0f);

    // Unloading a sound that is playing halts it first.
    _backend->unloadEffect(_tone);
    EXPECT_FALSE(_backend->isEffectPlaying(50));
    _backend->playEffect(60, _tone, true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(_backend->isEffectPlaying(60));
    _backend->stopAllEffects();
    EXPECT_FALSE(_backend->isEffectPlaying(60));
}

TEST_F(SdlAudioBackendTest, PlaysTheShippedMp3Sounds)
{
    const std::string click = std::string(TW_RES_DIR) + "/sd/music/click.mp3";
    ScopedLogCapture capture;
    _backend->playEffect(1, click, true, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(_backend->isEffectPlaying(1)) << click;
    _backend->playMusic(click, true);
    EXPECT_TRUE(_backend->isMusicPlaying()) << click;
    EXPECT_FALSE(capture.contains("cannot be played"));
}

TEST_F(SdlAudioBackendTest, MissingFilesAreLoggedAndSilent)
{
    ScopedLogCapture capture;
    _backend->playMusic("/nowhere/music.mp3", true);
    _backend->playEffect(1, "/nowhere/effect.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_FALSE(_backend->isMusicPlaying());
    EXPECT_TRUE(capture.contains("/nowhere/music.mp3"));
    EXPECT_TRUE(capture.contains("/nowhere/effect.wav"));
}

}  // namespace
}  // namespace tw::sdl
