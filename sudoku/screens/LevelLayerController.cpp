/*
 * Shows the levels of one board kind on swipeable pages and starts the one tapped. The buttons are
 * built once in initial() and serve every kind: enter() stores the kind, and the refresh methods
 * then repaint title, difficulty buttons and level buttons from the stored difficulty and level
 * data. The stored difficulty is read afresh where it is needed, so a change must be written to
 * UserData before a refresh. A tap passes through selectLevel(), which sorts out swipes and locked
 * levels, to gotoGame(), which closes this screen and opens the background and the game.
 */
#include "sudoku/screens/LevelLayerController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/GameData.h"
#include "app/GameUtil.h"
#include "app/UserData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/events/KeyboardListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/screens/BgLayerController.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelAddress.h"
#include "sudoku/screens/SoundManager.h"

namespace {

// Used only on entering this screen; going back or starting a level shows the ad whenever the user
// flag allows it.
constexpr float kInterstitialChance = 0.7f;
// The lock dialog rests at these scales, not at 1, and the two axes differ.
constexpr float kLockDialogScaleX = 0.8f;
constexpr float kLockDialogScaleY = 0.9f;
// Buttons above this number are hidden for the three 9 x 9 kinds.
constexpr int kNineByNineLevels = 30;

SoundManager* sound() { return SoundManager::getInstance(); }

} // namespace

// Rows count from 0 and columns from 1. Level 1 is row 0, column 1, so it stands at x = 160 - 25 =
// 135, or 160 + 40 = 200 on a pad, and y = 1000; the row below it is at y = 820. The modulo starts
// each page again at the top left.
tw::Vec2 LevelLayerController::levelPosition(int level, bool pad)
{
    const int index = (level - 1) % (kRows * kColumns);
    const int row = index / kColumns;
    const int column = index % kColumns + 1;
    const float x = 160.0f * static_cast<float>(column) + (pad ? 40.0f : -25.0f);
    return {x, 1000.0f - 180.0f * static_cast<float>(row)};
}

void LevelLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    tw::Node* top = LayoutUtil::find<tw::Node>(m_layer, "Panel_top");
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(top, "btn_back"), [this] { onBack(); });
    const char* names[] = {"btn_easy", "btn_difficult", "btn_dashi"};
    for (int i = 0; i < 3; ++i) {
        m_difficultyButtons[static_cast<std::size_t>(i)] = LayoutUtil::find<tw::ui::Button>(top, names[i]);
        // Difficulties count from 1, the array from 0.
        LayoutUtil::onClick(m_difficultyButtons[static_cast<std::size_t>(i)], [this, i] { onDifficulty(i + 1); });
    }
    m_lockPanel = LayoutUtil::find<tw::ui::Layout>(m_layer, "tip_lock_panel");
    m_newGameTip = LayoutUtil::find<tw::Node>(m_layer, "tip_newgame");
    m_title = LayoutUtil::find<tw::Sprite>(m_layer, "title");
    m_lockDialog = LayoutUtil::find<tw::Node>(m_lockPanel, "tip_lock");
    LayoutUtil::setVisible(m_newGameTip, false);
    LayoutUtil::setVisible(m_lockPanel, false);

    m_pageIndicator = LayoutUtil::find<tw::Node>(m_layer, "page_select_6");
    for (int i = 0; i < kPages; ++i) {
        const std::string name = "page_normal_" + std::to_string(i + 1);
        // The dots never move; their places are kept so that the indicator can be put on the one
        // for the current page.
        if (const tw::Node* dot = LayoutUtil::find<tw::Node>(m_layer, name.c_str())) {
            m_pageDots[static_cast<std::size_t>(i)] = dot->getPosition();
        }
    }
    m_pageView = LayoutUtil::find<tw::ui::PageView>(m_layer, "page");
    if (m_pageView) {
        if (GameUtil::isPad()) {
            m_pageView->setContentSize(tw::Size(kPadPageWidth, m_pageView->getContentSize().height));
        }
        m_pageView->setCustomScrollThreshold(kPageThreshold);
        m_pageView->addEventListener([this](tw::Ref*, tw::ui::PageView::EventType) { onPageTurn(); });
    }
    for (int i = 0; i < kPages; ++i) {
        const std::string name = "page" + std::to_string(i + 1);
        m_pages[static_cast<std::size_t>(i)] = LayoutUtil::find<tw::ui::Layout>(m_pageView, name.c_str());
    }
    // The order matters: the buttons are hung on the pages found above, and addKeys() copies the
    // finished button list into the focus ring.
    initLevelBtn();
    addKeys(top);
}

