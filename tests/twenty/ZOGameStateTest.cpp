// The game state, its events, the sound set, the store's keys and the score mirror.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Data.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/Settings.h"
#include "tests/twenty/TwentyTestEnv.h"
#include "twenty/ZOGameEvent.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOUserData.h"

namespace {

// Counts every Twenty event by name while it lives.
class EventLog {
public:
    // Registers one listener for each enum value from 0 to 9. Each lambda keeps the name pointer
    // itself, so nameOf() has to return strings that outlive the log.
    EventLog()
    {
        for (int value = 0; value <= 9; ++value) {
            const char* name = ZOGameEvent::nameOf(static_cast<ZOEnumGameEvent>(value));
            listeners_.push_back(dispatcher()->addCustomEventListener(
                name, [this, name](tw::EventCustom*) { events_.emplace_back(name); }));
        }
    }
    // The lambdas hold this object's address; a listener left behind would write into a destroyed
    // vector on the next event.
    ~EventLog()
    {
        for (tw::CustomListener* listener : listeners_) {
            dispatcher()->removeEventListener(listener);
        }
    }
    // A copy would hold the same listener pointers and remove them a second time, while new events
    // still went to the original.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Hands over the names and leaves the list empty, so each call covers only the events since
    // the last one.
    std::vector<std::string> take() { return std::exchange(events_, {}); }

private:
    static tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }
    std::vector<tw::CustomListener*> listeners_;
    // Names in order of arrival, repeats included, so a test can tell one event from two.
    std::vector<std::string> events_;
};

using ZOGameStateTest = twenty_test::TwentyTest;

TEST_F(ZOGameStateTest, EventsHaveTheirFixedNames)
{
    // The position in this array is the enum value, so the order matters as much as the spelling.
    const char* names[] = {"ZOEVENT_GAME_START",     "ZOEVENT_GAME_OVER",         "ZOEVENT_GAME_PAUSE",
                           "ZOEVENT_GAME_RESUME",    "ZOEVENT_GAME_SCORE_CHANGE", "ZOEVENT_GAME_BACK_HOME",
                           "ZOEVENT_GAME_READY",     "ZOEVENT_GAME_UPDATE_VEDIO", "ZOEVENT_GAME_GOTONEXT",
                           "ZOEVENT_GAME_UPDATELEVEL"};
    EventLog log;
    for (int value = 0; value <= 9; ++value) {
        EXPECT_STREQ(ZOGameEvent::nameOf(static_cast<ZOEnumGameEvent>(value)), names[value]);
        ZOGameEvent::throwEvent(static_cast<ZOEnumGameEvent>(value), nullptr);
        // Comparing the whole list shows that the throw reached this name once and no other name.
        EXPECT_EQ(log.take(), std::vector<std::string>{names[value]});
    }
}

