/*
 * Turns touches on the tray pieces into drops on the board model and shows with sprites what each
 * drop did. A touch that hits a piece runs through pickUp, dragTo and dropDragged; a drop that
 * fits reaches land, where the model changes first, the result is stored, and then the sprites
 * follow. cells_ mirrors the filled cells of the model and tray_ its filled slots, so both are
 * views and decide nothing. The constructor's order matters: the playground gives the cell
 * centres, then the unit table is read, then the stored game is taken in.
 */
#include "hex/SixTetrisLayer.h"

#include "app/FloatingScore.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hex/SixBoardOwner.h"
#include "hex/SixSoundManager.h"
#include "hex/SixSprites.h"
#include "hex/SixStoredGame.h"

namespace {

constexpr int kEmpty = SixBoardModel::kEmpty;
constexpr const char* kTileFrame = "6res/broadColor.png";
constexpr const char* kHighlightFrame = "6res/broadColor2.png";
constexpr const char* kTrayBackground = "bg_bottom.png";
constexpr float kTrayBackgroundY = 220.0f;
constexpr float kTrayY = 200.0f;
constexpr float kSlotSpacing = 200.0f;
constexpr float kDealSeconds = 0.5f;

// The floating score text is written "/%d": the font's "/" draws as a plus.
constexpr FloatingScore::Font kScoreFont{"number.png", 31, 35, '.'};

// Logged when a drop ends the game; the words say that there is nowhere left to put a piece.
constexpr const char* kStuckLog = "无处安放";

tw::Size windowSize() { return tw::Director::getInstance()->getWinSize(); }

// The serial must be a real cell or slot: a negative one such as kEmpty would turn into a huge
// index.
std::size_t at(int serial) { return static_cast<std::size_t>(serial); }

} // namespace

SixTetrisLayer* SixTetrisLayer::create() { return tw::createAutoreleased(new SixTetrisLayer(), true); }

// The unit table is read before the stored game is looked at: whether a stored tray piece still
// fits is a walk through it. The game is stored at once, so a new deal is kept as well.
SixTetrisLayer::SixTetrisLayer() : model_(SixUnitTable{})
{
    setName("SixTetrisLayer");
    addTouchListener();
    addPlayground();
    scoreFont_ = tw::TextureCache::getInstance()->addImage(kScoreFont.file);
    initUnitInfo();
    initShape();
    // The store is asked before saveData writes to it: the answer decides whether the tray that
    // initShape took from the store is shown or a new one is dealt.
    createBottomShape(continueGame());
    saveData();
    rehearseDrop();
}

// The browser compiles a function of the program the first time it is called: the first drop would
// compile the code of the drop's end and of its floating score inside its own frame. They run once
// here instead, on nothing: a drop with no piece held, a score text on a node never shown.
void SixTetrisLayer::rehearseDrop()
{
    dropDragged();
    FloatingScore::rehearse(kScoreFont);
}

