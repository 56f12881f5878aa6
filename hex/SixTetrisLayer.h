#pragma once
// The Hex play area: the 61-cell board, the tray of three pieces below it and the drag and drop
// between them. What is on each cell, in the tray and in the score is the board model's; this layer
// shows the model, turns touches into drops, and animates what a drop did: the landing, the cells of
// full lines shrinking one after the other, the points rising. Its animations only move, shrink and
// remove sprites they own, so a cell emptied by a clear can take a new piece at once.

#include <array>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "hex/HeyDirector.h"
#include "hex/SixBoardGeometry.h"
#include "hex/SixBoardModel.h"
#include "hex/SixMyShape.h"
#include "hex/SixUnitTable.h"

class SixBoardOwner;

class SixTetrisLayer : public tw::Layer {
public:
    static constexpr int kCellCount = SixBoardGeometry::kCellCount;
    static constexpr int kTraySlots = SixBoardModel::kTraySlots;
    static constexpr float kTrayScale = 0.5f;
    // A dragged piece floats this far above the finger.
    static constexpr float kDragLift = 150.0f;
    // A drop snaps to the nearest cell centre closer than this.
    static constexpr float kSnapDistance = 78.0f;
    static constexpr int kPlacedZ = 3;
    static constexpr int kHighlightZ = 1;
    static constexpr int kTrayZ = 10;
    static constexpr int kScoreTextZ = 1000;
    // Cleared cells shrink one after the other, this far apart, each over kClearShrinkSeconds.
    static constexpr float kClearStepSeconds = 0.1f;
    static constexpr float kClearShrinkSeconds = 0.2f;
    static constexpr const char* kUnitInfoFile = "unitInfo.json";
    // The name a cleared cell's sprite takes while it shrinks (a placed cell is "cellN").
    static constexpr const char* kVanishingName = "vanishing";

    // Builds the board, reads the unit table, and resumes the stored game or starts a new one.
    static SixTetrisLayer* create();
    std::string getKind() const override { return "SixTetrisLayer"; }
    // Receives the score changes and the game over; may be null (nothing is reported).
    void setOwner(SixBoardOwner* owner) { owner_ = owner; }

    // The board: tray background, the 61 empty tiles and their hidden highlights.
    void addPlayground();
    // Reads "unitInfo.json" into the unit table of a new, empty model.
    void initUnitInfo();
    static std::vector<int> split(const std::string& text, const std::string& separator)
    {
        return SixUnitTable::split(text, separator);
    }
    std::vector<int> dealDirectOcuppiedWithStartUnit(int start, HeyDirector direction) const
    {
        return model_.dealDirectOcuppiedWithStartUnit(start, direction);
    }

    // Shows the model's tray; without `restore` the model first deals three random pieces.
    void createBottomShape(bool restore);
    // Takes the stored game into the model when it is live, else starts an empty board with score 0,
    // and shows its cells.
    void initShape();

    // The tray piece under the location; the last one in range wins.
    SixMyShape* getSelectedShape(const tw::Vec2& location) const;
    bool isTouchedShape(const tw::Vec2& location, const SixMyShape* piece) const;
    // The piece fits with its first cell on `start`: every cell it covers is on the board and empty.
    bool canThroughThree(const SixMyShape* piece, int start) const;
    // Shows the clear of a drop: its cells shrink one after the other; false when it cleared nothing.
    bool checkEliminate(const SixDrop& drop);
    // Shows the points rising from the position as "+value" and has the owner show the score.
    void playScoreEffect(const tw::Vec2& position, int value);
    bool isGameOver() const { return model_.isGameOver(); }

    // The stored game (SixStoredGame): the model whole, the ended game, and whether one is live.
    void saveData();
    void resetData();
    bool continueGame() const;

    // Picking, moving and dropping a tray piece; the touches and the keys both come here.
    // Lifts the piece out of the tray to full size; it becomes the dragged piece.
    void pickUp(SixMyShape* piece);
    // Moves the dragged piece's first cell to the position and previews the nearest cell.
    void dragTo(const tw::Vec2& position);
    // Drops the dragged piece on the nearest cell, or sends it home when it does not fit there.
    void dropDragged();
    // Sends the dragged piece home.
    void cancelDrag();

    // The nearest cell whose centre is closer than kSnapDistance, or -1.
    int nearestCell(const tw::Vec2& position) const;
    // The sprite showing a cell of the model, or null when the cell is empty.
    tw::Sprite* getCell(int serial) const;
    const tw::Vec2& getCellCentre(int serial) const;
    const std::vector<tw::RefPtr<SixMyShape>>& getTray() const { return tray_; }
    SixMyShape* getDraggedShape() const { return dragged_.get(); }
    const SixUnitTable& getUnitTable() const { return model_.getUnitTable(); }
    const SixBoardModel& getModel() const { return model_; }
    // Cleared cells are still shrinking.
    bool isClearing() const { return vanishing_ > 0; }

protected:
    SixTetrisLayer();

private:
    void addTouchListener();
    void rehearseDrop();
    void showTray();
    void showPreview(const SixMyShape* piece, int cell);
    void hideHighlights();
    void sendHome(SixMyShape* piece);
    void land(SixMyShape* piece, int cell);
    void store(const SixDrop& drop);
    void removeFromTray(SixMyShape* piece);
    void placeCell(int serial, int type);
    void vanish(int serial, float delay);
    void showGameOver();

    SixBoardOwner* owner_ = nullptr;
    SixBoardModel model_;
    std::array<tw::RefPtr<tw::Sprite>, kCellCount> cells_;
    std::array<tw::RefPtr<tw::Sprite>, kCellCount> highlights_;
    std::array<tw::Vec2, kCellCount> centres_;
    std::vector<tw::RefPtr<SixMyShape>> tray_;
    tw::RefPtr<SixMyShape> dragged_;
    // Loaded with the game and held, so that neither a drop nor a scene change reloads it.
    tw::RefPtr<tw::Texture> scoreFont_;
    int vanishing_ = 0;
    // The game is over; the result waits for the cleared cells to go.
    bool overWhenCleared_ = false;
};
