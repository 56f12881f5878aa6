/*
 * Exercises music and effects on SDL drivers that need no sound card, and the opening of a device
 * in the background. The backend tests play a generated tone or a shipped MP3 through
 * SdlAudioBackend and read its state and log lines back. The background tests create a
 * BackgroundAudio, poll handOver() until the outcome is known, and then look at what the
 * SoundPlayer singleton holds. Environment variables choose the driver, so they are set before
 * anything is opened. SDL's audio state belongs to the whole process, which is why tests check
 * that it is closed again.
 */
#include "engine/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "TestImages.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/backends/sdl/BackgroundAudio.h"
#include "engine/core/Log.h"

namespace tw::sdl {
namespace {

// Half a second of a quiet 440 Hz tone as 16-bit mono PCM.
std::string writeTone(const std::string& path)
{
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the number as it lies in memory, which matches the little-endian WAV format only on a
    // little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // Counts all bytes after this field: 36 of headers plus two per sample, 36 + 22050 = 22086.
    u32(36 + kSamples * 2);
    out << "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, the rate, bytes per second, bytes per
    // sample frame and bits per sample. These have to agree with each other and with the data
    // below.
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
        // Goes through the signed type first, because converting a negative double straight to
        // unsigned is undefined. -3000 is stored as 62536.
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
        std::string note;
        _backend = SdlAudioBackend::open(note);
        // A fatal failure here keeps the test body from running with a null backend.
        ASSERT_NE(_backend, nullptr) << note;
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
    // A paused track counts as not playing, although it can be resumed.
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
    // This id was never played, so stopping it must pass without effect.
    _backend->stopEffect(999);

    // More effects than channels: the newest sound, the oldest ones give up their channel.
    for (unsigned id = 10; id < 50; ++id) {
        // Forty sounds follow id 2. With the oldest giving way first, 30 to 49 surviving and 10
        // gone means there are at least 20 and fewer than 40 channels.
        _backend->playEffect(id, _tone, true, 1.0f, 0.0f, 1.0f);
    }
    EXPECT_TRUE(_backend->isEffectPlaying(49));
    EXPECT_FALSE(_backend->isEffectPlaying(2));
    EXPECT_FALSE(_backend->isEffectPlaying(10));
    EXPECT_TRUE(_backend->isEffectPlaying(30));
    // Gives the unload below a sound that has just started.
    _backend->playEffect(50, _tone, true, 1.0f, 0.0f, 1.0f);

    // Unloading a sound that is playing halts it first.
    _backend->unloadEffect(_tone);
    EXPECT_FALSE(_backend->isEffectPlaying(50));
    // Unloading is not final: the same path can be played again afterwards.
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
    // The same file now takes the music path, after the effect path above.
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

// An environment variable set for one test (unset when it was not set before).
class ScopedVariable {
public:
    // Whether the variable existed is kept apart from its old value, so one that was set but empty
    // is restored as empty instead of being unset. Only the pointer to the name is stored, so the
    // name must outlive the object.
    ScopedVariable(const char* name, const char* value) : _name(name), _had(std::getenv(name) != nullptr)
    {
        if (_had) {
            // Copied into a string, since the memory behind getenv's result may change with the
            // setenv below.
            _old = std::getenv(name);
        }
        setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    bool _had;
    std::string _old;
};

// Polls `done` every millisecond for up to ten seconds (the opening thread needs far less).
bool eventually(const std::function<bool()>& done)
{
    // The condition is tested before each sleep, so one that already holds costs no wait, and it
    // is not called again once it has returned true.
    for (int i = 0; i < 10000; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A file that cannot be opened gives an empty string, so pollers may ask before it exists.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes zero bytes as silence, as in signed PCM: a single other byte counts as sound, while an
// empty file has none.
bool hasSound(const std::string& rawFile)
{
    return readAll(rawFile).find_first_not_of('\0') != std::string::npos;
}

TEST(BackgroundAudio, TheOpenedDeviceTakesUpTheMusicAskedForMeanwhileAndPlays)
{
    // The disk driver writes what the device would play to a file.
    const std::string folder = testing::scratchFolder("background-audio");
    const std::string played = folder + "/played.raw";
    const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    const ScopedVariable file("SDL_DISKAUDIOFILE", played.c_str());
    const std::string tone = writeTone(folder + "/tone.wav");
    SoundPlayer* player = SoundPlayer::getInstance();
    ScopedLogCapture capture;
    {
        BackgroundAudio audio;
        // Asked for before the hand-over, so the player has to remember the request until the
        // device arrives.
        player->playBackgroundMusic(tone, true);
        ASSERT_TRUE(eventually([&audio] { return audio.handOver(); }));
        // take() also empties the capture, which the check for a second line below relies on.
        EXPECT_EQ(capture.take(), std::vector<std::string>{"sdl: sound on the \"disk\" driver"});
        EXPECT_TRUE(audio.handOver());
        EXPECT_TRUE(capture.take().empty()) << "the outcome is logged once";
    }
    EXPECT_TRUE(player->isBackgroundMusicPlaying()) << "the sound player keeps the device";
    EXPECT_TRUE(eventually([&played] { return hasSound(played); }));
    player->stopBackgroundMusic();
    // The player outlives the test, so its backend is dropped here; that closes the device before
    // the check below and before the variables are restored.
    SoundPlayer::setBackend(nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(BackgroundAudio, NoDeviceLeavesOneLineTheSilentPlayerAndSdlsSoundClosed)
{
    struct Case {
        const char* driver;
        const char* device;
        const char* line;
    };
    const Case cases[] = {
        {"no-such-driver", "", "sdl: no sound (Audio target 'no-such-driver' not available); playing silently"},
        // ALSA, asked for a device it does not have, prints a stack of lines of its own.
        {"alsa", "no-such-device", "sdl: no sound device (ALSA: Couldn't open audio device: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
        const ScopedVariable device("AUDIODEV", c.device);
        const std::string errors = testing::scratchFolder("no-device") + "/stderr.txt";
        ScopedLogCapture capture;
        // Text buffered earlier has to leave before the switch, or it would end up in the file.
        // Descriptor 2 itself is redirected, so output from C libraries is caught too.
        std::fflush(stderr);
        const int savedStderr = ::dup(STDERR_FILENO);
        std::FILE* sink = std::fopen(errors.c_str(), "w");
        ASSERT_NE(sink, nullptr);
        ::dup2(::fileno(sink), STDERR_FILENO);
        {
            BackgroundAudio audio;
            // True means that the outcome is known, not that a device was opened: it comes for a
            // failure as well.
            ASSERT_TRUE(eventually([&audio] { return audio.handOver(); }));
        }
        // Flushed while the descriptor still points at the file, so that nothing buffered reaches
        // the real standard error.
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        std::fclose(sink);
        const std::vector<std::string> lines = capture.take();
        ASSERT_EQ(lines.size(), 1u);
        if (lines[0].find("ALSA not available") != std::string::npos) {
            continue;  // an SDL without ALSA
        }
        // Searching backwards from position 0 can match only at the start, so this compares a
        // prefix and leaves the rest of the driver's message open.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&SoundPlayer::getInstance()->backend()), nullptr);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(readAll(errors), lines[0] + "\n") << "standard error holds the one line";
    }
}

TEST(BackgroundAudio, ADeviceNeverHandedOverClosesWithIt)
{
    const ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    {
        BackgroundAudio audio;
        // Watches SDL's own flag instead of calling handOver(), which would pass the device to the
        // player. Ownership stays with the object, and the end of the block has to close it.
        ASSERT_TRUE(eventually([] { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace tw::sdl
