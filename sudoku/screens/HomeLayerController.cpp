/*
 * Runs the home screen and hands over to the other screens. initial() looks up the layout's
 * children once, binds the buttons and keeps the nodes that change later; enter() then brings
 * sound, gold and the continue button in line with the stored user data each time the screen is
 * shown. The other controllers are tested for null when a button is tapped, not when it is bound,
 * so they may be set after initial(). Choosing a board kind leads to the level select, while
 * continuing goes straight to the background and game screens.
 */
#include "sudoku/screens/HomeLayerController.h"

#include <vector>

#include "app/GameData.h"
#include "app/UserData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/LastGame.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/ShopLayerController.h"
#include "sudoku/screens/SoundManager.h"

namespace {

SoundManager* sound() { return SoundManager::getInstance(); }

// With a window 1280 high this gives 100 - 1280 = -1180.
float hiddenPanelX()
{
    return HomeLayerController::kHiddenPanelOffset - tw::Director::getInstance()->getWinSize().height;
}

} // namespace

void HomeLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    // Must be found before onSet(), which looks for the panel's buttons inside it.
    m_settings = LayoutUtil::find<tw::Node>(m_layer, "panel_set");
    if (m_settings) {
        m_settings->setPositionX(hiddenPanelX());
    }
    onSet();
    addCoin();
    m_gold = LayoutUtil::find<tw::ui::TextAtlas>(LayoutUtil::find<tw::Node>(m_layer, "bg_gold_home"), "bg_gold_num");
    bindMainButtons();
    tw::Node* buttons = LayoutUtil::find<tw::Node>(m_layer, "bg_btn");
    LayoutUtil::addFocusRing(m_layer, buttons,
                             {"btn_rank", "btn_4g", "btn_6g", "btn_9g", "btn_percent", "btn_x", "btn_set", "btn_fb",
                              "btn_shop"});
    // Above the home ring: while the settings panel is in, its buttons take the keys.
    LayoutUtil::addFocusRing(m_layer, LayoutUtil::find<tw::Node>(m_settings, "bg_set"),
                             {"btn_music_on", "btn_music_off", "btn_fb", "btn_close"}, LayoutUtil::kFocusRingZ + 1);
}

void HomeLayerController::onSet()
{
    tw::Node* panel = LayoutUtil::find<tw::Node>(m_settings, "bg_set");
    // The panel's buttons are sought under "bg_set" and not under the whole layer, because the
    // home buttons include a "btn_fb" of their own and a search returns the first match.
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(panel, "btn_close"), [this] {
        sound()->playBtn();
        m_settingsShown = false;
        movePanel(hiddenPanelX());
    });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(panel, "btn_fb"), [] { sound()->playBtn(); });
    m_musicOn = LayoutUtil::find<tw::ui::Button>(panel, "btn_music_on");
    m_musicOff = LayoutUtil::find<tw::ui::Button>(panel, "btn_music_off");
    // Each button shows the present state, so a tap on it asks for the opposite: the "on" button
    // turns the sound off.
    LayoutUtil::onClick(m_musicOn, [this] { setSound(false); });
    LayoutUtil::onClick(m_musicOff, [this] { setSound(true); });
}

void HomeLayerController::addCoin()
{
    tw::Node* holder = LayoutUtil::find<tw::Node>(m_layer, "bg_gold_home");
    tw::Texture* texture = tw::Director::getInstance()->getTextureCache()->addImage(kCoinImage);
    if (!holder || !texture) {
        return;
    }
    const tw::Size size = texture->getContentSize();
    // The image is a strip of equal frames side by side. A strip 350 wide gives frames of 50, and
    // frame 2 starts at x = 100.
    const float width = size.width / static_cast<float>(kCoinFrames);
    tw::Sprite* coin = tw::Sprite::createWithTexture(texture, tw::Rect(0.0f, 0.0f, width, size.height));
    if (!coin) {
        return;
    }
    holder->addChild(coin);
    // Anchored at the middle of its left edge, so kCoinX is the gap to the holder's left side and
    // half the holder's height centres the coin.
    coin->setAnchorPoint(tw::Vec2(0.0f, 0.5f));
    coin->setPosition(kCoinX, 0.5f * holder->getContentSize().height);
    std::vector<tw::SpriteFrame*> frames;
    for (int i = 0; i < kCoinFrames; ++i) {
        frames.push_back(tw::SpriteFrame::createWithTexture(
            texture, tw::Rect(width * static_cast<float>(i), 0.0f, width, size.height)));
    }
    // One turn takes 7 frames of 0.2 s, 1.4 s in all, and repeats without end.
    coin->runAction(tw::RepeatForever::create(
        tw::Animate::create(tw::Animation::createWithSpriteFrames(frames, kCoinFrameSeconds))));
}

