#pragma once
// The Hex play area: the 61-cell board, the tray of three pieces below it and the drag and drop
// between them. After every drop the whole board is searched for full lines in its three
// directions; full lines vanish one cell after the other and score a bonus. When no piece of the
// tray fits anywhere the owner shows the result layer.

#include <array>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "hex/HeyDirector.h"
#include "hex/SixBoardGeometry.h"
#include "hex/SixMyShape.h"
#include "hex/SixUnitTable.h"

class SixBoardOwner;

class SixTetrisLayer : public tw::Layer {
public:
    static constexpr int kCellCount = SixBoardGeometry::kCellCount;
    static constexpr int kTraySlots = 3;
    static constexpr float kTrayScale = 0.5f;
    // A dragged piece floats this far above the finger.
    static constexpr float kDragLift = 150.0f;
    // A drop snaps to the nearest cell centre closer than this.
    static constexpr float kSnapDistance = 78.0f;
    static constexpr int kPlacedZ = 3;
    static constexpr int kHighlightZ = 1;
    static constexpr int kTrayZ = 10;
    static constexpr int kScoreTextZ = 1000;
    static constexpr const char* kUnitInfoFile = "unitInfo.json";

    // Builds the board, reads the unit table, and resumes the stored game or starts a new one.
    static SixTetrisLayer* create();
    std::string getKind() const override { return "SixTetrisLayer"; }
    // Receives the score changes and the game over; may be null (nothing is reported).
    void setOwner(SixBoardOwner* owner) { owner_ = owner; }

    // The board: tray background, the 61 empty tiles and their hidden highlights.
    void addPlayground();
    // Reads "unitInfo.json" into the unit table.
    void initUnitInfo();
    static std::vector<int> split(const std::string& text, const std::string& separator)
    {
        return SixUnitTable::split(text, separator);
    }
    // The half-line from `start` to the board's edge in `direction` when every cell of it is full,
    // else nothing. A cell whose clearing is already running does not count as full, so a line
    // being cleared is not found (and scored) again by a later drop.
    std::vector<int> dealDirectOcuppiedWithStartUnit(int start, HeyDirector direction) const;

    // Deals three random pieces (lrand48() % 25 each), or the stored tray when restoring.
    void createBottomShape(bool restore);
    // Empties the board with score and last score 0, or puts back the stored cells and last score.
    void initShape();

    // The tray piece under the location; the last one in range wins.
    SixMyShape* getSelectedShape(const tw::Vec2& location) const;
    bool isTouchedShape(const tw::Vec2& location, const SixMyShape* piece) const;
    // The piece fits with its first cell on `start`: every cell it covers is on the board and empty.
    bool canThroughThree(const SixMyShape* piece, int start) const;
    // Finds every full line, starts clearing them and shows the bonus; false when none is full.
    bool checkEliminate(const tw::Vec2& effectPosition);
    // Credits value to the score at once and shows it rising from the position as "+value".
    void playScoreEffect(const tw::Vec2& position, int value);
    // No piece of the tray fits anywhere (an empty tray counts as stuck).
    bool isGameOver() const;

    // The stored game: cells (-1 when empty), last score and tray slots.
    void saveData();
    // Empties the stored cells and zeroes the stored last score (the tray slots stay).
    void resetData();
    // The stored board holds a cell and a piece of the stored tray fits on it.
    bool continueGame() const;

    // The nearest cell whose centre is closer than kSnapDistance, or -1.
    int nearestCell(const tw::Vec2& position) const;
    tw::Sprite* getCell(int serial) const;
    const tw::Vec2& getCellCentre(int serial) const;
    const std::vector<tw::RefPtr<SixMyShape>>& getTray() const { return tray_; }
    SixMyShape* getDraggedShape() const { return dragged_.get(); }
    const SixUnitTable& getUnitTable() const { return unitTable_; }
    // Some clearing has not finished yet.
    bool isClearing() const { return runningClears_ > 0; }

protected:
    SixTetrisLayer();

private:
    void addTouchListener();
    bool onTouchBegan(const tw::Vec2& location);
    void onTouchMoved(const tw::Vec2& location);
    void onTouchEnded(const tw::Vec2& location);
    void followFinger(const tw::Vec2& location);
    void showPreview(const SixMyShape* piece, int cell);
    void hideHighlights();
    void sendHome(SixMyShape* piece);
    void land(SixMyShape* piece, int cell);
    void removeFromTray(SixMyShape* piece);
    void placeCell(int serial, int type);
    void removeCell(int serial);
    void clearCell(int serial, bool lastOfClear);
    void endGameWhenStuck();
    bool isFull(int serial) const;
    // A piece of these steps fits with its first cell on `start`, on the board `occupied` describes.
    template <class Occupied>
    bool fits(const std::vector<HeyDirector>& steps, int start, Occupied occupied) const;
    // Stored values outside the piece types read as empty; `report` logs them (once, when the
    // stored game is put back).
    static int storedCell(int serial, bool report);
    static int storedSlot(int slot, bool report);

    SixBoardOwner* owner_ = nullptr;
    std::array<tw::RefPtr<tw::Sprite>, kCellCount> cells_;
    std::array<tw::RefPtr<tw::Sprite>, kCellCount> highlights_;
    std::array<tw::Vec2, kCellCount> centres_;
    SixUnitTable unitTable_;
    std::vector<tw::RefPtr<SixMyShape>> tray_;
    tw::RefPtr<SixMyShape> dragged_;
    // Cells listed in a clearing that has not removed them yet.
    std::array<bool, kCellCount> clearing_{};
    int runningClears_ = 0;
};
