#include "hex/SixTetrisLayer.h"

#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hex/SixBoardOwner.h"
#include "hex/SixSprites.h"
#include "hex/SixSoundManager.h"
#include "hex/SixUserData.h"

namespace {

constexpr int kEmpty = -1;
constexpr const char* kTileFrame = "6res/broadColor.png";
constexpr const char* kHighlightFrame = "6res/broadColor2.png";
constexpr const char* kTrayBackground = "bg_bottom.png";
constexpr float kTrayBackgroundY = 220.0f;
constexpr float kTrayY = 200.0f;
constexpr float kSlotSpacing = 200.0f;
constexpr float kDealSeconds = 0.5f;

// Clearing: each listed cell shrinks 0.1 s after the one before it, over 0.2 s.
constexpr float kClearStepSeconds = 0.1f;
constexpr float kClearShrinkSeconds = 0.2f;

// The floating score text.
constexpr const char* kScoreFont = "number.png";
constexpr int kGlyphWidth = 31;
constexpr int kGlyphHeight = 35;
constexpr float kScoreRiseSeconds = 1.0f;
constexpr float kScoreRise = 80.0f;
constexpr float kScoreGrowth = 1.8f;
constexpr float kScoreLingerSeconds = 1.0f;

// Points: 1 a cell; a clear includes the 4 of the piece.
constexpr int kOneLineScore = 14;
constexpr int kExtraLineScore = 30;
constexpr int kPieceScore = 4;

constexpr const char* kStuckLog = "无处安放";

struct LineSearch {
    int start;
    HeyDirector direction;
};

// Rows left to right, then from each top-row cell down-left and down-right, then from each
// bottom-row cell up-left and up-right: every line of the board, the two long diagonals twice.
std::vector<LineSearch> lineSearches()
{
    std::vector<LineSearch> searches;
    for (int row = 0; row < SixBoardGeometry::kRowCount; ++row) {
        searches.push_back({SixBoardGeometry::rowStart(row), HEY_RIGHT});
    }
    const int topRow = SixBoardGeometry::rowLength(0);
    for (int cell = 0; cell < topRow; ++cell) {
        searches.push_back({cell, HEY_DOWN_LEFT});
        searches.push_back({cell, HEY_DOWN_RIGHT});
    }
    const int bottomStart = SixBoardGeometry::rowStart(SixBoardGeometry::kRowCount - 1);
    for (int cell = bottomStart; cell < SixBoardGeometry::kCellCount; ++cell) {
        searches.push_back({cell, HEY_UP_LEFT});
        searches.push_back({cell, HEY_UP_RIGHT});
    }
    return searches;
}

int clearScore(int lines) { return lines == 1 ? kOneLineScore : kExtraLineScore * (lines - 1) + kPieceScore; }

tw::Size windowSize() { return tw::Director::getInstance()->getWinSize(); }

std::size_t at(int serial) { return static_cast<std::size_t>(serial); }

} // namespace

SixTetrisLayer* SixTetrisLayer::create() { return tw::createAutoreleased(new SixTetrisLayer(), true); }

// The unit table is read before the stored game is looked at: whether a stored tray piece still
// fits is a walk through it.
SixTetrisLayer::SixTetrisLayer()
{
    setName("SixTetrisLayer");
    addTouchListener();
    addPlayground();
    initUnitInfo();
    createBottomShape(continueGame());
    initShape();
    dragged_ = nullptr;
}

