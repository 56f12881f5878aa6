#include "block/loTetrisLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/Advertisement.h"
#include "app/AppNotifications.h"
#include "app/FloatingScore.h"
#include "app/GameUtil.h"
#include "app/UserData.h"
#include "block/loArt.h"
#include "block/loButton.h"
#include "block/loBoardOwner.h"
#include "block/loSoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/Settings.h"

namespace {

constexpr int kBackgroundZ = -1;
constexpr int kTraySlots = loBoardModel::kSlots;
constexpr float kSlotX[kTraySlots] = {-200.0f, 0.0f, 200.0f};
// The board sits above the middle of the screen, a little higher on squarer screens.
constexpr float kPhoneLift = 50.0f;
constexpr float kPadLift = 55.0f;
constexpr float kOtherLift = 68.0f;
constexpr float kTrayGap = 15.0f;
constexpr float kVideoPanelRise = 80.0f;
constexpr float kVideoButtonX = 0.3f;
constexpr int kVideoButtonTag = 4001;
// The first cell centre from the board background's lower-left corner.
constexpr tw::Vec2 kFirstCentre{44.5f, 46.5f};
// No cell is nearer than this: a piece held farther from the board has no target.
constexpr float kNoCellDistance = 1000.0f;
// The pick box around a tray piece's position (exclusive).
constexpr float kPickHalfWidth = 150.0f;
constexpr float kPickHalfHeight = 200.0f;
constexpr int kVideoType = 2;

constexpr const char* kPreviewFrame = "10res/0.png";
constexpr const char* kGreyFrame = "10res/8.png";
// The score font starts at '+' so that "+%d" shows its sign.
constexpr FloatingScore::Font kScoreFont{"number.png", 31, 35, '+'};

constexpr const char* kOverByColumn = "无处安放1";
constexpr const char* kOverByRow = "无处安放2";
constexpr const char* kOverByDrop = "无处安放3";

float boardLift()
{
    if (GameUtil::isPhone()) {
        return kPhoneLift;
    }
    return GameUtil::isPad() ? kPadLift : kOtherLift;
}

// Which check found the game over, as the log has always told it: the columns of the drop were the
// last lines to go, else its rows, else the drop itself.
const char* overLog(const loDrop& drop)
{
    if (!drop.lines.columns.empty()) {
        return kOverByColumn;
    }
    return drop.lines.rows.empty() ? kOverByDrop : kOverByRow;
}

} // namespace

loTetrisLayer* loTetrisLayer::create(loBoardOwner* owner)
{
    return tw::createAutoreleased(new loTetrisLayer(owner), true);
}

loTetrisLayer::loTetrisLayer(loBoardOwner* owner) : m_owner(owner)
{
    setName("board");
    addTouchListener();
    addBackgrounds();
    addVideoPanel();
    m_scoreFont = tw::TextureCache::getInstance()->addImage(kScoreFont.file);
    tw::NotificationCenter::getInstance()->addObserver(
        this, [this](tw::Ref*) { getVideoReward(); }, kVideoRewardNotification, nullptr);

    initSmallPos();
    const bool resume = continueGame();
    initTetris(resume);
    make3Tetris(false, resume);
    // A resumed game's score is its last score; a new game replaces a stored one that cannot go on.
    saveData();
    rehearseDrop();
}

loTetrisLayer::~loTetrisLayer()
{
    tw::NotificationCenter::getInstance()->removeObserver(this, kVideoRewardNotification);
}

