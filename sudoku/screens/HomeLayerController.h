#pragma once
// The home screen (layout "HomeLayer.csb"): one button per board kind, continue, the settings panel
// with the sound switch, the gold with a turning coin, and the shop.

#include "app/LayerController.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

class BgLayerController;
class GameLayerController;
class LevelLayerController;
class ShopLayerController;
class TopLayerController;

class HomeLayerController : public LayerController {
public:
    static constexpr const char* kCoinImage = "ani_gold_home.png";
    static constexpr int kCoinFrames = 7;
    static constexpr float kCoinFrameSeconds = 0.2f;
    static constexpr float kCoinX = 5.0f;
    // Off the window on the left: 100 - window height.
    static constexpr float kHiddenPanelOffset = 100.0f;

    void setTopController(TopLayerController* controller) { m_top = controller; }
    void setLevelController(LevelLayerController* controller) { m_levelSelect = controller; }
    void setBgController(BgLayerController* controller) { m_bg = controller; }
    void setGameController(GameLayerController* controller) { m_game = controller; }
    void setShopController(ShopLayerController* controller) { m_shop = controller; }

    // A started level can be continued: the continue flag is set and "lastgame.plist" is there.
    static bool canContinue();

    void initial() override;
    void enter() override;
    // Shows the gold owned (on entering and when the shop closes).
    void updateMoney();
    // The settings panel is shown or on its way in.
    bool isSettingsShown() const { return m_settingsShown; }

private:
    void onSet();
    void addCoin();
    void bindMainButtons();
    void chooseKind(int kind, const char* logLine);
    void movePanel(float x);
    void setSound(bool on);
    void showSoundButtons(bool on);
    void onContinue();

    TopLayerController* m_top = nullptr;
    LevelLayerController* m_levelSelect = nullptr;
    BgLayerController* m_bg = nullptr;
    GameLayerController* m_game = nullptr;
    ShopLayerController* m_shop = nullptr;
    tw::Node* m_settings = nullptr;
    tw::ui::Button* m_musicOn = nullptr;
    tw::ui::Button* m_musicOff = nullptr;
    tw::ui::TextAtlas* m_gold = nullptr;
    tw::ui::Button* m_continue = nullptr;
    bool m_settingsShown = false;
};