void LevelLayerController::addKeys(tw::Node* top)
{
    // This order is the Tab order: back, difficulties, then levels. Buttons missing from the
    // layout are null here and are dropped by addFocusRing().
    std::vector<tw::Node*> targets{LayoutUtil::find<tw::ui::Button>(top, "btn_back")};
    targets.insert(targets.end(), m_difficultyButtons.begin(), m_difficultyButtons.end());
    targets.insert(targets.end(), m_levelButtons.begin(), m_levelButtons.end());
    m_levelRing = LayoutUtil::addFocusRing(m_layer, targets);
    // A child of the lock panel, so it is hidden together with it.
    LayoutUtil::addFocusRing(m_lockPanel, m_lockDialog, {"btn_know"});
    // Above the ring: an arrow off the edge of a page turns the page.
    tw::Node* pageKeys = tw::Node::create();
    m_layer->addChild(pageKeys, LayoutUtil::kFocusRingZ + 1);
    auto* keys = tw::KeyboardListener::create();
    keys->onKeyPressed = [this](tw::EventKeyboard* event, tw::Event*) { return onPageKey(event->getKeyCode()); };
    tw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, pageKeys);
}

// Returns true only when it has turned the page; otherwise the arrow is left to the focus ring for
// its normal move.
bool LevelLayerController::onPageKey(tw::KeyCode key)
{
    if (!isShow() || isLockShown() || !m_levelRing || !m_levelRing->isShown() || !m_pageView ||
        (key != tw::KeyCode::LEFT && key != tw::KeyCode::RIGHT)) {
        return false;
    }
    const auto* focused = dynamic_cast<const tw::ui::Button*>(m_levelRing->getFocused());
    // This also rules out null, because initLevelBtn() stores no null button, so focused can be
    // used freely below.
    const auto isLevel = std::find(m_levelButtons.begin(), m_levelButtons.end(), focused) != m_levelButtons.end();
    if (!isLevel) {
        return false;
    }
    // If a page had 5 rows of 4, RIGHT on index 3, the end of the first row, would add 20 - 3 = 17
    // and reach index 20, the start of the next page's first row. LEFT subtracts the same 17.
    constexpr int kPerPage = kRows * kColumns;
    const int index = focused->getTag() - 1;
    const int page = index / kPerPage;
    const int column = index % kColumns;
    const bool right = key == tw::KeyCode::RIGHT;
    // Acts only in the outer column on the arrow's side, and only if there is a page beyond it.
    if ((right && (column != kColumns - 1 || page + 1 >= kPages)) || (!right && (column != 0 || page == 0))) {
        return false;
    }
    // The same row of the next page's first column, or of the previous page's last.
    const int target = index + (right ? kPerPage - (kColumns - 1) : -(kPerPage - (kColumns - 1)));
    m_pageView->scrollToPage(page + (right ? 1 : -1));
    onPageTurn();
    for (const auto& button : m_levelButtons) {
        // Searched by tag, since a level's place in the list is not certain. If the target has no
        // button, the page still turns and the focus stays where it was.
        if (button->getTag() == target + 1) {
            m_levelRing->setFocus(button.get());
        }
    }
    return true;
}

void LevelLayerController::initLevelBtn()
{
    const bool pad = GameUtil::isPad();
    // A level whose page, node or button is missing is skipped, so the list may hold fewer than
    // kLevels entries and an entry's place need not match its level.
    for (int level = 1; level <= kLevels; ++level) {
        tw::ui::Layout* page = m_pages[static_cast<std::size_t>((level - 1) / (kRows * kColumns))];
        tw::Node* node = page ? tw::ui::LayoutLoader::createNode(kLevelNodeFile) : nullptr;
        if (!node) {
            continue;
        }
        page->addChild(node);
        node->setPosition(levelPosition(level, pad));
        auto* button = LayoutUtil::find<tw::ui::Button>(node, "btn_level");
        if (!button) {
            continue;
        }
        LayoutUtil::setNumber(LayoutUtil::find<tw::ui::TextAtlas>(button, "level"), level);
        // The tag is the button's link to its level; refreshing, key handling and selection all
        // read it.
        button->setTag(level);
        // Lets the touch reach the page view as well, so a swipe that begins on a button can turn
        // the page; selectLevel() then has to tell a swipe from a tap.
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [this](tw::Ref* sender, tw::ui::TouchEventType type) { selectLevel(sender, type); });
        m_levelButtons.emplace_back(button);
    }
}

