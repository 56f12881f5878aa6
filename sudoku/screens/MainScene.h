#pragma once
// The Sudoku game's scene layer: loads the eight screen layouts, creates and links their
// controllers, routes the game's events to them, forwards touches to the play screen and drives
// the one-second play clock. It always opens on the play screen with the stored current level.

#include <array>
#include <memory>

#include "engine/core/RefPtr.h"
#include "engine/events/CustomListener.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "sudoku/screens/EnumGameEvent.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/ScreenWays.h"

class BgLayerController;
class GameLayerController;
class HomeLayerController;
class LevelLayerController;
class OverLayerController;
class PauseLayerController;
class ShopLayerController;
class TopLayerController;

class MainScene : public tw::Layer {
public:
    static constexpr const char* kSpriteSheet = "all_image.plist";
    static constexpr float kShowIntersDelaySeconds = 600.0f;
    static constexpr float kClockSeconds = 1.0f;
    static constexpr const char* kClockKey = "sudoku_clock";
    static constexpr int kEventCount = 11;
    // Below every screen, so the focus rings of the screens hear the keys first.
    static constexpr int kKeyboardZOrder = -5;

    // A new scene holding one new MainScene layer; nullptr (with a log line naming the file) when a
    // screen layout cannot be loaded, so that the hub stays instead of an empty screen.
    static tw::Scene* createScene();
    static MainScene* create();
    // Replaces the running scene with a new hub, without a transition (the home buttons).
    static void goHub();

    ~MainScene() override;

    void onEnter() override;
    void onExit() override;

    // Reads the stored current level (falling back to the first level when it does not exist) and
    // starts it on the play screen.
    void gotoGame();
    void onUpdate1sTimer(float elapsed);
    bool isClockRunning() const;

    BgLayerController* getBgController() const { return m_bg.get(); }
    HomeLayerController* getHomeController() const { return m_home.get(); }
    TopLayerController* getTopController() const { return m_top.get(); }
    GameLayerController* getGameController() const { return m_game.get(); }
    OverLayerController* getOverController() const { return m_over.get(); }
    PauseLayerController* getPauseController() const { return m_pause.get(); }
    ShopLayerController* getShopController() const { return m_shop.get(); }
    LevelLayerController* getLevelController() const { return m_level.get(); }

protected:
    MainScene() = default;
    bool init();

private:
    bool initUI();
    void initController();
    // Where the play, result and pause screens lead: the scene does what they ask of their siblings.
    ScreenWays screenWays();
    // The level on the play screen, over the background of its kind.
    void startLevel(const LevelAddress& level);
    void regGameEvent();
    void unregGameEvent();
    void startClock();
    void stopClock();
    // The application went to the background (or the game is left): keep the level in play.
    void keepProgress();

    tw::Node* m_homeNode = nullptr;
    tw::Node* m_topNode = nullptr;
    tw::Node* m_gameNode = nullptr;
    tw::Node* m_overNode = nullptr;
    tw::Node* m_pauseNode = nullptr;
    tw::Node* m_shopNode = nullptr;
    tw::Node* m_bgNode = nullptr;
    tw::Node* m_levelNode = nullptr;

    std::unique_ptr<HomeLayerController> m_home;
    std::unique_ptr<TopLayerController> m_top;
    std::unique_ptr<GameLayerController> m_game;
    std::unique_ptr<OverLayerController> m_over;
    std::unique_ptr<PauseLayerController> m_pause;
    std::unique_ptr<ShopLayerController> m_shop;
    std::unique_ptr<BgLayerController> m_bg;
    std::unique_ptr<LevelLayerController> m_level;

    std::array<tw::RefPtr<tw::CustomListener>, kEventCount> m_events{};
    tw::RefPtr<tw::TouchListener> m_touchListener;
};