void SixTetrisLayer::addTouchListener()
{
    auto* listener = tw::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) { return onTouchBegan(touch->getLocation()); };
    listener->onTouchMoved = [this](tw::Touch* touch, tw::Event*) { onTouchMoved(touch->getLocation()); };
    listener->onTouchEnded = [this](tw::Touch* touch, tw::Event*) { onTouchEnded(touch->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void SixTetrisLayer::addPlayground()
{
    const tw::Size window = windowSize();
    tw::Sprite* tray = createFileSprite(kTrayBackground);
    tray->setPosition(window.width / 2.0f, kTrayBackgroundY);
    addChild(tray, -1);
    centres_ = SixBoardGeometry::cellCentres(window);
    for (const tw::Vec2& centre : centres_) {
        tw::Sprite* tile = createFrameSprite(kTileFrame);
        tile->setPosition(centre);
        addChild(tile);
    }
    for (int serial = 0; serial < kCellCount; ++serial) {
        tw::Sprite* highlight = createFrameSprite(kHighlightFrame);
        highlight->setPosition(centres_[at(serial)]);
        highlight->setVisible(false);
        addChild(highlight, kHighlightZ);
        highlights_[at(serial)] = highlight;
    }
}

void SixTetrisLayer::initUnitInfo()
{
    unitTable_.read(tw::FileUtils::getInstance()->getStringFromFile(kUnitInfoFile));
}

std::vector<int> SixTetrisLayer::dealDirectOcuppiedWithStartUnit(int start, HeyDirector direction) const
{
    std::vector<int> line;
    for (int cell = start; cell != kEmpty; cell = unitTable_.neighbour(cell, direction)) {
        // A table that loops (it disagrees with the board) must not walk forever.
        if (!isFull(cell) || line.size() == static_cast<std::size_t>(SixBoardGeometry::kRowCount)) {
            return {};
        }
        line.push_back(cell);
    }
    return line;
}

void SixTetrisLayer::createBottomShape(bool restore)
{
    tray_.clear();
    const tw::Vec2 base{windowSize().width / 2.0f, kTrayY};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const int type = restore ? storedSlot(slot, true) : static_cast<int>(lrand48() % kShapeTypeCount);
        SixMyShape* piece = isShapeType(type) ? SixMyShape::create(static_cast<ShapeType>(type)) : nullptr;
        if (!piece) {
            continue;
        }
        addChild(piece, kTrayZ, slot + 1);
        piece->setName("shape" + std::to_string(slot + 1));
        piece->setScale(0.0f);
        tray_.emplace_back(piece);
        const tw::Vec2 slotPosition = base + tw::Vec2{kSlotSpacing * static_cast<float>(slot - 1), 0.0f};
        piece->setPosition(slotPosition + SixMyShape::trayOffsetOf(piece->getType()));
    }
    for (const auto& piece : tray_) {
        piece->runAction(tw::EaseSineIn::create(tw::ScaleTo::create(kDealSeconds, kTrayScale)));
        piece->setHomePosition(piece->getPosition());
    }
}

void SixTetrisLayer::initShape()
{
    for (int serial = 0; serial < kCellCount; ++serial) {
        removeCell(serial);
    }
    if (!continueGame()) {
        // The last score of a game that is not resumed would otherwise show in the score label.
        SixUserData::setScore(0);
        SixUserData::setLastScore(0);
        return;
    }
    const int lastScore = SixUserData::getLastSocre();
    tw::log("%d", lastScore);
    SixUserData::setScore(lastScore);
    for (int serial = 0; serial < kCellCount; ++serial) {
        const int type = storedCell(serial, true);
        if (type != kEmpty) {
            placeCell(serial, type);
        }
    }
}

bool SixTetrisLayer::isTouchedShape(const tw::Vec2& location, const SixMyShape* piece) const
{
    constexpr float kHalfWidth = 100.0f;
    constexpr float kHalfHeight = 150.0f;
    const tw::Vec2& p = piece->getPosition();
    return p.x - kHalfWidth < location.x && location.x < p.x + kHalfWidth && p.y - kHalfHeight < location.y &&
           location.y < p.y + kHalfHeight;
}

SixMyShape* SixTetrisLayer::getSelectedShape(const tw::Vec2& location) const
{
    SixMyShape* selected = nullptr;
    for (const auto& piece : tray_) {
        if (isTouchedShape(location, piece)) {
            selected = piece;
        }
    }
    return selected;
}

template <class Occupied>
bool SixTetrisLayer::fits(const std::vector<HeyDirector>& steps, int start, Occupied occupied) const
{
    const std::vector<int> covered = unitTable_.walk(start, steps);
    if (covered.size() != steps.size() + 1) {
        return false;
    }
    for (int cell : covered) {
        if (occupied(cell)) {
            return false;
        }
    }
    return true;
}

bool SixTetrisLayer::canThroughThree(const SixMyShape* piece, int start) const
{
    return fits(piece->getSteps(), start, [this](int cell) { return cells_[at(cell)] != nullptr; });
}

bool SixTetrisLayer::isGameOver() const
{
    for (const auto& piece : tray_) {
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (canThroughThree(piece, cell)) {
                return false;
            }
        }
    }
    return true;
}

int SixTetrisLayer::nearestCell(const tw::Vec2& position) const
{
    float best = kSnapDistance;
    int nearest = kEmpty;
    for (int serial = 0; serial < kCellCount; ++serial) {
        const float distance = position.distance(centres_[at(serial)]);
        if (distance < best) {
            best = distance;
            nearest = serial;
        }
    }
    return nearest;
}

bool SixTetrisLayer::onTouchBegan(const tw::Vec2& location)
{
    SixMyShape* piece = getSelectedShape(location);
    if (!piece) {
        return false;
    }
    // The deal's scale-up would otherwise shrink the piece again under the finger.
    piece->stopAllActions();
    dragged_ = piece;
    followFinger(location);
    return true;
}