TEST_F(ZOGameStateTest, ValuesOutsideTheEnumRegisterAndThrowNothing)
{
    auto* dispatcher = tw::Director::getInstance()->getEventDispatcher();
    EventLog log;
    // Counted after the log has added its own ten listeners, which would otherwise show up as a
    // difference.
    const std::size_t listeners = dispatcher->getListenerCount();
    // The values -1 and 10 lie just outside the valid range 0 to 9; 99 lies well beyond it.
    for (int value : {-1, 10, 99}) {
        const auto event = static_cast<ZOEnumGameEvent>(value);
        EXPECT_EQ(ZOGameEvent::nameOf(event), nullptr);
        // A refused registration returns null and must not leave a listener behind, which the
        // count below confirms.
        EXPECT_EQ(ZOGameEvent::regEvent(event, [](tw::EventCustom*) {}), nullptr);
        ZOGameEvent::throwEvent(event, nullptr);
    }
    EXPECT_EQ(dispatcher->getListenerCount(), listeners);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(ZOGameStateTest, ListenersRunAtPriority12WithTheDataAndUntilRemoved)
{
    auto* dispatcher = tw::Director::getInstance()->getEventDispatcher();
    std::vector<std::string> order;
    // Only the address matters: the handler must receive this very pointer as the event's user
    // data.
    int payload = 7;
    void* received = nullptr;
    auto* early = tw::CustomListener::create("ZOEVENT_GAME_PAUSE", [&order](tw::EventCustom*) { order.push_back("11"); });
    auto* late = tw::CustomListener::create("ZOEVENT_GAME_PAUSE", [&order](tw::EventCustom*) { order.push_back("13"); });
    // The listeners are added in the order 13, 12, 11, the reverse of how they should run, so the
    // result cannot come from the order of registration.
    dispatcher->addEventListenerWithFixedPriority(late, 13);
    tw::CustomListener* game = ZOGameEvent::regEvent(ZOEVENT_GAME_PAUSE, [&](tw::EventCustom* event) {
        order.push_back("12");
        received = event->getUserData();
    });
    dispatcher->addEventListenerWithFixedPriority(early, 11);
    ZOGameEvent::throwEvent(ZOEVENT_GAME_PAUSE, &payload);
    EXPECT_EQ(order, (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(received, &payload);

    // Only the game's listener goes; the two around it must still run, in the same order.
    ZOGameEvent::unregEvent(game);
    order.clear();
    ZOGameEvent::throwEvent(ZOEVENT_GAME_PAUSE, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"11", "13"}));
    // Both lambdas refer to the local list, so they must be removed before it goes out of scope.
    dispatcher->removeEventListener(early);
    dispatcher->removeEventListener(late);
}

// Walks the manager through one long sequence, checking after each call both the event thrown and
// the three state flags.
TEST_F(ZOGameStateTest, TheManagerSendsAnEventOnlyWhenItsStateChanges)
{
    struct Step {
        const char* operation;
        const char* event;  // nullptr: none
        bool started;
        bool paused;
        bool over;
    };
    // The rows form a single run: each one starts from the state the row above left, so a row
    // added or moved can change what the later ones should expect. Start throws its event each
    // time, even when already started, and clears paused and over. Over also clears paused, but a
    // second over changes nothing, even with a pause on top.
    const std::vector<Step> steps = {
        {"start", "ZOEVENT_GAME_START", true, false, false},
        {"resume", nullptr, true, false, false},
        {"pause", "ZOEVENT_GAME_PAUSE", true, true, false},
        {"pause", nullptr, true, true, false},
        {"resume", "ZOEVENT_GAME_RESUME", true, false, false},
        {"resume", nullptr, true, false, false},
        {"pause", "ZOEVENT_GAME_PAUSE", true, true, false},
        // A merge behind the pause screen can still end the game.
        {"over", "ZOEVENT_GAME_OVER", false, false, true},
        {"over", nullptr, false, false, true},
        // The pause screen still opens over the result screen.
        {"pause", "ZOEVENT_GAME_PAUSE", false, true, true},
        {"over", nullptr, false, true, true},
        {"start", "ZOEVENT_GAME_START", true, false, false},
        {"over", "ZOEVENT_GAME_OVER", false, false, true},
        {"start", "ZOEVENT_GAME_START", true, false, false},
        {"start", "ZOEVENT_GAME_START", true, false, false},
    };
    ZOGameManager* manager = ZOGameManager::getInstance();
    // The names in the steps are looked up with at(), which throws on one that is not here, so a
    // misspelled step fails the test instead of being passed over.
    const std::map<std::string, void (ZOGameManager::*)()> operations = {
        {"start", &ZOGameManager::start},
        {"pause", &ZOGameManager::pause},
        {"resume", &ZOGameManager::resume},
        {"over", &ZOGameManager::over},
    };
    // A known state to begin with.
    manager->start();
    // The manager is a singleton and keeps what earlier tests did. Start followed by over gives
    // not started, not paused and over, whatever came before.
    manager->over();
    manager->resume();
    // Created only now, so the events of the calls above do not count toward the first step.
    EventLog log;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(std::to_string(i) + ": " + step.operation);
        (manager->*operations.at(step.operation))();
        // A step without an event expects an empty list, so an unwanted event fails just as a
        // missing one does.
        EXPECT_EQ(log.take(), step.event ? std::vector<std::string>{step.event} : std::vector<std::string>{});
        EXPECT_EQ(manager->isStarted(), step.started);
        EXPECT_EQ(manager->isPaused(), step.paused);
        EXPECT_EQ(manager->isOver(), step.over);
    }
}