void loTetrisLayer::addTouchListener()
{
    m_touchListener = tw::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        return onTouchBegan(convertToNodeSpace(touch->getLocation()));
    };
    m_touchListener->onTouchMoved = [this](tw::Touch* touch, tw::Event*) {
        onTouchMoved(convertToNodeSpace(touch->getLocation()));
    };
    m_touchListener->onTouchEnded = [this](tw::Touch*, tw::Event*) { release(); };
    // The system took the touch away: the piece goes home as after a drop beside the board.
    m_touchListener->onTouchCancelled = [this](tw::Touch*, tw::Event*) { putBack(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

// The browser compiles a function of the program the first time it is called: the first drop would
// compile the code of the drop's end and of its floating score inside its own frame. They run once
// here instead, on nothing: a touch ended with no piece held, a score text on a node never shown.
void loTetrisLayer::rehearseDrop()
{
    m_touchListener->onTouchEnded(nullptr, nullptr);
    FloatingScore::rehearse(kScoreFont);
}

void loTetrisLayer::addBackgrounds()
{
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    m_boardBackground = loArt::file("bg_tetris.png", loArt::kBoard);
    m_boardBackground->setName("boardBackground");
    m_boardBackground->setPosition(visible.width / 2, visible.height / 2 + boardLift());
    addChild(m_boardBackground, kBackgroundZ);

    m_trayBackground = loArt::file("bottom_tetris.png", loArt::kTray);
    m_trayBackground->setName("trayBackground");
    const tw::Vec2 board = m_boardBackground->getPosition();
    m_trayCentre = {board.x, board.y - m_boardBackground->getContentSize().height / 2 -
                                 m_trayBackground->getContentSize().height / 2 - kTrayGap};
    m_trayBackground->setPosition(m_trayCentre);
    addChild(m_trayBackground, kBackgroundZ);
}

void loTetrisLayer::addVideoPanel()
{
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    m_videoPanel = loArt::frame("10res/bg_video.png", loArt::kVideoPanel);
    m_videoPanel->setName("videoPanel");
    m_videoPanel->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE_RIGHT);
    m_videoPanel->setPosition(win.width, m_boardBackground->getPositionY() +
                                             m_boardBackground->getContentSize().height / 2 + kVideoPanelRise);
    addChild(m_videoPanel);
    tw::ui::Button* button = loButton::create(
        "10res/btn_video.png", kVideoButtonTag,
        [this](tw::Ref* sender, tw::ui::TouchEventType type) { onVideoButton(sender, type); });
    button->setName("videoButton");
    const tw::Size panel = m_videoPanel->getContentSize();
    button->setPosition(panel.width * kVideoButtonX, panel.height / 2);
    m_videoPanel->addChild(button);
    m_videoPanel->setVisible(Advertisement::hasAwardRedeo());
}

void loTetrisLayer::onVideoButton(tw::Ref* sender, tw::ui::TouchEventType type)
{
    if (!loButton::pressedDown(sender, type) || !Advertisement::hasAwardRedeo()) {
        return;
    }
    // The type is in the store before the video starts, so a pay-out can never find it unset.
    UserData::setVideoType(kVideoType);
    Advertisement::showAwardRedeo();
}

void loTetrisLayer::initSmallPos()
{
    const tw::Vec2 origin = m_boardBackground->getPosition() - m_boardBackground->getContentSize().toVec2() / 2 +
                            kFirstCentre;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            m_centres[i][j] = origin + tw::Vec2{loTetris::kPitchX * static_cast<float>(i),
                                                loTetris::kPitchY * static_cast<float>(j)};
            tw::Sprite* preview = loArt::frame(kPreviewFrame, loArt::kCell);
            addChild(preview, kPreviewZ);
            preview->setPosition(m_centres[i][j]);
            preview->setVisible(false);
            m_previews[i][j] = preview;
        }
    }
}

void loTetrisLayer::initTetris(bool restore)
{
    if (!restore) {
        m_model.clearBoard();
    }
    showBoard();
}

void loTetrisLayer::showBoard()
{
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            if (m_cells[i][j]) {
                m_cells[i][j]->removeFromParent();
                m_cells[i][j] = nullptr;
            }
            if (m_model.getCell(i, j) != TETRIS_NONE) {
                putCell(i, j, m_model.getCell(i, j));
            }
        }
    }
}

void loTetrisLayer::putCell(int i, int j, TetrisType type)
{
    tw::Sprite* cell = loArt::frame(loTetris::getStringByType(type), loArt::kCell);
    cell->setName("cell_" + std::to_string(i) + "_" + std::to_string(j));
    cell->setTag(type);
    cell->setPosition(m_centres[i][j]);
    addChild(cell, kCellZ);
    m_cells[i][j] = cell;
}

void loTetrisLayer::make3Tetris(bool allSingles, bool restore)
{
    if (restore) {
        m_model.deal(m_stored.loadTray());
    } else {
        m_model.deal(allSingles ? loBoardModel::singles() : loBoardModel::randomTray());
    }
    showTray();
}

void loTetrisLayer::showTray()
{
    removeTrayPieces();
    m_dragged = nullptr;
    hidePreviews();
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const TetrisType type = m_model.getSlot(slot);
        if (type == TETRIS_NONE) {
            continue;
        }
        loTetris* piece = loTetris::create(type);
        addChild(piece, kTrayZ);
        piece->setTag(slot + 1);
        piece->setName("tray" + std::to_string(slot + 1));
        const tw::Vec2 home = m_trayCentre + tw::Vec2{kSlotX[slot], 0.0f} + loTetris::trayOffsetOf(type, slot);
        piece->setPosition(home);
        piece->setHomePosition(home);
        piece->setScale(0.0f);
        piece->runAction(tw::EaseSineIn::create(tw::ScaleTo::create(kDealSeconds, loTetris::trayScaleOf(type))));
        m_tray.emplace_back(piece);
    }
}

