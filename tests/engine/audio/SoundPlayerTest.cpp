/*
 * Checks the sound player from its two sides: the calls it records as the caller made them, and
 * the calls it hands to a backend. A spy backend writes what it receives as text lines into a
 * vector owned by the test. The player is a singleton, so its volumes, music, backend and recorded
 * calls carry over between tests, and the fixture clears them. Its files lie in a temporary
 * resource folder reached through the search path.
 */
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {
namespace {

// Keeps what the player hands to the backend, one line per call.
class SpyBackend : public SilentAudioBackend {
public:
    // The vector belongs to the test and is held by reference, so the player must make no noted
    // call on this backend once the vector is gone.
    explicit SpyBackend(std::vector<std::string>& seen) : seen_(seen) {}
    void playMusic(const std::string& path, bool loop) override {
        seen_.push_back("music " + path + (loop ? " loop" : ""));
        // Passes the call on so that the base class still learns of the music starting, as it does
        // for the pause. Effects and volumes are only noted.
        SilentAudioBackend::playMusic(path, loop);
    }
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override {
        // std::to_string writes six decimals, which is why the expected lines say 1.000000, while
        // describe() writes 1.5.
        seen_.push_back("effect " + std::to_string(id) + " " + path + (loop ? " loop" : "") + " " +
                        std::to_string(pitch) + " " + std::to_string(pan) + " " + std::to_string(gain));
    }
    void stopEffect(unsigned id) override { seen_.push_back("stop " + std::to_string(id)); }
    void pauseMusic() override {
        seen_.push_back("pause");
        SilentAudioBackend::pauseMusic();
    }
    void setMusicVolume(float volume) override { seen_.push_back("music volume " + std::to_string(volume)); }

private:
    std::vector<std::string>& seen_;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(res.path());
        // With "sd" as search path the tests ask for "music/bg.ogg" and the file below sd is
        // found. The contents are mere words, as the checks look only at paths and calls.
        FileUtils::getInstance()->setSearchPaths({"sd"});
        res.write("sd/music/bg.ogg", "ogg");
        res.write("sd/music/move.wav", "wav");
        // Drops the calls left over from whatever used the shared player before, so counts start
        // at none.
        player->takeRecordedCalls();
    }
    void TearDown() override {
        // The backend goes first: the volume calls below would otherwise reach a spy whose vector
        // ended with the test body.
        SoundPlayer::setBackend(nullptr);
        player->stopBackgroundMusic();
        player->setBackgroundMusicVolume(1);
        player->setEffectsVolume(1);
        // Taken last, because the clean-up calls above are recorded as well.
        player->takeRecordedCalls();
        FileUtils::getInstance()->setSearchPaths({});
    }

    tw::testing::TempFolder res;
    SoundPlayer* player = SoundPlayer::getInstance();
};

TEST_F(SoundPlayerTest, RecordsEveryCallAsTheCallerMadeIt) {
    player->preloadBackgroundMusic("music/bg.ogg");
    player->playBackgroundMusic("music/bg.ogg", true);
    player->pauseBackgroundMusic();
    player->resumeBackgroundMusic();
    player->stopBackgroundMusic(true);
    player->preloadEffect("music/move.wav");
    // The id is kept and built into the expected text, since its number depends on how many
    // effects were played before.
    const unsigned id = player->playEffect("music/move.wav", false, 1.5f, -0.5f, 0.25f);
    player->stopEffect(id);
    player->stopAllEffects();
    player->setBackgroundMusicVolume(0.5f);
    player->setEffectsVolume(0.25f);
    player->unloadEffect("music/move.wav");

    std::vector<std::string> lines;
    for (const auto& call : player->takeRecordedCalls()) {
        lines.push_back(call.describe());
    }
    const std::string effect = "playEffect music/move.wav loop=0 pitch=1.5 pan=-0.5 gain=0.25 id=" + std::to_string(id);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "preloadBackgroundMusic music/bg.ogg",
                         "playBackgroundMusic music/bg.ogg loop=1",
                         "pauseBackgroundMusic",
                         "resumeBackgroundMusic",
                         "stopBackgroundMusic release=1",
                         "preloadEffect music/move.wav",
                         effect,
                         "stopEffect id=" + std::to_string(id),
                         "stopAllEffects",
                         "setBackgroundMusicVolume 0.5",
                         "setEffectsVolume 0.25",
                         "unloadEffect music/move.wav",
                     }));
    // Taking the calls also empties the record, so a second take finds nothing.
    EXPECT_TRUE(player->takeRecordedCalls().empty());
}