void HomeLayerController::bindMainButtons()
{
    tw::Node* buttons = LayoutUtil::find<tw::Node>(m_layer, "bg_btn");
    const auto button = [buttons](const char* name) { return LayoutUtil::find<tw::ui::Button>(buttons, name); };
    LayoutUtil::onClick(button("btn_4g"), [this] {
        sound()->playBtn();
        if (m_levelSelect) {
            m_levelSelect->enter(GAME_4G);
        }
    });
    LayoutUtil::onClick(button("btn_6g"), [this] { chooseKind(GAME_6G, "六宫格"); });
    LayoutUtil::onClick(button("btn_9g"), [this] { chooseKind(GAME_9G, "标准"); });
    LayoutUtil::onClick(button("btn_percent"), [this] { chooseKind(GAME_PG, "百分比"); });
    LayoutUtil::onClick(button("btn_x"), [this] { chooseKind(GAME_XG, "x"); });
    LayoutUtil::onClick(button("btn_set"), [this] {
        sound()->playBtn();
        m_settingsShown = true;
        movePanel(LayoutUtil::shownPanelX());
    });
    LayoutUtil::onClick(button("btn_fb"), [] { sound()->playBtn(); });
    // "btn_rank" is the continue button. It is kept because enter() dims or lights it.
    m_continue = button("btn_rank");
    LayoutUtil::onClick(m_continue, [this] { onContinue(); });
    LayoutUtil::onClick(button("btn_shop"), [this] {
        sound()->playBtn();
        if (m_shop) {
            m_shop->enter();
        }
        tw::log("商店");
    });
}

// The level select closes this screen in its own enter(), so there is no exit() here. The log line
// goes through "%s" so that a percent sign in it could not be read as a format.
void HomeLayerController::chooseKind(int kind, const char* logLine)
{
    tw::log("%s", logLine);
    if (m_levelSelect) {
        m_levelSelect->enter(static_cast<GameType>(kind));
    }
    UserData::setFirstNetWork(false);
    sound()->playBtn();
}

void HomeLayerController::movePanel(float x)
{
    if (m_settings) {
        // A slide still under way would pull against the new one. The new slide starts from
        // wherever the panel stands and takes the full time even over a short way.
        m_settings->stopAllActions();
        m_settings->runAction(
            tw::MoveTo::create(LayoutUtil::kPanelSlideSeconds, tw::Vec2(x, m_settings->getPositionY())));
    }
}

void HomeLayerController::setSound(bool on)
{
    // The click comes before the switch changes, so it is played under the old setting.
    sound()->playBtn();
    showSoundButtons(on);
    // The switch is set before the music is started, so playBGM() runs under the new setting.
    sound()->setSoundSwitch(on);
    if (on) {
        sound()->playBGM();
    } else {
        sound()->stopBGM();
    }
}

void HomeLayerController::showSoundButtons(bool on)
{
    LayoutUtil::setVisible(m_musicOn, on);
    LayoutUtil::setVisible(m_musicOff, !on);
}

void HomeLayerController::enter()
{
    LayerController::enter();
    // The stored switch goes to the sound manager before any music is asked for; the buttons below
    // then show what the manager reports.
    sound()->setSoundSwitch(UserData::getSoundSwitch());
    sound()->playBGM();
    updateMoney();
    showSoundButtons(sound()->getSoundSwitch());
    UserData::setFirstFlag(false);
    UserData::setInGame(false);
    // Dim while there is nothing to continue; the button still takes the tap (its sound only).
    if (m_continue) {
        m_continue->setBright(canContinue());
    }
}

bool HomeLayerController::canContinue()
{
    auto* files = tw::FileUtils::getInstance();
    // The level select sets the flag before it enters the game screen, so the flag alone does not
    // prove that there is a file to load.
    return UserData::getContinue() && files->isFileExist(files->getWritablePath() + LastGame::kFileName);
}

void HomeLayerController::updateMoney() { LayoutUtil::setNumber(m_gold, GameData::getInstance()->getMoney()); }

void HomeLayerController::onContinue()
{
    // Tested again at the tap, since a dimmed button can still be tapped and the file may have
    // changed since enter().
    if (!canContinue()) {
        tw::log("没有可继续的游戏");
        sound()->playBtn();
        return;
    }
    UserData::setFirstNetWork(false);
    // A file that is there but does not load gives an empty optional; the home screen then stays
    // and only the log line and the click follow.
    if (const std::optional<LastGame> last = LastGame::load()) {
        // The numbers come from a file, so they are checked before the type is cast to GameType
        // and before this screen closes. A refused address leaves the player on the home screen.
        if (!LevelAddress::isPlayable(last->type, last->diff, last->level)) {
            tw::log("HomeLayerController: %s names no level of the game (type %d, diff %d, level %d); nothing to continue",
                    LastGame::kFileName, last->type, last->diff, last->level);
        } else {
            exit();
            const auto kind = static_cast<GameType>(last->type);
            if (m_bg) {
                m_bg->enter(kind);
            }
            if (m_game) {
                // The final true marks a continued game; the level select passes false for a new
                // one.
                m_game->enter(last->level, kind, last->diff, true);
            }
        }
    }
    tw::log("继续游戏");
    sound()->playBtn();
}
