#include "block/loTetrisLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/Advertisement.h"
#include "app/AppNotifications.h"
#include "app/GameUtil.h"
#include "block/loArt.h"
#include "block/loButton.h"
#include "block/loGameScene.h"
#include "block/loSoundManager.h"
#include "block/loUserData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/storage/Settings.h"
#include "sudoku/core/UserData.h"

namespace {

constexpr int kBackgroundZ = -1;
constexpr int kTraySlots = 3;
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
constexpr float kScoreTextScale = 1.8f;
constexpr tw::Vec2 kScoreTextRise{0.0f, 80.0f};
constexpr float kScoreTextSeconds = 1.0f;
constexpr float kScoreTextHold = 1.0f;
constexpr int kVideoType = 2;

constexpr const char* kPreviewFrame = "10res/0.png";
constexpr const char* kGreyFrame = "10res/8.png";
constexpr const char* kScoreFont = "number.png";
constexpr int kScoreGlyphWidth = 31;
constexpr int kScoreGlyphHeight = 35;
// The score font starts at '+' so that "+%d" shows its sign.
constexpr int kScoreFirstGlyph = '+';

constexpr const char* kOverByColumn = "无处安放1";
constexpr const char* kOverByRow = "无处安放2";
constexpr const char* kOverByDrop = "无处安放3";

// A stored cell or tray slot as a piece type; a value that is no piece is logged and read as empty.
TetrisType storedPiece(int value, const std::string& place)
{
    if (value != TETRIS_NONE && !isTetrisType(value)) {
        tw::log("loTetrisLayer: stored %s holds %d, not a piece; it is read as empty", place.c_str(), value);
        return TETRIS_NONE;
    }
    return static_cast<TetrisType>(value);
}

float boardLift()
{
    if (GameUtil::isPhone()) {
        return kPhoneLift;
    }
    return GameUtil::isPad() ? kPadLift : kOtherLift;
}

} // namespace

loTetrisLayer* loTetrisLayer::create(loGameScene* scene)
{
    return tw::createAutoreleased(new loTetrisLayer(scene), true);
}

loTetrisLayer::loTetrisLayer(loGameScene* scene) : m_scene(scene)
{
    setName("board");
    m_touchListener = tw::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        return onTouchBegan(convertToNodeSpace(touch->getLocation()));
    };
    m_touchListener->onTouchMoved = [this](tw::Touch* touch, tw::Event*) {
        onTouchMoved(convertToNodeSpace(touch->getLocation()));
    };
    m_touchListener->onTouchEnded = [this](tw::Touch*, tw::Event*) { onTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);

    addBackgrounds();
    addVideoPanel();
    tw::NotificationCenter::getInstance()->addObserver(
        this, [this](tw::Ref*) { getVideoReward(); }, kVideoRewardNotification, nullptr);

    initSmallPos();
    const bool resume = continueGame();
    if (!resume) {
        // A game that cannot go on is over: its stored board and last score go, as at a game over,
        // so that no stale last score is shown for the new game.
        resetData();
    }
    initTetris(resume);
    make3Tetris(false, resume);
    m_dragged = nullptr;
    m_gameOver = false;
}

loTetrisLayer::~loTetrisLayer()
{
    tw::NotificationCenter::getInstance()->removeObserver(this, kVideoRewardNotification);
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
    clearBoard();
    if (!restore) {
        loUserData::setScore(0);
        return;
    }
    loUserData::setScore(loUserData::getLastSocre());
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const int type = m_stored.getCell(i, j);
            if (isTetrisType(type)) {
                putCell(i, j, static_cast<TetrisType>(type));
            }
        }
    }
}