void loTetrisLayer::removeTrayPieces()
{
    for (const tw::RefPtr<loTetris>& piece : m_tray) {
        piece->removeFromParent();
    }
    m_tray.clear();
}

loTetris* loTetrisLayer::getTrayPiece(int slot) const
{
    for (const tw::RefPtr<loTetris>& piece : m_tray) {
        if (piece->getTag() == slot + 1) {
            return piece.get();
        }
    }
    return nullptr;
}

bool loTetrisLayer::isTouchedTetris(const tw::Vec2& location, const loTetris* piece) const
{
    const tw::Vec2& p = piece->getPosition();
    return p.x - kPickHalfWidth < location.x && location.x < p.x + kPickHalfWidth &&
           p.y - kPickHalfHeight < location.y && location.y < p.y + kPickHalfHeight;
}

loTetris* loTetrisLayer::getSelectedTetris(const tw::Vec2& location) const
{
    for (const tw::RefPtr<loTetris>& piece : m_tray) {
        if (isTouchedTetris(location, piece.get())) {
            return piece.get();
        }
    }
    return nullptr;
}

bool loTetrisLayer::onTouchBegan(const tw::Vec2& location)
{
    loTetris* piece = m_model.isOver() ? nullptr : getSelectedTetris(location);
    if (!piece) {
        return false;
    }
    putBack();
    pick(piece);
    hover(location + tw::Vec2{0.0f, kLift});
    return true;
}

void loTetrisLayer::onTouchMoved(const tw::Vec2& location)
{
    if (!m_dragged) {
        return;
    }
    if (!m_videoPanel->isVisible()) {
        m_videoPanel->setVisible(Advertisement::hasAwardRedeo());
    }
    hover(location + tw::Vec2{0.0f, kLift});
}

void loTetrisLayer::pick(loTetris* piece)
{
    m_dragged = piece;
    // A piece picked while it is still being dealt must not shrink back into the tray.
    piece->stopAllActions();
    piece->setScale(1.0f);
    piece->setSmallTetrisScale(kDragCellScale);
}

void loTetrisLayer::hover(const tw::Vec2& position)
{
    if (!m_dragged) {
        return;
    }
    m_dragged->setPosition(position);
    hidePreviews();
    const std::optional<loCell> target = nearestCell(position);
    if (!target || !canThroughThree(m_dragged.get(), target->i, target->j)) {
        return;
    }
    for (const tw::Vec2& offset : m_dragged->getCells()) {
        const loCell cell = loBoardGrid::target(offset, target->i, target->j);
        m_previews[cell.i][cell.j]->setVisible(true);
    }
}

void loTetrisLayer::release()
{
    if (!m_dragged) {
        return;
    }
    hidePreviews();
    const tw::RefPtr<loTetris> piece = std::exchange(m_dragged, nullptr);
    const std::optional<loCell> target = nearestCell(piece->getPosition());
    const std::optional<loDrop> drop =
        target ? m_model.drop(piece->getTag() - 1, target->i, target->j) : std::nullopt;
    if (!drop) {
        sendHome(piece.get());
        return;
    }
    // Stored before anything is shown: a kill from here on keeps the whole drop.
    saveData();
    showDrop(*drop, piece.get());
}

void loTetrisLayer::putBack()
{
    if (!m_dragged) {
        return;
    }
    hidePreviews();
    sendHome(std::exchange(m_dragged, nullptr).get());
}

void loTetrisLayer::sendHome(loTetris* piece)
{
    piece->setPosition(piece->getHomePosition());
    piece->setSmallTetrisScale(1.0f);
    piece->setScale(loTetris::trayScaleOf(piece->getType()));
}

std::optional<loCell> loTetrisLayer::nearestCell(const tw::Vec2& position) const
{
    std::optional<loCell> nearest;
    float best = kNoCellDistance;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const float distance = position.distance(m_centres[i][j]);
            if (distance < best) {
                best = distance;
                nearest = loCell{i, j};
            }
        }
    }
    return nearest;
}

void loTetrisLayer::hidePreviews()
{
    for (const auto& column : m_previews) {
        for (tw::Sprite* preview : column) {
            preview->setVisible(false);
        }
    }
}