void SixTetrisLayer::followFinger(const tw::Vec2& location)
{
    dragged_->setScale(1.0f);
    dragged_->setPosition(location + tw::Vec2{0.0f, kDragLift});
}

void SixTetrisLayer::onTouchMoved(const tw::Vec2& location)
{
    if (!dragged_) {
        return;
    }
    followFinger(location);
    hideHighlights();
    const int cell = nearestCell(dragged_->getPosition());
    if (cell != kEmpty && canThroughThree(dragged_, cell)) {
        showPreview(dragged_, cell);
    }
}

void SixTetrisLayer::showPreview(const SixMyShape* piece, int cell)
{
    const std::string dark = SixMyShape::getStringDarkByType(piece->getType());
    for (int covered : unitTable_.walk(cell, piece->getSteps())) {
        tw::Sprite* highlight = highlights_[at(covered)];
        highlight->setSpriteFrame(dark);
        highlight->setVisible(true);
    }
}

void SixTetrisLayer::hideHighlights()
{
    for (const auto& highlight : highlights_) {
        highlight->setVisible(false);
    }
}

void SixTetrisLayer::onTouchEnded(const tw::Vec2&)
{
    if (!dragged_) {
        return;
    }
    tw::RefPtr<SixMyShape> piece = dragged_;
    dragged_ = nullptr;
    hideHighlights();
    const int cell = nearestCell(piece->getPosition());
    if (cell == kEmpty || !canThroughThree(piece, cell)) {
        sendHome(piece);
        return;
    }
    land(piece, cell);
}

void SixTetrisLayer::sendHome(SixMyShape* piece)
{
    piece->setPosition(piece->getHomePosition());
    piece->setScale(kTrayScale);
}

void SixTetrisLayer::land(SixMyShape* piece, int cell)
{
    const tw::Vec2 centre = centres_[at(cell)];
    for (int covered : unitTable_.walk(cell, piece->getSteps())) {
        placeCell(covered, piece->getType());
    }
    SixSoundManager::getInstance()->playLuowei();
    const int points = piece->getCellCount() > 1 ? kPieceScore : 1;
    removeFromTray(piece);
    if (tray_.empty()) {
        createBottomShape(false);
    }
    if (checkEliminate(centre)) {
        SixSoundManager::getInstance()->playElinminate();
    } else {
        playScoreEffect(centre, points);
        // A clearing still running ends with the same test once its cells are gone.
        if (!isClearing()) {
            endGameWhenStuck();
        }
    }
    saveData();
}

void SixTetrisLayer::removeFromTray(SixMyShape* piece)
{
    tw::RefPtr<SixMyShape> keep = piece;
    piece->removeFromParent();
    std::erase_if(tray_, [piece](const tw::RefPtr<SixMyShape>& held) { return held.get() == piece; });
}

void SixTetrisLayer::endGameWhenStuck()
{
    if (!isGameOver()) {
        return;
    }
    tw::log("%s", kStuckLog);
    resetData();
    if (owner_) {
        owner_->gotoOver();
    }
}

void SixTetrisLayer::placeCell(int serial, int type)
{
    tw::Sprite* sprite = createFrameSprite(SixMyShape::getStringByType(static_cast<ShapeType>(type)));
    sprite->setPosition(centres_[at(serial)]);
    sprite->setTag(type);
    sprite->setName("cell" + std::to_string(serial));
    addChild(sprite, kPlacedZ);
    cells_[at(serial)] = sprite;
}

void SixTetrisLayer::removeCell(int serial)
{
    if (tw::Sprite* sprite = cells_[at(serial)]) {
        sprite->removeFromParent();
        cells_[at(serial)] = nullptr;
    }
    clearing_[at(serial)] = false;
}

bool SixTetrisLayer::isFull(int serial) const
{
    return SixBoardGeometry::isCell(serial) && cells_[at(serial)] != nullptr && !clearing_[at(serial)];
}

bool SixTetrisLayer::checkEliminate(const tw::Vec2& effectPosition)
{
    static const std::vector<LineSearch> searches = lineSearches();
    std::vector<int> listed;
    int lines = 0;
    for (const LineSearch& search : searches) {
        const std::vector<int> line = dealDirectOcuppiedWithStartUnit(search.start, search.direction);
        if (!line.empty()) {
            listed.insert(listed.end(), line.begin(), line.end());
            ++lines;
        }
    }
    if (listed.empty()) {
        return false;
    }
    ++runningClears_;
    for (std::size_t n = 0; n < listed.size(); ++n) {
        const int cell = listed[n];
        const bool last = n + 1 == listed.size();
        const float delay = kClearStepSeconds * static_cast<float>(n);
        auto* done = tw::CallFunc::create([this, cell, last] { clearCell(cell, last); });
        if (!clearing_[at(cell)]) {
            clearing_[at(cell)] = true;
            cells_[at(cell)]->runAction(tw::Sequence::create(
                tw::DelayTime::create(delay), tw::ScaleTo::create(kClearShrinkSeconds, 0.0f), done));
        } else {
            // Listed again (a crossing, or a long diagonal found from both ends): the cell shrinks
            // once, but this position still keeps its time so the last one ends the clearing.
            runAction(tw::Sequence::create(tw::DelayTime::create(delay + kClearShrinkSeconds), done));
        }
    }
    playScoreEffect(effectPosition, clearScore(lines));
    return true;
}