void loTetrisLayer::clearBoard()
{
    for (auto& column : m_cells) {
        for (tw::RefPtr<tw::Sprite>& cell : column) {
            if (cell) {
                cell->removeFromParent();
                cell = nullptr;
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
    m_tray.clear();
    std::array<int, kTraySlots> types{};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (restore) {
            types[slot] = m_stored.getSlot(slot);
        } else if (allSingles) {
            types[slot] = TETRIS_SINGLE;
        } else {
            types[slot] = static_cast<int>(lrand48() % kTetrisTypeCount) + 1;
        }
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (!isTetrisType(types[slot])) {
            continue;
        }
        const auto type = static_cast<TetrisType>(types[slot]);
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
    if (m_gameOver) {
        return false;
    }
    loTetris* piece = getSelectedTetris(location);
    if (!piece) {
        return false;
    }
    m_dragged = piece;
    // A piece picked while it is still being dealt must not shrink back into the tray.
    piece->stopAllActions();
    followFinger(piece, location);
    return true;
}

void loTetrisLayer::followFinger(loTetris* piece, const tw::Vec2& location)
{
    piece->setScale(1.0f);
    piece->setPosition(location + tw::Vec2{0.0f, kLift});
    piece->setSmallTetrisScale(kDragCellScale);
}

void loTetrisLayer::onTouchMoved(const tw::Vec2& location)
{
    if (!m_dragged) {
        return;
    }
    if (!m_videoPanel->isVisible()) {
        m_videoPanel->setVisible(Advertisement::hasAwardRedeo());
    }
    followFinger(m_dragged.get(), location);
    hidePreviews();
    const std::optional<loCell> target = nearestCell(m_dragged->getPosition());
    if (!target || !canThroughThree(m_dragged.get(), target->i, target->j)) {
        return;
    }
    for (const tw::Vec2& offset : m_dragged->getCells()) {
        const loCell cell = loBoardGrid::target(offset, target->i, target->j);
        m_previews[cell.i][cell.j]->setVisible(true);
    }
}

void loTetrisLayer::onTouchEnded()
{
    if (!m_dragged) {
        return;
    }
    hidePreviews();
    const tw::RefPtr<loTetris> piece = std::exchange(m_dragged, nullptr);
    const std::optional<loCell> target = nearestCell(piece->getPosition());
    if (!target || !canThroughThree(piece.get(), target->i, target->j)) {
        sendHome(piece.get());
        return;
    }
    place(piece.get(), *target);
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

void loTetrisLayer::place(loTetris* piece, const loCell& at)
{
    const std::vector<tw::Vec2> offsets = piece->getCells();
    for (const tw::Vec2& offset : offsets) {
        const loCell cell = loBoardGrid::target(offset, at.i, at.j);
        putCell(cell.i, cell.j, piece->getType());
    }
    m_scene->onScoreChange(static_cast<int>(offsets.size()));
    loSoundManager::getInstance()->playLuowei();
    piece->removeFromParent();
    std::erase_if(m_tray, [piece](const tw::RefPtr<loTetris>& held) { return held.get() == piece; });
    if (m_tray.empty()) {
        make3Tetris(false, false);
    }
    // Lines are found before the game is stored, so the stored board never holds a line that is
    // about to go (a game resumed right after a clear would keep it for good).
    const bool cleared = checkEliminate(offsets, at.i, at.j);
    saveData();
    if (cleared) {
        loSoundManager::getInstance()->playElinminate();
    } else if (m_clearing.empty() && isGameOver()) {
        // While lines are being cleared, their last call-back runs this test on the emptied board.
        endGame(kOverByDrop);
    }
}

bool loTetrisLayer::canThroughThree(const loTetris* piece, int i, int j) const
{
    return loBoardGrid::fits(occupancy(), piece->getCells(), i, j);
}

loBoardGrid::Occupancy loTetrisLayer::occupancy() const
{
    loBoardGrid::Occupancy occupied{};
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            occupied[i][j] = static_cast<bool>(m_cells[i][j]);
        }
    }
    return occupied;
}

bool loTetrisLayer::checkEliminate(std::span<const tw::Vec2> offsets, int i, int j)
{
    const loFullLines lines = loBoardGrid::fullLines(occupancy(), offsets, i, j);
    for (const bool isRow : {true, false}) {
        const std::vector<loCell>& found = isRow ? lines.rows : lines.columns;
        for (const loCell& line : found) {
            const int index = isRow ? line.j : line.i;
            m_clearing.push_back({isRow, index});
            playEffect(line, isRow, [this, isRow, index] {
                clearLine(isRow, index, isRow ? kOverByRow : kOverByColumn);
            });
        }
        if (found.empty()) {
            continue;
        }
        const loCell& last = found.back();
        const tw::Vec2 board = m_boardBackground->getPosition();
        const tw::Vec2 at = isRow ? tw::Vec2{board.x, m_centres[0][last.j].y} : tw::Vec2{m_centres[last.i][0].x, board.y};
        playScoreEffect(at, loBoardGrid::lineBonus(static_cast<int>(found.size())));
    }
    return lines.any();
}

void loTetrisLayer::playEffect(const loCell& line, bool isRow, std::function<void()> callback)
{
    for (int k = 0; k < kSize; ++k) {
        tw::Sprite* cell = isRow ? m_cells[k][line.j].get() : m_cells[line.i][k].get();
        if (cell) {
            cell->runAction(tw::Sequence::create(tw::DelayTime::create(static_cast<float>(k) * kCellClearDelay),
                                                 tw::ScaleTo::create(kCellClearSeconds, 0.0f)));
        }
    }
    // The call-back hangs on the layer, not on a cell that a crossing line may remove first.
    runAction(tw::Sequence::create(tw::DelayTime::create(kLineClearSeconds), tw::CallFunc::create(std::move(callback))));
}

void loTetrisLayer::clearLine(bool isRow, int index, const char* overLog)
{
    for (int k = 0; k < kSize; ++k) {
        tw::RefPtr<tw::Sprite>& cell = isRow ? m_cells[k][index] : m_cells[index][k];
        if (cell) {
            cell->removeFromParent();
            cell = nullptr;
        }
    }
    const auto line = std::find_if(m_clearing.begin(), m_clearing.end(), [&](const ClearingLine& clearing) {
        return clearing.isRow == isRow && clearing.index == index;
    });
    if (line != m_clearing.end()) {
        m_clearing.erase(line);
    }
    saveData();
    // Lines of one drop end together: the last of them tests the board they leave.
    if (m_clearing.empty() && isGameOver()) {
        endGame(overLog);
    }
}

bool loTetrisLayer::isClearing(int i, int j) const
{
    return std::any_of(m_clearing.begin(), m_clearing.end(), [i, j](const ClearingLine& line) {
        return line.index == (line.isRow ? j : i);
    });
}

void loTetrisLayer::playScoreEffect(const tw::Vec2& position, int value)
{
    tw::LabelAtlas* label =
        tw::LabelAtlas::create("0", kScoreFont, kScoreGlyphWidth, kScoreGlyphHeight, kScoreFirstGlyph);
    // Without its font the text is an empty node, so the bonus is still credited on time.
    tw::Node* text = label ? static_cast<tw::Node*>(label) : tw::Node::create();
    if (label) {
        label->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE);
        char shown[16];
        std::snprintf(shown, sizeof shown, "+%d", value);
        label->setString(shown);
    }
    text->setName("scoreText");
    addChild(text, kScoreTextZ);
    text->setPosition(position);
    text->runAction(tw::Sequence::create(
        tw::Spawn::create(tw::EaseSineIn::create(tw::ScaleTo::create(kScoreTextSeconds, kScoreTextScale)),
                          tw::EaseSineIn::create(tw::MoveBy::create(kScoreTextSeconds, kScoreTextRise)),
                          tw::EaseSineIn::create(tw::FadeTo::create(kScoreTextSeconds, 0))),
        tw::DelayTime::create(kScoreTextHold), tw::CallFunc::create([this, text, value] {
            text->removeFromParent();
            creditBonus(value);
        })));
}

void loTetrisLayer::creditBonus(int value)
{
    m_scene->onScoreChange(value);
    // The stored game keeps the bonus too, so a game resumed before the next drop still has it.
    if (!m_gameOver) {
        m_stored.setLastScore(loUserData::getSocre());
    }
}

bool loTetrisLayer::isGameOver() const
{
    const loBoardGrid::Occupancy occupied = occupancy();
    return std::none_of(m_tray.begin(), m_tray.end(), [&](const tw::RefPtr<loTetris>& piece) {
        return loBoardGrid::fitsAnywhere(occupied, piece->getCells());
    });
}

void loTetrisLayer::endGame(const char* log)
{
    m_gameOver = true;
    tw::log("%s", log);
    playOverEffect();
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
        m_scene->gotoOver();
        resetData();
        loSoundManager::getInstance()->playOver();
    })));
}

