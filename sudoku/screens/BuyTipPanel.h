#pragma once
// The play screen's buy-hint panel ("Panel_buytip" of "GameLayer.csb"): one hint for 10 gold or
// three for 25; with too little gold a notice, then the shop. The game stays paused while it is
// open; closing it resumes the game.

#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"

class ShopLayerController;

class BuyTipPanel {
public:
    static constexpr int kOneTipPrice = 10;
    static constexpr int kThreeTipsPrice = 25;
    static constexpr float kShopDelaySeconds = 1.0f;
    static constexpr int kZOrder = 20;

    // Finds the panel under the play screen's layer and hides it.
    void find(tw::Node* layer);
    void setShopController(ShopLayerController* controller) { m_shop = controller; }

    // Shows the panel with the gold owned and pops its dialog in.
    void open();
    bool isOpen() const;
    void showMoney(int money);

private:
    void buy(int count, int price);
    void close();

    tw::Node* m_layer = nullptr;
    ShopLayerController* m_shop = nullptr;
    tw::ui::Layout* m_panel = nullptr;
    tw::Node* m_dialog = nullptr;
    tw::ui::TextAtlas* m_gold = nullptr;
    tw::Node* m_noGold = nullptr;
};
