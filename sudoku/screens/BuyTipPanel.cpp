/*
 * Runs the panel where gold is traded for hints. The find step must come first, because it stores
 * the nodes that the later steps work on. Opening fills in the gold and wires the buttons; a buy
 * button then either books the trade in GameData or leads to the shop, and the close button ends
 * the pause that the play screen began.
 */
#include "sudoku/screens/BuyTipPanel.h"

#include "app/GameData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "sudoku/screens/DialogPop.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/ShopLayerController.h"
#include "sudoku/screens/SoundManager.h"

void BuyTipPanel::find(tw::Node* layer)
{
    m_layer = layer;
    m_panel = LayoutUtil::find<tw::ui::Layout>(layer, "Panel_buytip");
    if (m_panel) {
        m_panel->setVisible(false);
        m_panel->setLocalZOrder(kZOrder);
    }
    m_dialog = LayoutUtil::find<tw::Node>(m_panel, "bg_buytip");
    m_gold = LayoutUtil::find<tw::ui::TextAtlas>(m_dialog, "gold_num");
    m_noGold = LayoutUtil::find<tw::Node>(m_panel, "no_gold");
    LayoutUtil::addFocusRing(m_panel, m_dialog, {"btn_10", "btn_25", "btn_close"});
}

bool BuyTipPanel::isOpen() const { return m_panel && m_panel->isVisible(); }

void BuyTipPanel::showMoney(int money) { LayoutUtil::setNumber(m_gold, money); }

void BuyTipPanel::open()
{
    showMoney(GameData::getInstance()->getMoney());
    LayoutUtil::setVisible(m_panel, true);
    DialogPop::in(m_dialog);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_dialog, "btn_close"), [this] { close(); });
    // Clears a notice left from an earlier visit before the panel is used again.
    LayoutUtil::setVisible(m_noGold, false);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_dialog, "btn_10"), [this] {
        tw::log("buy 1 tip");
        buy(1, kOneTipPrice);
    });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_dialog, "btn_25"), [this] {
        tw::log("buy 3 tips");
        buy(3, kThreeTipsPrice);
    });
}

// The panel stays open after a purchase. With 12 gold, one hint leaves 2 gold, while three hints
// fail the test against 25 and bring up the notice. Having exactly the price is enough.
void BuyTipPanel::buy(int count, int price)
{
    GameData* data = GameData::getInstance();
    if (data->getMoney() >= price) {
        data->onTipsChange(count);
        data->onMoneyChange(-price);
        return;
    }
    tw::log("金币不足");
    LayoutUtil::setVisible(m_noGold, true);
    if (m_layer) {
        // The delay runs on the play screen's layer and gives the player one second to read the
        // notice before the shop covers it.
        m_layer->runAction(tw::Sequence::create(tw::DelayTime::create(kShopDelaySeconds), tw::CallFunc::create([this] {
                                                    LayoutUtil::setVisible(m_noGold, false);
                                                    if (m_shop) {
                                                        m_shop->enter();
                                                    }
                                                })));
    }
}

void BuyTipPanel::close()
{
    SoundManager::getInstance()->playBtn();
    // The panel is hidden and the game resumed after the shrink has ended, so isOpen still answers
    // true during the animation.
    DialogPop::out(m_dialog, [this] {
        LayoutUtil::setVisible(m_panel, false);
        GameManager::getInstance()->resume();
    });
}
