#pragma once
// The Twenty game's scene layer: loads the five screens, links their controllers, forwards touches
// to the board, routes the game's events to the screens and runs the per-frame fall. A game starts
// as soon as the scene is shown.

#include <memory>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/events/CustomListener.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class ZOBgLayerController;
class ZOGameLayerController;
class ZOOverLayerController;
class ZOPauseLayerController;
class ZOTopLayerController;

class ZOMainScene : public tw::Layer {
public:
    static constexpr const char* kSpriteSheet = "all_image.plist";

    // A new scene holding one new ZOMainScene layer.
    static tw::Scene* createScene();
    static ZOMainScene* create();
    // Plays the button sound and replaces the running scene with a new hub, without a transition:
    // the way home that the scene hands the result and pause screens.
    static void goHome();

    ~ZOMainScene() override;

    // Registers the touch listener and the events, writes the sound switch back, then starts a game.
    void onEnter() override;
    // Removes the listeners it registered.
    void onExit() override;
    // Runs the board's per-frame fall.
    void update(float dt) override;

    ZOBgLayerController* getBgController() const { return m_bg.get(); }
    ZOGameLayerController* getGameController() const { return m_game.get(); }
    ZOTopLayerController* getTopController() const { return m_top.get(); }
    ZOOverLayerController* getOverController() const { return m_over.get(); }
    ZOPauseLayerController* getPauseController() const { return m_pause.get(); }

protected:
    ZOMainScene();

private:
    // Loads a layout and adds it at z; a layout that cannot be loaded is replaced by an empty node
    // (the loader has logged why), so the game still runs.
    tw::Node* addScreen(const char* file, int z);
    void createControllers();
    void registerEvents();
    void onStart();

    std::unique_ptr<ZOBgLayerController> m_bg;
    std::unique_ptr<ZOGameLayerController> m_game;
    std::unique_ptr<ZOTopLayerController> m_top;
    std::unique_ptr<ZOOverLayerController> m_over;
    std::unique_ptr<ZOPauseLayerController> m_pause;
    tw::RefPtr<tw::TouchListener> m_touchListener;
    std::vector<tw::RefPtr<tw::CustomListener>> m_eventListeners;
};