TEST_F(ZOGameStateTest, HandlersSeeTheNewState)
{
    ZOGameManager* manager = ZOGameManager::getInstance();
    manager->start();
    bool overSeen = false;
    // The handler asks the manager from inside the event, so this passes only if the flags are
    // changed before the event is thrown.
    tw::CustomListener* listener = ZOGameEvent::regEvent(ZOEVENT_GAME_OVER, [&](tw::EventCustom*) {
        overSeen = manager->isOver() && !manager->isStarted();
    });
    manager->over();
    EXPECT_TRUE(overSeen);
    // The handler writes to a local variable and must not stay registered after the test returns.
    ZOGameEvent::unregEvent(listener);
}

TEST_F(ZOGameStateTest, EffectsPlayOnceEachAndNotAtAllWithTheSoundOff)
{
    ZOSoundManager* sound = ZOSoundManager::getInstance();
    sound->setSoundSwitch(true);
    // Throw away what was recorded so far, so that the list below holds only the three effects.
    tw::SoundPlayer::getInstance()->takeRecordedCalls();
    sound->playBtn();
    sound->playOver();
    sound->playPop();
    const std::vector<tw::SoundCall> calls = tw::SoundPlayer::getInstance()->takeRecordedCalls();
    const std::vector<std::string> files = {"20/ZOmusic/btn.wav", "20/ZOmusic/gameover.wav", "20/ZOmusic/pop.wav"};
    // The loop indexes both lists together, so a wrong count has to stop the test here.
    ASSERT_EQ(calls.size(), files.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, "playEffect");
        EXPECT_EQ(calls[i].file, files[i]);
        EXPECT_FALSE(calls[i].loop);
        EXPECT_FLOAT_EQ(calls[i].pitch, 1.0f);
        EXPECT_FLOAT_EQ(calls[i].pan, 0.0f);
        EXPECT_FLOAT_EQ(calls[i].gain, 1.0f);
    }

    sound->setSoundSwitch(false);
    // The switch is kept in the store as well, not just in the sound manager.
    EXPECT_FALSE(ZOUserData::getSoundSwitch());
    sound->playBtn();
    sound->playOver();
    sound->playPop();
    // With the sound off the player is not called at all, rather than called with a gain of 0.
    EXPECT_TRUE(tw::SoundPlayer::getInstance()->takeRecordedCalls().empty());
    sound->setSoundSwitch(true);
    EXPECT_TRUE(ZOUserData::getSoundSwitch());
}

