/*
 * Builds the five Twenty screens in the constructor and connects them to touches and game events
 * while the scene is on stage. Each layout node becomes a child of the scene and is handed to a
 * controller that the scene owns. onEnter subscribes first and starts the game last, so that an
 * event raised during the start finds its handler. From then on the events decide which controller
 * acts, and update() drives the board each frame. onExit undoes what onEnter registered.
 */
#include "twenty/ZOMainScene.h"

#include "app/HubLink.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "twenty/ZOBgLayerController.h"
#include "twenty/ZOGameEvent.h"
#include "twenty/ZOGameLayerController.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOKeyboard.h"
#include "twenty/ZOOverLayerController.h"
#include "twenty/ZOPauseLayerController.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOTopLayerController.h"
#include "twenty/ZOUserData.h"

namespace {

struct Screen {
    const char* file;
    int z;
};
// The background lies under everything at -10, and the pause screen at 15 covers even the result
// screen at 8.
constexpr Screen kBgScreen{"ZOBgLayer.csb", -10};
constexpr Screen kGameScreen{"ZOGameLayer.csb", 1};
constexpr Screen kTopScreen{"ZOTopLayer.csb", 2};
// The keyboard cursor over the board and the top bar, under the result and pause screens.
constexpr int kKeyboardZ = 3;
constexpr Screen kOverScreen{"ZOOverLayer.csb", 8};
constexpr Screen kPauseScreen{"ZOPauseLayer.csb", 15};

tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }

} // namespace

tw::Scene* ZOMainScene::createScene()
{
    auto* scene = tw::Scene::create();
    scene->addChild(create());
    return scene;
}

ZOMainScene* ZOMainScene::create() { return tw::createAutoreleased(new ZOMainScene(), true); }

void ZOMainScene::goHome()
{
    ZOSoundManager::getInstance()->playBtn();
    HubLink::replaceWithHub();
}

// The sprite frames are registered before any layout is loaded or tile is made, so that those can
// look frames up by name.
ZOMainScene::ZOMainScene()
{
    tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSpriteSheet);
    createControllers();
}

ZOMainScene::~ZOMainScene() { tw::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSpriteSheet); }

tw::Node* ZOMainScene::addScreen(const char* file, int z)
{
    tw::Node* node = tw::ui::LayoutLoader::createNode(file);
    if (node == nullptr) {
        node = tw::Node::create();
    }
    addChild(node, z);
    return node;
}

// The order follows the raw pointers handed over: the background exists before the game controller
// that points to it, and the top bar before the pause screen. Members are destroyed in reverse
// order of declaration, so each of these holders also goes before the controller it points to.
void ZOMainScene::createControllers()
{
    tw::Node* bgNode = addScreen(kBgScreen.file, kBgScreen.z);
    tw::Node* gameNode = addScreen(kGameScreen.file, kGameScreen.z);
    tw::Node* topNode = addScreen(kTopScreen.file, kTopScreen.z);
    tw::Node* overNode = addScreen(kOverScreen.file, kOverScreen.z);
    tw::Node* pauseNode = addScreen(kPauseScreen.file, kPauseScreen.z);

    m_bg = std::make_unique<ZOBgLayerController>();
    m_bg->regLayer(bgNode);
    m_bg->enter();

    m_game = std::make_unique<ZOGameLayerController>();
    m_game->regLayer(gameNode);
    m_game->setBgController(m_bg.get());
    m_game->enter();

    m_top = std::make_unique<ZOTopLayerController>();
    m_top->regLayer(topNode);
    m_top->enter();

    m_over = std::make_unique<ZOOverLayerController>();
    m_over->regLayer(overNode);
    m_over->setHomeWay(&ZOMainScene::goHome);
    m_over->exit();

    m_pause = std::make_unique<ZOPauseLayerController>();
    m_pause->regLayer(pauseNode);
    m_pause->setTopController(m_top.get());
    m_pause->setHomeWay(&ZOMainScene::goHome);
    m_pause->exit();

    // Comes last because the keyboard receives plain pointers to four controllers, which must all
    // have been created by now.
    addChild(ZOKeyboard::create({m_game.get(), m_top.get(), m_over.get(), m_pause.get()}), kKeyboardZ);
}

void ZOMainScene::onEnter()
{
    m_touchListener = tw::TouchListener::create();
    m_touchListener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        tw::Vec2 location = touch->getLocation();
        m_game->onTouch(location);
        // Claims the touch wherever it lands; the location is not tested here.
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    registerEvents();
    // The sound manager is a static that outlives the scene, so its switch is set from the stored
    // value on every entry.
    ZOSoundManager::getInstance()->setSoundSwitch(ZOUserData::getSoundSwitch());
    tw::Layer::onEnter();
    ZOGameManager::getInstance()->start();
}

void ZOMainScene::registerEvents()
{
    // Keeps each registered listener, because onExit needs the same object to unregister it.
    const auto add = [this](ZOEnumGameEvent event, ZOGameEvent::Handler handler) {
        m_eventListeners.emplace_back(ZOGameEvent::regEvent(event, std::move(handler)));
    };
    add(ZOEVENT_GAME_START, [this](tw::EventCustom*) { onStart(); });
    add(ZOEVENT_GAME_OVER, [this](tw::EventCustom*) { m_over->enter(); });
    add(ZOEVENT_GAME_PAUSE, [this](tw::EventCustom*) { m_pause->enter(); });
    // Continuing needs nothing of the scene: the pause screen hides itself.
    add(ZOEVENT_GAME_RESUME, [](tw::EventCustom*) {});
    add(ZOEVENT_GAME_SCORE_CHANGE, [this](tw::EventCustom*) { m_top->upDateScore(); });
}

// Runs at every start event. These three controllers were already entered once in
// createControllers, so their enter() has to bear being called again without an exit() between.
void ZOMainScene::onStart()
{
    m_bg->enter();
    m_top->enter();
    m_game->enter();
    // Runs from the first start until the scene is left, also while paused or over.
    scheduleUpdate();
}

// The handlers capture this, so they must be gone before the scene is destroyed. Emptying both
// members also lets a later onEnter register afresh without duplicates.
void ZOMainScene::onExit()
{
    if (m_touchListener) {
        dispatcher()->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    for (const tw::RefPtr<tw::CustomListener>& listener : m_eventListeners) {
        ZOGameEvent::unregEvent(listener);
    }
    m_eventListeners.clear();
    tw::Layer::onExit();
}

void ZOMainScene::update(float dt) { m_game->onUpdate(dt); }