void loTetrisLayer::showDrop(const loDrop& drop, loTetris* piece)
{
    for (const loCell& cell : drop.placed) {
        putCell(cell.i, cell.j, drop.type);
    }
    m_owner->onScoreChange(drop.points());
    loSoundManager::getInstance()->playLuowei();
    piece->removeFromParent();
    std::erase_if(m_tray, [piece](const tw::RefPtr<loTetris>& held) { return held.get() == piece; });
    if (drop.dealt) {
        showTray();
    }
    if (checkEliminate(drop)) {
        loSoundManager::getInstance()->playElinminate();
    }
    if (drop.over) {
        endGame(drop);
    }
}

bool loTetrisLayer::canThroughThree(const loTetris* piece, int i, int j) const
{
    return m_model.fits(piece->getType(), i, j);
}

bool loTetrisLayer::checkEliminate(const loDrop& drop)
{
    const tw::Vec2 board = m_boardBackground->getPosition();
    for (const loCell& row : drop.lines.rows) {
        playEffect(row, true);
    }
    if (!drop.lines.rows.empty()) {
        playScoreEffect({board.x, m_centres[0][drop.lines.rows.back().j].y}, drop.rowBonus);
    }
    for (const loCell& column : drop.lines.columns) {
        playEffect(column, false);
    }
    if (!drop.lines.columns.empty()) {
        playScoreEffect({m_centres[drop.lines.columns.back().i][0].x, board.y}, drop.columnBonus);
    }
    return drop.lines.any();
}

void loTetrisLayer::playEffect(const loCell& line, bool isRow)
{
    for (int k = 0; k < kSize; ++k) {
        tw::RefPtr<tw::Sprite>& slot = isRow ? m_cells[k][line.j] : m_cells[line.i][k];
        // A cell on a row and a column of one drop goes with the row.
        if (!slot) {
            continue;
        }
        // The sprite leaves the board's table at once (the model's cell is already empty) and
        // removes only itself when it has shrunk: a piece dropped here meanwhile is not touched.
        tw::Sprite* cell = std::exchange(slot, nullptr).get();
        cell->setName("clearing");
        cell->setLocalZOrder(kClearingZ);
        cell->runAction(tw::Sequence::create(tw::DelayTime::create(static_cast<float>(k) * kCellClearDelay),
                                             tw::ScaleTo::create(kCellClearSeconds, 0.0f), tw::RemoveSelf::create()));
    }
}

void loTetrisLayer::playScoreEffect(const tw::Vec2& position, int value)
{
    // Without the font the text is left out; the bonus is in the score already.
    FloatingScore::show(this, position, '+' + std::to_string(value), kScoreFont, kScoreTextZ);
}

void loTetrisLayer::endGame(const loDrop& drop)
{
    tw::log("%s", overLog(drop));
    if (!drop.lines.any()) {
        playOverEffect();
        return;
    }
    // The board greys out once its lines have gone.
    runAction(tw::Sequence::create(tw::DelayTime::create(kLineClearSeconds),
                                   tw::CallFunc::create([this] { playOverEffect(); })));
}

void loTetrisLayer::playOverEffect()
{
    for (const auto& column : m_cells) {
        for (const tw::RefPtr<tw::Sprite>& cell : column) {
            if (!cell) {
                continue;
            }
            tw::Sprite* grey = loArt::frame(kGreyFrame, loArt::kCell);
            grey->setName("grey");
            grey->setPosition(loArt::kCell.width / 2, loArt::kCell.height / 2);
            grey->setOpacity(0);
            cell->addChild(grey, kGreyZ);
            grey->runAction(tw::FadeTo::create(kGreySeconds, 255));
        }
    }
    runAction(tw::Sequence::create(tw::DelayTime::create(kResultDelay), tw::CallFunc::create([this] {
        m_owner->gotoOver();
        loSoundManager::getInstance()->playOver();
    })));
}

void loTetrisLayer::restart()
{
    // One commit for the new game: its empty board, score 0 and tray.
    const tw::Settings::Batch batch;
    initTetris(false);
    make3Tetris(false, false);
    saveData();
    m_owner->onScoreChange(0);
}

void loTetrisLayer::getVideoReward()
{
    // A piece held when the reward arrives is gone from the tray; it must not be dropped any more.
    make3Tetris(true, false);
    saveData();
}

void loTetrisLayer::saveData()
{
    const tw::Settings::Batch batch;
    m_stored.store(m_model);
    tw::log("SAVE DATA!!!!!!!!!!!!");
    if (m_model.isOver()) {
        resetData();
    }
}

void loTetrisLayer::resetData()
{
    m_stored.reset();
    tw::log("RESET DATA!!!!!!!!!!!!");
}

bool loTetrisLayer::continueGame()
{
    m_model = m_stored.load();
    return m_model.isLive();
}