TEST_F(ZOGameStateTest, PreloadTakesTheThreeEffectsAndSetsTheVolumes)
{
    // The sound is switched off on purpose: preloading and the volumes must not depend on the
    // switch.
    ZOSoundManager::getInstance()->setSoundSwitch(false);
    tw::SoundPlayer::getInstance()->takeRecordedCalls();
    ZOSoundManager::getInstance()->preload();
    // Each entry is the operation, a space and the file. The volume calls have no file, so their
    // entries end in the space, and the volumes themselves are read from the player below.
    EXPECT_EQ(twenty_test::soundCalls(),
              (std::vector<std::string>{"preloadEffect 20/ZOmusic/btn.wav", "preloadEffect 20/ZOmusic/gameover.wav",
                                        "preloadEffect 20/ZOmusic/pop.wav", "setBackgroundMusicVolume ",
                                        "setEffectsVolume "}));
    EXPECT_FLOAT_EQ(tw::SoundPlayer::getInstance()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(tw::SoundPlayer::getInstance()->getEffectsVolume(), 1.0f);
}

TEST_F(ZOGameStateTest, TheStoreReadsDefaultsWithoutWritingAndWritesItsKeys)
{
    auto* settings = tw::Settings::getInstance();
    // The fixture wrote these through the score mirror and the sound set.
    for (const char* key : {"user_data_scoreZO", "user_data_best_scoreZO", "user_data_sound_switchZO"}) {
        settings->deleteValueForKey(key);
    }
    // With nothing stored, the flags here read as true and the numbers as 0.
    EXPECT_TRUE(ZOUserData::isShowPingJia());
    EXPECT_TRUE(ZOUserData::canShowPingJia());
    EXPECT_EQ(ZOUserData::getGameCount(), 0);
    EXPECT_EQ(ZOUserData::getScore(), 0);
    EXPECT_EQ(ZOUserData::getBestScore(), 0);
    EXPECT_TRUE(ZOUserData::getSoundSwitch());
    for (const char* key : {"user_data_game_pingjiaZO", "user_data_game_CANPINGJIAZO", "user_data_game_countZO",
                            "user_data_scoreZO", "user_data_best_scoreZO", "user_data_sound_switchZO"}) {
        // Reading a default must not store it, so the keys are still absent after the getters ran.
        EXPECT_FALSE(settings->describe(key).present) << key;
    }

    // One expected entry of the store: its key, the type it is stored as, and its value written as
    // text.
    struct Write {
        const char* key;
        const char* type;
        const char* value;
    };
    ZOUserData::setInGame(true);
    ZOUserData::setCanShowPingJia(false);
    ZOUserData::setGameCount(3);
    ZOUserData::setOverFlag(true);
    // Score and best score get different values, so writing one under the other's key would show.
    ZOUserData::setScore(41);
    ZOUserData::setBestScore(97);
    ZOUserData::setSoundSwitch(false);
    // Stored data is described as two hex digits a byte: 1, 2 and 25 become 01, 02 and 19.
    const std::uint8_t bytes[] = {1, 2, 25};
    ZOUserData::saveData(tw::Data(bytes, sizeof bytes));
    const Write writes[] = {
        {"user_data_game_ingameZO", "bool", "true"},    {"user_data_game_CANPINGJIAZO", "bool", "false"},
        {"user_data_game_countZO", "int", "3"},         {"user_data_over_flagZO", "bool", "true"},
        {"user_data_scoreZO", "int", "41"},             {"user_data_best_scoreZO", "int", "97"},
        {"user_data_sound_switchZO", "bool", "false"},  {"user_data_save_dataZO", "data", "010219"},
    };
    for (const Write& write : writes) {
        const tw::Settings::Description stored = settings->describe(write.key);
        EXPECT_TRUE(stored.present) << write.key;
        EXPECT_EQ(stored.type, write.type) << write.key;
        EXPECT_EQ(stored.value, write.value) << write.key;
    }
    // The getters must return what was written; false and the numbers above 0 differ from the
    // defaults checked earlier, so a getter that ignored the store would fail.
    EXPECT_FALSE(ZOUserData::canShowPingJia());
    EXPECT_EQ(ZOUserData::getGameCount(), 3);
    EXPECT_EQ(ZOUserData::getScore(), 41);
    EXPECT_EQ(ZOUserData::getBestScore(), 97);
    EXPECT_FALSE(ZOUserData::getSoundSwitch());
}

TEST_F(ZOGameStateTest, TheScoreMirrorStoresAtOnceAndAnnouncesChanges)
{
    GameData* mirror = GameData::getInstance();
    // In place before the setters run, so that an event from either of them would be caught.
    EventLog log;
    mirror->setScore(12);
    mirror->setBestScore(30);
    EXPECT_EQ(ZOUserData::getScore(), 12);
    EXPECT_EQ(ZOUserData::getBestScore(), 30);
    // Setting a score directly stores it without telling anyone; only onScoreChange() throws the
    // event.
    EXPECT_TRUE(log.take().empty());

    // The argument is added to the score, not put in its place: 12 + 8 = 20, in the mirror and in
    // the store alike, with a single event.
    mirror->onScoreChange(8);
    EXPECT_EQ(mirror->getScore(), 20);
    EXPECT_EQ(ZOUserData::getScore(), 20);
    EXPECT_EQ(log.take(), std::vector<std::string>{"ZOEVENT_GAME_SCORE_CHANGE"});
    // The best score is the top bar's to raise.
    EXPECT_EQ(mirror->getBestScore(), 30);
}

} // namespace