void SixTetrisLayer::clearCell(int serial, bool lastOfClear)
{
    removeCell(serial);
    if (!lastOfClear) {
        return;
    }
    --runningClears_;
    saveData();
    if (!isClearing()) {
        endGameWhenStuck();
    }
}

void SixTetrisLayer::playScoreEffect(const tw::Vec2& position, int value)
{
    if (owner_) {
        owner_->onScoreChange(value);
    }
    tw::LabelAtlas* label = tw::LabelAtlas::create("0", kScoreFont, kGlyphWidth, kGlyphHeight, '.');
    if (!label) {
        return;
    }
    label->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE);
    label->setPosition(position);
    label->setString("/" + std::to_string(value));
    addChild(label, kScoreTextZ);
    label->runAction(tw::Sequence::create(
        tw::Spawn::create(tw::EaseSineIn::create(tw::FadeTo::create(kScoreRiseSeconds, 0)),
                          tw::EaseSineIn::create(tw::MoveBy::create(kScoreRiseSeconds, {0.0f, kScoreRise})),
                          tw::EaseSineIn::create(tw::ScaleTo::create(kScoreRiseSeconds, kScoreGrowth))),
        tw::DelayTime::create(kScoreLingerSeconds), tw::CallFunc::create([label] { label->removeFromParent(); })));
}

void SixTetrisLayer::saveData()
{
    // One commit for the whole game: a crash never leaves half a board stored.
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < kCellCount; ++serial) {
        const tw::Sprite* sprite = cells_[at(serial)];
        SixUserData::setDataByIndex(serial, sprite ? sprite->getTag() : kEmpty);
    }
    SixUserData::setLastScore(SixUserData::getSocre());
    std::array<int, kTraySlots> slots;
    slots.fill(kEmpty);
    for (const auto& piece : tray_) {
        slots[at(piece->getTag() - 1)] = piece->getType();
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        SixUserData::setBottomTetris(slot, slots[at(slot)]);
    }
}

void SixTetrisLayer::resetData()
{
    const tw::Settings::Batch batch;
    for (int serial = 0; serial < kCellCount; ++serial) {
        SixUserData::setDataByIndex(serial, kEmpty);
    }
    SixUserData::setLastScore(0);
}

bool SixTetrisLayer::continueGame() const
{
    std::array<bool, kCellCount> occupied{};
    bool anyCell = false;
    for (int serial = 0; serial < kCellCount; ++serial) {
        occupied[at(serial)] = storedCell(serial, false) != kEmpty;
        anyCell = anyCell || occupied[at(serial)];
    }
    if (!anyCell) {
        return false;
    }
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const int type = storedSlot(slot, false);
        if (type == kEmpty) {
            continue;
        }
        const auto& steps = SixMyShape::stepsOf(static_cast<ShapeType>(type));
        for (int start = 0; start < kCellCount; ++start) {
            if (fits(steps, start, [&occupied](int cell) { return occupied[at(cell)]; })) {
                return true;
            }
        }
    }
    return false;
}

int SixTetrisLayer::storedCell(int serial, bool report)
{
    const int value = SixUserData::getDataByIndex(serial);
    if (value != kEmpty && !isShapeType(value)) {
        if (!report) {
            return kEmpty;
        }
        tw::log("SixTetrisLayer: stored cell %d holds %d, not a piece type; reading it as empty", serial, value);
        return kEmpty;
    }
    return value;
}

int SixTetrisLayer::storedSlot(int slot, bool report)
{
    const int value = SixUserData::getBottomTetris(slot);
    if (value != kEmpty && !isShapeType(value)) {
        if (!report) {
            return kEmpty;
        }
        tw::log("SixTetrisLayer: stored tray slot %d holds %d, not a piece type; reading it as empty", slot, value);
        return kEmpty;
    }
    return value;
}

tw::Sprite* SixTetrisLayer::getCell(int serial) const
{
    return SixBoardGeometry::isCell(serial) ? cells_[at(serial)].get() : nullptr;
}

const tw::Vec2& SixTetrisLayer::getCellCentre(int serial) const { return centres_[at(serial)]; }
