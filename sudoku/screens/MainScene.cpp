/*
 * Holds the eight Sudoku screens as children of one layer and moves between them by entering and
 * exiting their controllers, without replacing the scene. init loads the layouts, links the
 * controllers and adds the keyboard, in that order, as each step uses what the one before made.
 * onEnter registers the handlers and starts a level; after that, control arrives through events,
 * touches, the clock tick and the functions given to the play, result and pause screens. onExit
 * saves the level in play and undoes the registrations.
 */
#include "sudoku/screens/MainScene.h"

#include "app/Advertisement.h"
#include "app/AppNotifications.h"
#include "app/HubLink.h"
#include "app/UserData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameEvent.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/HomeLayerController.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/PurseAnnouncer.h"
#include "sudoku/screens/ShopLayerController.h"
#include "sudoku/screens/SudokuKeyboard.h"
#include "sudoku/screens/TopLayerController.h"

namespace {

// A row of the layout table in initUI: the file, its z order among the layer's children, and the
// MainScene member that receives the loaded node.
struct Screen {
    const char* file;
    int z;
    tw::Node* MainScene::*node;
};

tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }

} // namespace

tw::Scene* MainScene::createScene()
{
    MainScene* layer = create();
    if (!layer) {
        return nullptr;
    }
    auto* scene = tw::Scene::create();
    scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create()
{
    auto* layer = new MainScene();
    const bool ready = layer->init();
    // init can fail, so its result is passed along with the layer; createScene checks for nullptr
    // before it makes a scene.
    return tw::createAutoreleased(layer, ready);
}

void MainScene::goHub() { HubLink::replaceWithHub(); }

bool MainScene::init()
{
    PurseAnnouncer::install();
    tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSpriteSheet);
    if (!initUI()) {
        return false;
    }
    initController();
    // The keyboard receives plain pointers, so the controllers must exist by now; ownership stays
    // with this layer.
    const SudokuKeyboard::Screens screens{m_game.get(), m_home.get(), m_level.get(),
                                          m_over.get(), m_pause.get(), m_shop.get()};
    addChild(SudokuKeyboard::create(screens), kKeyboardZOrder);
    return true;
}

MainScene::~MainScene()
{
    // A scene dropped without leaving (a director reset) must not stay an observer.
    tw::NotificationCenter::getInstance()->removeAllObservers(this);
    // Pairs with the load in init. If initUI failed after that load, the controllers are still
    // null and the resets below do nothing.
    tw::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSpriteSheet);
    m_home.reset();
    m_top.reset();
    m_game.reset();
    m_over.reset();
    m_pause.reset();
    m_shop.reset();
    m_bg.reset();
    m_level.reset();
}

bool MainScene::initUI()
{
    // A higher z lies in front: the shop at 25 is over the pause screen at 15, which is over the
    // play screen at 11. The table stands inside a member function because the members it points
    // to are private.
    static const Screen screens[] = {
        {"BgLayer.csb", -10, &MainScene::m_bgNode},          {"HomeLayer.csb", 2, &MainScene::m_homeNode},
        {"SelectLevelLayer.csb", 1, &MainScene::m_levelNode}, {"TopLayer.csb", 10, &MainScene::m_topNode},
        {"GameLayer.csb", 11, &MainScene::m_gameNode},       {"OverLayer.csb", 12, &MainScene::m_overNode},
        {"PauseLayer.csb", 15, &MainScene::m_pauseNode},     {"ShopLayer.csb", 25, &MainScene::m_shopNode},
    };
    for (const Screen& screen : screens) {
        tw::Node* node = tw::ui::LayoutLoader::createNode(screen.file);
        if (!node) {
            tw::log("MainScene: the Sudoku game cannot open without its screen \"%s\"", screen.file);
            return false;
        }
        addChild(node, screen.z);
        // Stores through the member pointer: the "GameLayer.csb" row sets m_gameNode, which
        // initController later hands to regLayer.
        this->*screen.node = node;
    }
    return true;
}