void loTetrisLayer::restart()
{
    resetData();
    initTetris(false);
    m_scene->onScoreChange(0);
    m_dragged = nullptr;
    m_gameOver = false;
    removeTrayPieces();
    make3Tetris(false, false);
}

void loTetrisLayer::getVideoReward()
{
    removeTrayPieces();
    // A piece held when the reward arrives is gone from the tray; it must not be dropped any more.
    m_dragged = nullptr;
    hidePreviews();
    make3Tetris(true, false);
    // The new tray is stored at once, so leaving before the next drop does not lose the reward.
    if (!m_gameOver) {
        saveData();
    }
}

void loTetrisLayer::removeTrayPieces()
{
    for (const tw::RefPtr<loTetris>& piece : m_tray) {
        piece->removeFromParent();
    }
}

void loTetrisLayer::saveData()
{
    // One commit for the whole game: a crash never leaves half a board stored.
    const tw::Settings::Batch batch;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const tw::RefPtr<tw::Sprite>& cell = m_cells[i][j];
            m_stored.setCell(i, j, cell && !isClearing(i, j) ? cell->getTag() : 0);
        }
    }
    m_stored.setLastScore(loUserData::getSocre());
    std::array<int, kTraySlots> slots{};
    for (const tw::RefPtr<loTetris>& piece : m_tray) {
        slots[static_cast<std::size_t>(piece->getTag() - 1)] = piece->getType();
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        m_stored.setSlot(slot, slots[slot]);
    }
    tw::log("SAVE DATA!!!!!!!!!!!!");
}

void loTetrisLayer::resetData()
{
    const tw::Settings::Batch batch;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            m_stored.setCell(i, j, 0);
        }
    }
    m_stored.setLastScore(0);
    tw::log("RESET DATA!!!!!!!!!!!!");
}

bool loTetrisLayer::continueGame() const
{
    loBoardGrid::Occupancy stored{};
    bool anyCell = false;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            const std::string place = "cell (" + std::to_string(i) + ", " + std::to_string(j) + ")";
            stored[i][j] = storedPiece(loUserData::getDataByIndex(i, j), place) != TETRIS_NONE;
            anyCell = anyCell || stored[i][j];
        }
    }
    bool anyFit = false;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const TetrisType type = storedPiece(loUserData::getBottomTetris(slot), "tray slot " + std::to_string(slot));
        anyFit = anyFit || (type != TETRIS_NONE && loBoardGrid::fitsAnywhere(stored, loTetris::offsetsOf(type)));
    }
    return anyCell && anyFit;
}