TEST_F(SoundPlayerTest, BackendGetsResolvedPathsAndTheCallsAreStillRecorded) {
    std::vector<std::string> seen;
    SoundPlayer::setBackend(std::make_unique<SpyBackend>(seen));
    ASSERT_EQ(seen, std::vector<std::string>{"music volume 1.000000"}); // a new backend gets the volume
    // Leaves only what the calls below cause.
    seen.clear();

    player->playBackgroundMusic("music/bg.ogg");
    const unsigned id = player->playEffect("music/move.wav", true);
    player->stopEffect(id);
    // A file that cannot be found is still handed on, under the name as asked, and uses up an id:
    // the expected line has the next number after the first effect.
    player->playEffect("music/missing.wav");

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "music " + res.path() + "sd/music/bg.ogg",
                        "effect " + std::to_string(id) + " " + res.path() + "sd/music/move.wav loop 1.000000 0.000000 1.000000",
                        "stop " + std::to_string(id),
                        "effect " + std::to_string(id + 1) + " music/missing.wav 1.000000 0.000000 1.000000",
                    }));
    // Music, two effects and one stop make four; recording goes on with a backend in place.
    EXPECT_EQ(player->takeRecordedCalls().size(), 4u);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
}

// The sound device may open after the first frame: music asked for before it goes on there.
TEST_F(SoundPlayerTest, ABackendInstalledLaterTakesUpTheMusic) {
    // Each case describes what was asked for before the backend came, the lines the backend must
    // then receive, and whether music counts as playing.
    struct Case {
        const char* name;
        void (*before)(SoundPlayer&);
        std::vector<std::string> taken;
        bool playing;
    };
    const std::string bg = res.path() + "sd/music/bg.ogg";
    // The new backend gets the resulting state, not the history: pause and resume cancel out and
    // leave one play call, paused music is started and then paused, and stopped music is not
    // mentioned.
    const Case cases[] = {
        {"playing", [](SoundPlayer& p) { p.playBackgroundMusic("music/bg.ogg", true); }, {"music " + bg + " loop"}, true},
        {"paused",
         [](SoundPlayer& p) {
             p.playBackgroundMusic("music/bg.ogg");
             p.pauseBackgroundMusic();
         },
         {"music " + bg, "pause"},
         false},
        {"resumed",
         [](SoundPlayer& p) {
             p.playBackgroundMusic("music/bg.ogg");
             p.pauseBackgroundMusic();
             p.resumeBackgroundMusic();
         },
         {"music " + bg},
         true},
        {"stopped",
         [](SoundPlayer& p) {
             p.playBackgroundMusic("music/bg.ogg");
             p.stopBackgroundMusic();
         },
         {},
         false},
        {"never asked", [](SoundPlayer&) {}, {}, false},
    };
    for (const Case& c : cases) {
        // Back to no backend and no music, so that the state left by the case before is not taken
        // up by the next spy.
        SoundPlayer::setBackend(nullptr);
        player->stopBackgroundMusic();
        c.before(*player);
        std::vector<std::string> seen;
        SoundPlayer::setBackend(std::make_unique<SpyBackend>(seen));
        seen.erase(seen.begin());  // the volume every new backend gets
        EXPECT_EQ(seen, c.taken) << c.name;
        EXPECT_EQ(player->isBackgroundMusicPlaying(), c.playing) << c.name;
    }
}

TEST_F(SoundPlayerTest, MusicStateFollowsPlayPauseStop) {
    // Holds only because the fixture stops the music after each test, as the player is shared.
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->playBackgroundMusic("music/bg.ogg", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic();
    player->resumeBackgroundMusic(); // resuming stopped music does not start it
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
}

TEST_F(SoundPlayerTest, VolumesAndEffectArgumentsAreClamped) {
    // Volumes are kept between 0 and 1: -1 becomes 0, 7 becomes 1, and 0.3 stays as it is.
    const struct {
        float set;
        float stored;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}};
    for (const auto& c : cases) {
        player->setBackgroundMusicVolume(c.set);
        player->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(player->getEffectsVolume(), c.stored);
    }
    // Throws away the volume calls from the loop, so the effect below is the single entry.
    player->takeRecordedCalls();
    player->playEffect("music/move.wav", false, 1.0f, 3.0f, -2.0f);
    const auto calls = player->takeRecordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The record holds the limited values and not those passed in: pan 3 becomes 1 and gain -2
    // becomes 0.
    EXPECT_FLOAT_EQ(calls[0].pan, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 0.0f);
}

TEST_F(SoundPlayerTest, EffectIdsAreDistinctAndNeverZero) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 20; ++i) {
        ids.push_back(player->playEffect("music/move.wav"));
    }
    // Sorting puts equal ids next to each other, where adjacent_find would meet them, and puts the
    // smallest first, so checking the front for 0 covers the whole list.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0u);
}

} // namespace
} // namespace tw