// Each controller gets its node first and ends with exit, so none is left entered until onEnter
// starts a level. A link needs both of its ends, so some links of the earlier controllers are set
// further down, next to the creation of their target.
void MainScene::initController()
{
    m_bg = std::make_unique<BgLayerController>();
    m_bg->regLayer(m_bgNode);
    m_bg->exit();

    m_game = std::make_unique<GameLayerController>();
    m_game->regLayer(m_gameNode);
    m_game->setBgController(m_bg.get());
    m_game->exit();

    m_top = std::make_unique<TopLayerController>();
    m_top->regLayer(m_topNode);
    m_top->setGameController(m_game.get());
    m_top->exit();

    m_home = std::make_unique<HomeLayerController>();
    m_home->regLayer(m_homeNode);
    m_home->setTopController(m_top.get());
    m_home->setBgController(m_bg.get());
    m_home->setGameController(m_game.get());
    m_home->exit();

    m_level = std::make_unique<LevelLayerController>();
    m_level->regLayer(m_levelNode);
    m_level->setGameController(m_game.get());
    // The home screen and the level selection point at each other; the home screen was created
    // first, so its half of the link has to wait until here.
    m_home->setLevelController(m_level.get());
    m_level->setHomeController(m_home.get());
    m_level->setBgController(m_bg.get());
    m_level->exit();

    m_over = std::make_unique<OverLayerController>();
    m_over->regLayer(m_overNode);
    m_game->setOverController(m_over.get());
    m_over->exit();

    m_pause = std::make_unique<PauseLayerController>();
    m_pause->regLayer(m_pauseNode);
    m_game->setPauseController(m_pause.get());
    m_pause->exit();

    m_shop = std::make_unique<ShopLayerController>();
    m_shop->regLayer(m_shopNode);
    m_home->setShopController(m_shop.get());
    m_game->setShopController(m_shop.get());
    // The home screen's money is refreshed on this callback even if the shop was opened from the
    // play screen, since both share one shop controller.
    m_shop->setOnClose([this] { m_home->updateMoney(); });
    m_shop->exit();

    const ScreenWays ways = screenWays();
    m_game->setWays(ways);
    m_over->setWays(ways);
    m_pause->setWays(ways);
}

// The lambdas capture this and look up m_game and m_level when they are called, so they must not
// outlive the layer. The controllers that receive them are owned by it.
ScreenWays MainScene::screenWays()
{
    return {
        .hub = &MainScene::goHub,
        .playAgain = [this] { m_game->reStart(); },
        .chooseLevel =
            [this](GameType kind) {
                // The level selection lies at z 1, behind the play screen at z 11, so the play
                // screen is left before the selection is entered.
                m_game->exit();
                m_level->enter(kind);
            },
        .play = [this](const LevelAddress& level) { startLevel(level); },
    };
}

void MainScene::onEnter()
{
    // The handlers come first, so that an event sent while gotoGame starts the level already
    // reaches the scene.
    regGameEvent();
    Advertisement::showInlineAd();
    tw::Layer::onEnter();
    // A flag that is still false becomes true after 600 seconds (ten minutes) in the game, or in
    // onExit when the player leaves sooner.
    if (!UserData::getShowInters()) {
        runAction(tw::Sequence::create(tw::DelayTime::create(kShowIntersDelaySeconds),
                                       tw::CallFunc::create([] { UserData::setShowInters(true); })));
    }
    gotoGame();
}

void MainScene::onExit()
{
    UserData::setShowInters(true);
    // Leaving the game (the home buttons) keeps the level in play as leaving the play screen does.
    keepProgress();
    // The handlers go before the clock stops, so no later start or resume event can set the clock
    // running again.
    unregGameEvent();
    stopClock();
    tw::Layer::onExit();
}

void MainScene::gotoGame()
{
    int kind = UserData::getCurType();
    int difficulty = UserData::getCurDiff();
    int level = UserData::getCurLevelId();
    // The stored values are plain integers, so they are checked before the cast to GameType below.
    // One bad value replaces all three, so the level started is never a mix of stored and default
    // parts.
    if (!LevelAddress::isPlayable(kind, difficulty, level)) {
        const LevelAddress first = LevelAddress::first();
        tw::log("MainScene: the current level (kind %d, difficulty %d, level %d) does not exist; starting kind %d, "
                "difficulty %d, level %d",
                kind, difficulty, level, static_cast<int>(first.kind), first.difficulty, first.level);
        kind = first.kind;
        difficulty = first.difficulty;
        level = first.level;
    }
    startLevel({static_cast<GameType>(kind), difficulty, level});
}