void SixTetrisLayer::addTouchListener()
{
    auto* listener = tw::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        SixMyShape* piece = getSelectedShape(touch->getLocation());
        if (piece) {
            pickUp(piece);
            // The piece jumps to its lifted place at once, so a tap without a move is judged there
            // too: a touch at y 200 holds the piece at y 350.
            dragTo(touch->getLocation() + tw::Vec2{0.0f, kDragLift});
        }
        return piece != nullptr;
    };
    listener->onTouchMoved = [this](tw::Touch* touch, tw::Event*) {
        if (dragged_) {
            dragTo(touch->getLocation() + tw::Vec2{0.0f, kDragLift});
        }
    };
    listener->onTouchEnded = [this](tw::Touch*, tw::Event*) { dropDragged(); };
    // The system took the touch away: nothing was dropped.
    listener->onTouchCancelled = [this](tw::Touch*, tw::Event*) { cancelDrag(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void SixTetrisLayer::addPlayground()
{
    const tw::Size window = windowSize();
    tw::Sprite* tray = createFileSprite(kTrayBackground);
    tray->setPosition(window.width / 2.0f, kTrayBackgroundY);
    addChild(tray, -1);
    // Filled before anything is placed: the tiles and highlights below, placeCell, nearestCell and
    // the score text all take their positions from here.
    centres_ = SixBoardGeometry::cellCentres(window);
    for (const tw::Vec2& centre : centres_) {
        tw::Sprite* tile = createFrameSprite(kTileFrame);
        tile->setPosition(centre);
        addChild(tile);
    }
    // One highlight per cell is made once and kept hidden; a preview only changes its frame and
    // shows it. Their z of 1 puts them over the tiles and under placed cells.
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
    SixUnitTable table;
    table.read(tw::FileUtils::getInstance()->getStringFromFile(kUnitInfoFile));
    // This replaces the whole model, cells and score included, so it has to run before initShape
    // takes in a stored game.
    model_ = SixBoardModel(table);
}

void SixTetrisLayer::initShape()
{
    if (std::optional<SixBoardModel> stored = SixStoredGame::load(model_.getUnitTable(), true)) {
        tw::log("%d", stored->getScore());
        model_ = *stored;
    } else {
        model_ = SixBoardModel(model_.getUnitTable());
    }
    // Sprites of an earlier board go first, so a second call leaves none behind. An empty cell
    // gets no sprite, which is why a null in cells_ means empty.
    for (int serial = 0; serial < kCellCount; ++serial) {
        if (cells_[at(serial)]) {
            cells_[at(serial)]->removeFromParent();
            cells_[at(serial)] = nullptr;
        }
        if (model_.getCell(serial) != kEmpty) {
            placeCell(serial, model_.getCell(serial));
        }
    }
}

void SixTetrisLayer::createBottomShape(bool restore)
{
    if (!restore) {
        model_.deal(SixBoardModel::randomTray());
    }
    showTray();
}

// Rebuilds the tray sprites from the model's slots. An empty slot makes no piece, so an index in
// tray_ is not a slot number; the piece's tag, slot + 1, carries the slot instead. A lone piece in
// slot 2 is tray_[0] with tag 3, and land takes the 1 off again.
void SixTetrisLayer::showTray()
{
    for (const auto& piece : tray_) {
        piece->removeFromParent();
    }
    tray_.clear();
    const tw::Vec2 base{windowSize().width / 2.0f, kTrayY};
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const int type = model_.getTray()[at(slot)];
        SixMyShape* piece = type == kEmpty ? nullptr : SixMyShape::create(static_cast<ShapeType>(type));
        if (!piece) {
            continue;
        }
        addChild(piece, kTrayZ, slot + 1);
        piece->setName("shape" + std::to_string(slot + 1));
        piece->setScale(0.0f);
        tray_.emplace_back(piece);
        // Slots 0, 1 and 2 lie 200 left of the middle, on it and 200 right of it: x 120, 320 and
        // 520 in a window 640 wide. The offset of the piece's type is added to that.
        const tw::Vec2 slotPosition = base + tw::Vec2{kSlotSpacing * static_cast<float>(slot - 1), 0.0f};
        piece->setPosition(slotPosition + SixMyShape::trayOffsetOf(piece->getType()));
    }
    for (const auto& piece : tray_) {
        piece->runAction(tw::EaseSineIn::create(tw::ScaleTo::create(kDealSeconds, kTrayScale)));
        piece->setHomePosition(piece->getPosition());
    }
}

// Tests a fixed box of 200 by 300 around the piece's position, edges excluded, whatever the
// piece's type or scale. A piece at x 320 takes touches between 220 and 420. Boxes whose centres
// are one slot spacing apart meet but do not overlap.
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

bool SixTetrisLayer::canThroughThree(const SixMyShape* piece, int start) const
{
    return model_.canThroughThree(piece->getType(), start);
}

int SixTetrisLayer::nearestCell(const tw::Vec2& position) const
{
    // Starting at the snap distance makes a centre 78 or more away lose like any farther one, so
    // kEmpty stays when nothing is close. With centres 40 and 60 away the one at 40 wins; on a tie
    // the lower serial stays.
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

void SixTetrisLayer::pickUp(SixMyShape* piece)
{
    // One piece at most is in hand, so an earlier one goes home first. The piece picked up stays
    // in tray_ and in its model slot until a drop lands, so going home needs only its position and
    // scale.
    if (dragged_) {
        sendHome(dragged_);
    }
    // The deal's scale-up would otherwise shrink the piece again in the hand.
    piece->stopAllActions();
    piece->setScale(1.0f);
    dragged_ = piece;
}

void SixTetrisLayer::dragTo(const tw::Vec2& position)
{
    if (!dragged_) {
        return;
    }
    dragged_->setPosition(position);
    hideHighlights();
    // dropDragged makes the same two tests on the piece's position, so the preview lights the
    // cells where a release at this point would try the drop.
    const int cell = nearestCell(position);
    if (cell != kEmpty && canThroughThree(dragged_, cell)) {
        showPreview(dragged_, cell);
    }
}

void SixTetrisLayer::showPreview(const SixMyShape* piece, int cell)
{
    const std::string dark = SixMyShape::getStringDarkByType(piece->getType());
    // The caller has checked that the piece fits. For one that does not, walk would stop at the
    // board's end and only part of the piece would light up.
    for (int covered : model_.getUnitTable().walk(cell, piece->getSteps())) {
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

void SixTetrisLayer::dropDragged()
{
    if (!dragged_) {
        return;
    }
    // Holds the piece through land, which takes it off the layer and out of tray_ while the code
    // here still uses it. dragged_ is cleared first, so nothing is in hand while the drop is
    // carried out.
    const tw::RefPtr<SixMyShape> piece = dragged_;
    dragged_ = nullptr;
    hideHighlights();
    const int cell = nearestCell(piece->getPosition());
    if (cell == kEmpty || !canThroughThree(piece, cell)) {
        sendHome(piece);
        return;
    }
    land(piece, cell);
}

void SixTetrisLayer::cancelDrag()
{
    if (dragged_) {
        hideHighlights();
        sendHome(dragged_);
        dragged_ = nullptr;
    }
}

void SixTetrisLayer::sendHome(SixMyShape* piece)
{
    // showTray recorded this position at the deal. The scale is set outright because pickUp
    // stopped the growth that would have reached it.
    piece->setPosition(piece->getHomePosition());
    piece->setScale(kTrayScale);
}

// The model has the last word: a refused drop only sends the piece home. After a landed one the
// covered cells get their sprites before checkEliminate runs, because a cell just covered may be
// in a full line and vanish needs its sprite to shrink.
void SixTetrisLayer::land(SixMyShape* piece, int cell)
{
    const SixDrop drop = model_.drop(piece->getTag() - 1, cell);
    if (!drop.landed) {
        sendHome(piece);
        return;
    }
    store(drop);
    for (int covered : drop.covered) {
        placeCell(covered, drop.type);
    }
    SixSoundManager::getInstance()->playLuowei();
    removeFromTray(piece);
    // The new pieces are already in the model by now; showTray only draws them.
    if (drop.dealt) {
        showTray();
    }
    if (checkEliminate(drop)) {
        SixSoundManager::getInstance()->playElinminate();
    }
    playScoreEffect(centres_[at(cell)], drop.points);
    // checkEliminate has counted the cleared cells into vanishing_ by now, so showGameOver can
    // tell whether it must wait.
    if (drop.over) {
        showGameOver();
    }
}

// The drop is one commit: the board after the clear, the tray, the score, and at a game over the
// stored game already cleared.
void SixTetrisLayer::store(const SixDrop& drop)
{
    const tw::Settings::Batch batch;
    saveData();
    if (drop.over) {
        tw::log("%s", kStuckLog);
        resetData();
    }
}

void SixTetrisLayer::removeFromTray(SixMyShape* piece)
{
    // The layer and tray_ may be the last owners of the piece; this reference keeps it alive
    // through both removals.
    const tw::RefPtr<SixMyShape> keep = piece;
    piece->removeFromParent();
    std::erase_if(tray_, [piece](const tw::RefPtr<SixMyShape>& held) { return held.get() == piece; });
}

// The result comes up once every cleared cell has shrunk, so the clear is seen whole.
void SixTetrisLayer::showGameOver()
{
    // One game over can come through here twice: from land, which only sets the flag while cells
    // shrink, and from the callback of the last cell in vanish, when the count is 0.
    if (isClearing()) {
        overWhenCleared_ = true;
    } else if (owner_) {
        owner_->gotoOver();
    }
}

// The cell must have no sprite yet: the entry in cells_ is overwritten, and an old sprite would
// stay on the layer with nothing here pointing to it.
void SixTetrisLayer::placeCell(int serial, int type)
{
    tw::Sprite* sprite = createFrameSprite(SixMyShape::getStringByType(static_cast<ShapeType>(type)));
    sprite->setPosition(centres_[at(serial)]);
    sprite->setTag(type);
    sprite->setName("cell" + std::to_string(serial));
    addChild(sprite, kPlacedZ);
    cells_[at(serial)] = sprite;
}

bool SixTetrisLayer::checkEliminate(const SixDrop& drop)
{
    // Cell n waits n steps of 0.1 seconds and then shrinks for 0.2, so with five cells the last
    // starts at 0.4 and is gone at 0.6.
    for (std::size_t n = 0; n < drop.cleared.size(); ++n) {
        vanish(drop.cleared[n], kClearStepSeconds * static_cast<float>(n));
    }
    return drop.lines > 0;
}

// The cell's sprite leaves the cell at once (the model has emptied it) and shrinks on its own.
void SixTetrisLayer::vanish(int serial, float delay)
{
    const tw::RefPtr<tw::Sprite> sprite = cells_[at(serial)];
    cells_[at(serial)] = nullptr;
    // A serial listed twice would find its cell already null here and be passed over, so it is
    // counted once.
    if (!sprite) {
        return;
    }
    sprite->setName(kVanishingName);
    ++vanishing_;
    // The callback gets a plain pointer: a counted reference inside the sprite's own action would
    // make the sprite hold itself. Until the callback removes it, the layer keeps it as a child.
    tw::Sprite* shrinking = sprite.get();
    sprite->runAction(tw::Sequence::create(tw::DelayTime::create(delay),
                                           tw::ScaleTo::create(kClearShrinkSeconds, 0.0f),
                                           tw::CallFunc::create([this, shrinking] {
                                               shrinking->removeFromParent();
                                               --vanishing_;
                                               // Only the last cell to finish finds the count at 0.
                                               // The flag is cleared before the call, so the result
                                               // is reported once.
                                               if (overWhenCleared_ && !isClearing()) {
                                                   overWhenCleared_ = false;
                                                   showGameOver();
                                               }
                                           })));
}

void SixTetrisLayer::playScoreEffect(const tw::Vec2& position, int value)
{
    if (owner_) {
        owner_->onScoreChange(value);
    }
    FloatingScore::show(this, position, '/' + std::to_string(value), kScoreFont, kScoreTextZ);
}

void SixTetrisLayer::saveData() { SixStoredGame::save(model_); }

void SixTetrisLayer::resetData() { SixStoredGame::reset(); }

// Loads the stored game just to learn whether there is one; the result is thrown away and model_
// stays as it is.
bool SixTetrisLayer::continueGame() const { return SixStoredGame::load(model_.getUnitTable(), false).has_value(); }

tw::Sprite* SixTetrisLayer::getCell(int serial) const
{
    return SixBoardGeometry::isCell(serial) ? cells_[at(serial)].get() : nullptr;
}

// Unlike getCell, which answers null for a serial off the board, this needs a serial of 0 ... 60.
const tw::Vec2& SixTetrisLayer::getCellCentre(int serial) const { return centres_[at(serial)]; }