void LevelLayerController::onPageTurn()
{
    // Without a page view the index is -1, which the range test below refuses.
    const int page = m_pageView ? m_pageView->getCurrentPageIndex() : -1;
    if (m_pageIndicator && page >= 0 && page < kPages) {
        m_pageIndicator->setPosition(m_pageDots[static_cast<std::size_t>(page)]);
    }
}

void LevelLayerController::enter(GameType kind)
{
    if (UserData::getShowInters() && GameUtil::getRandomBoolean(kInterstitialChance)) {
        Advertisement::showIntersAd();
    }
    LayerController::enter();
    sound()->stopBGM();
    if (m_home) {
        m_home->exit();
    }
    // Set before the refreshes, which read the kind from this member.
    m_gameType = kind;
    tw::log("%d", static_cast<int>(kind));
    updateTheDifficult();
    updataLevelBtn();
}

void LevelLayerController::showTitle(int difficulty)
{
    const std::string frame = GameLayerController::titleFrame(m_gameType, difficulty);
    // An empty frame name leaves the previous title in place.
    if (m_title && !frame.empty()) {
        m_title->setSpriteFrame(frame);
    }
}

void LevelLayerController::updateTheDifficult()
{
    updataLevelBtn();
    // These kinds have one difficulty, so the choice is hidden and the title is that of difficulty
    // 1.
    if (m_gameType == GAME_4G || m_gameType == GAME_6G) {
        showTitle(1);
        for (tw::ui::Button* button : m_difficultyButtons) {
            LayoutUtil::setVisible(button, false);
        }
        return;
    }
    // Kinds count from 1 and the stored difficulties from 0, so kind 1 uses slot 0.
    const int chosen = UserData::getDifficult(m_gameType - 1);
    showTitle(chosen);
    for (tw::ui::Button* button : m_difficultyButtons) {
        LayoutUtil::setVisible(button, true);
    }
    // A stored value outside 1 to 3 matches no button; their brightness and touch state stay as
    // they were.
    if (chosen < 1 || chosen > 3) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (tw::ui::Button* button = m_difficultyButtons[static_cast<std::size_t>(i)]) {
            // The chosen difficulty is dimmed and takes no touch, so it cannot be picked twice;
            // the other two are made available again.
            const bool current = i + 1 == chosen;
            button->setBright(!current);
            button->setTouchEnabled(!current);
        }
    }
}

void LevelLayerController::onDifficulty(int difficulty)
{
    sound()->playBtn();
    // Stored first, because the refresh reads the difficulty back from UserData.
    UserData::setDifficult(m_gameType - 1, difficulty);
    updateTheDifficult();
}

void LevelLayerController::updataLevelBtn()
{
    const int difficulty = UserData::getDifficult(m_gameType - 1);
    for (const tw::RefPtr<tw::ui::Button>& button : m_levelButtons) {
        updateLevelButton(*button, difficulty);
    }
}

void LevelLayerController::updateLevelButton(tw::ui::Button& button, int difficulty)
{
    const int level = button.getTag();
    tw::RefPtr<LevelInfo> info = GameData::getInstance()->getLevelInfo(m_gameType, difficulty, level);
    // These children are sought through Helper and not LayoutUtil::find(), so one that is absent
    // is skipped without a log line at each refresh.
    tw::Node* root = &button;
    LayoutUtil::setVisible(tw::ui::Helper::seekNodeByName(root, "level_unlock"), !info->open);
    LayoutUtil::setVisible(tw::ui::Helper::seekNodeByName(root, "level_finish"), info->complete);
    auto* number = tw::ui::Helper::seekByName<tw::ui::TextAtlas>(root, "level");
    LayoutUtil::setVisible(number, info->open);
    std::string time;
    // A finished level shows the player's best time, any other the time held in its LevelInfo.
    if (info->complete) {
        time = LayoutUtil::formatSeconds(UserData::getBestTime(m_gameType, difficulty, level));
    } else {
        time = LayoutUtil::formatTime(info->hours, info->minutes, info->seconds);
    }
    auto* timeLabel = tw::ui::Helper::seekByName<tw::ui::TextAtlas>(root, "level_time");
    LayoutUtil::setText(timeLabel, time);
    LayoutUtil::setVisible(timeLabel, info->open);
    const bool nineByNine = m_gameType == GAME_9G || m_gameType == GAME_PG || m_gameType == GAME_XG;
    // The same buttons serve all kinds, so those hidden for a 9 x 9 kind must be shown again for
    // the smaller boards. Levels up to 30 need no call in the 9 x 9 case, as nothing here hides
    // them.
    if (nineByNine) {
        if (level > kNineByNineLevels) {
            button.setVisible(false);
        }
    } else {
        button.setVisible(true);
    }
}