void MainScene::startLevel(const LevelAddress& level)
{
    m_bg->enter(level.kind);
    // The level comes before the kind and the difficulty here, unlike in LevelAddress, where it is
    // last. Level and difficulty are both numbers, so mind the order when changing this call.
    m_game->enter(level.level, level.kind, level.difficulty, false);
}

void MainScene::regGameEvent()
{
    m_touchListener = tw::TouchListener::create();
    m_touchListener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        if (m_game) {
            tw::Vec2 location = touch->getLocation();
            m_game->onTouch(location);
        }
        // Returning true claims the touch; only its beginning is passed on to the play screen.
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);

    // Wraps a GameLayerController method without parameters as an event handler. m_game is read
    // when the event arrives, not when the handler is made.
    const auto onGame = [this](void (GameLayerController::*call)()) {
        return [this, call](tw::EventCustom*) {
            if (m_game) {
                (m_game.get()->*call)();
            }
        };
    };
    // The list fills the kEventCount places of m_events. A further entry does not compile until
    // that constant grows, and one entry fewer would leave an empty listener at the end.
    m_events = {
        GameEvent::regEvent(EVENT_GAME_START, [this](tw::EventCustom*) {
            if (m_game) {
                startClock();
            }
        }),
        GameEvent::regEvent(EVENT_GAME_OVER, [this](tw::EventCustom*) { stopClock(); }),
        GameEvent::regEvent(EVENT_GAME_PAUSE, [this](tw::EventCustom*) { stopClock(); }),
        GameEvent::regEvent(EVENT_GAME_RESUME, [this](tw::EventCustom*) { startClock(); }),
        GameEvent::regEvent(EVENT_GAME_MONEY_CHANGE, onGame(&GameLayerController::updateMoney)),
        GameEvent::regEvent(EVENT_GAME_TIP_CHANGE, onGame(&GameLayerController::updateTipNum)),
        GameEvent::regEvent(EVENT_GAME_BACK_HOME,
                            [this](tw::EventCustom*) {
                                if (m_home) {
                                    m_home->enter();
                                }
                                if (m_game) {
                                    m_game->exit();
                                }
                                if (m_over) {
                                    m_over->exit();
                                }
                            }),
        GameEvent::regEvent(EVENT_GAME_READY, [](tw::EventCustom*) {}),
        GameEvent::regEvent(EVENT_GAME_UPDATE_VEDIO, onGame(&GameLayerController::addMoney8)),
        GameEvent::regEvent(EVENT_GAME_GOTOGAME,
                            [this](tw::EventCustom*) {
                                if (m_level) {
                                    // Starts the level picked in the level selection, whereas
                                    // MainScene::gotoGame starts the stored current level.
                                    m_level->gotoGame();
                                }
                            }),
        GameEvent::regEvent(EVENT_GAME_GOTOOVER, onGame(&GameLayerController::gotoOver)),
    };
    // The observer is registered under this, the same key that removeAllObservers is given in
    // unregGameEvent and in the destructor.
    tw::NotificationCenter::getInstance()->addObserver(
        this, [this](tw::Ref*) { keepProgress(); }, kEnterBackgroundNotification, nullptr);
}

void MainScene::unregGameEvent()
{
    if (m_touchListener) {
        dispatcher()->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    // The loop takes references, so that setting nullptr releases the listener held in the array
    // and not a copy of it.
    for (tw::RefPtr<tw::CustomListener>& listener : m_events) {
        GameEvent::unregEvent(listener);
        listener = nullptr;
    }
    tw::NotificationCenter::getInstance()->removeAllObservers(this);
}

void MainScene::keepProgress()
{
    // Nothing is saved unless the play screen is the one shown, so going to the background from
    // another screen leaves the stored progress alone.
    if (m_game && m_game->isShow()) {
        m_game->saveProgress();
    }
}

// The key names this timer, so that stopClock and isClockRunning can refer to it without holding
// the lambda.
void MainScene::startClock() { schedule([this](float elapsed) { onUpdate1sTimer(elapsed); }, kClockSeconds, kClockKey); }

void MainScene::stopClock() { unschedule(kClockKey); }

bool MainScene::isClockRunning() const { return isScheduled(kClockKey); }

// A tick means one call of upDateTime, however much time really passed; a late tick still counts
// once.
void MainScene::onUpdate1sTimer(float /*elapsed*/)
{
    if (m_game) {
        m_game->upDateTime();
    }
}