void LevelLayerController::selectLevel(tw::Ref* sender, tw::ui::TouchEventType type)
{
    auto* button = dynamic_cast<tw::ui::Button*>(sender);
    if (!button) {
        return;
    }
    switch (type) {
    case tw::ui::TouchEventType::BEGAN:
        // One counter serves all buttons, so each new touch starts it from zero.
        m_moves = 0;
        break;
    case tw::ui::TouchEventType::MOVED:
        ++m_moves;
        break;
    case tw::ui::TouchEventType::ENDED: {
        // More move events than this between press and release count as a swipe, and the level is
        // not started.
        if (m_moves > kSwipeMoves) {
            tw::log("page");
            return;
        }
        tw::log("level %d", button->getTag());
        // The lock icon stands for the level's state here: updateLevelButton() shows it exactly
        // when the level is not open.
        const tw::Node* lock = tw::ui::Helper::seekNodeByName(button, "level_unlock");
        if (lock && lock->isVisible()) {
            showTip(1);
            return;
        }
        sound()->playBtn();
        m_selectedLevel = button->getTag();
        if (UserData::getShowInters()) {
            Advertisement::showIntersAd();
            gotoGame();
            UserData::setColseGameInterAd(false);
        } else {
            gotoGame();
        }
        break;
    }
    case tw::ui::TouchEventType::CANCELED:
        break;
    }
}

void LevelLayerController::gotoGame()
{
    // Tested before exit(), so that this screen stays up if there is no background to go to.
    if (!m_bg) {
        return;
    }
    exit();
    UserData::setContinue(true);
    int difficulty = UserData::getDifficult(m_gameType - 1);
    // The stored difficulty may not fit the kind: 2 for a 4 x 4 board is refused, since only 1
    // exists there, and the game starts with 1. The level stays as chosen.
    if (!LevelAddress::isPlayable(m_gameType, difficulty, m_selectedLevel)) {
        tw::log("LevelLayerController: kind %d has no difficulty %d level %d; starting difficulty 1",
                static_cast<int>(m_gameType), difficulty, m_selectedLevel);
        difficulty = 1;
    }
    m_bg->enter(m_gameType);
    if (m_game) {
        m_game->enter(m_selectedLevel, m_gameType, difficulty, false);
    }
}

bool LevelLayerController::isLockShown() const { return m_lockPanel && m_lockPanel->isVisible(); }

void LevelLayerController::showTip(int tip)
{
    if (tip != 1) {
        return;
    }
    LayoutUtil::setVisible(m_lockPanel, true);
    if (!m_lockDialog) {
        return;
    }
    // A closing animation may still be running; its last step would hide the panel that has just
    // been shown.
    m_lockDialog->stopAllActions();
    // Starts from nothing, and the ease carries the dialog a little past its final size before it
    // settles.
    m_lockDialog->setScale(0.0f);
    m_lockDialog->runAction(tw::EaseBackOut::create(
        tw::ScaleTo::create(kLockDialogSeconds, kLockDialogScaleX, kLockDialogScaleY)));
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_lockDialog, "btn_know"), [this] {
        sound()->playBtn();
        m_lockDialog->stopAllActions();
        // The panel is hidden by the last step of the sequence, so the dialog is seen shrinking
        // first. Until then isLockShown() stays true and the arrow keys turn no page.
        m_lockDialog->runAction(
            tw::Sequence::create(tw::EaseBackIn::create(tw::ScaleTo::create(kLockDialogSeconds, 0.0f)),
                                 tw::CallFunc::create([this] { LayoutUtil::setVisible(m_lockPanel, false); })));
    });
}

void LevelLayerController::onBack()
{
    sound()->playBtn();
    if (UserData::getShowInters()) {
        Advertisement::showIntersAd();
    }
    exit();
    if (m_home) {
        // The home screen's enter() starts the music again, which this screen stopped on entering,
        // and refreshes the gold and the continue button.
        m_home->enter();
    }
}
