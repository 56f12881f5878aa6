#pragma once
// The Block play area: the 8 x 8 board, the tray of three pieces below it and the rewarded-video
// tab. What is on the board, in the tray and in the score is the board model's (loBoardModel): a
// drop, a deal, the reward or a new game changes the model, the model is stored at once, and then
// this layer shows the change with sprites it owns (placed cells, lines shrinking away, the
// floating "+bonus", the greying at game over). No animation decides what is on a cell.

#include <array>
#include <optional>
#include <vector>

#include "block/TetrisType.h"
#include "block/loBoardModel.h"
#include "block/loStoredGame.h"
#include "block/loTetris.h"
#include "engine/core/RefPtr.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/ui/Button.h"

class loBoardOwner;

class loTetrisLayer : public tw::Layer {
public:
    static constexpr int kSize = loBoardModel::kSize;
    static constexpr int kPreviewZ = 1;
    static constexpr int kClearingZ = 2;
    static constexpr int kCellZ = 3;
    static constexpr int kGreyZ = 5;
    static constexpr int kTrayZ = 10;
    static constexpr int kScoreTextZ = 1000;
    // Where the dragged piece floats above the finger, and its cells' scale meanwhile.
    static constexpr float kLift = 150.0f;
    static constexpr float kDragCellScale = 0.8f;
    // The seconds of the animations.
    static constexpr float kDealSeconds = 0.5f;
    static constexpr float kCellClearDelay = 0.1f;
    static constexpr float kCellClearSeconds = 0.2f;
    static constexpr float kLineClearSeconds = (kSize - 1) * kCellClearDelay + kCellClearSeconds;
    static constexpr float kGreySeconds = 1.5f;
    static constexpr float kResultDelay = 3.0f;

    // The scene owns the layer and shows its score and its result.
    static loTetrisLayer* create(loBoardOwner* owner);
    ~loTetrisLayer() override;
    std::string getKind() const override { return "TetrisLayer"; }

    // The cell centres on the board background, and one hidden preview per cell.
    void initSmallPos();
    // A new game empties the board and the score; a restored one shows the board continueGame() read.
    void initTetris(bool restore);
    // Deals the tray: the stored one when restoring, else three single cells or three random
    // pieces; then shows it.
    void make3Tetris(bool allSingles, bool restore);

    // The first tray piece whose pick box (150 either side, 200 above and below) holds the location.
    loTetris* getSelectedTetris(const tw::Vec2& location) const;
    bool isTouchedTetris(const tw::Vec2& location, const loTetris* piece) const;

    // The fit test: the piece, reference point on cell (i, j), covers only empty cells of the board.
    bool canThroughThree(const loTetris* piece, int i, int j) const;
    // Shows the lines the drop cleared going away, with their bonus; true when there is one.
    bool checkEliminate(const loDrop& drop);
    // The clearing animation of the line found at `line`: its sprites shrink one after another and go.
    void playEffect(const loCell& line, bool isRow);
    // The floating "+value" text over a cleared line (the value is credited with the drop).
    void playScoreEffect(const tw::Vec2& position, int value);
    // Greys the board out and shows the result layer 3 s later.
    void playOverEffect();
    // A new game in place: empty board, score 0, new tray.
    void restart();
    // The rewarded video's pay-out: the tray becomes three single cells.
    void getVideoReward();

    // The model to the store in one batch.
    void saveData();
    // Empties the stored board and last score: what a finished game leaves is a new game on its tray.
    void resetData();
    // Reads the stored game into the model; true when it is to be resumed (loBoardModel::isLive).
    bool continueGame();

    // Holding a piece, by touch or by key: pick it up, hover it with its reference point at a
    // position (the previews show where it would land), let go (it drops on the nearest cell or
    // goes home), or put it back.
    void pick(loTetris* piece);
    void hover(const tw::Vec2& position);
    void release();
    void putBack();

    // What the board shows, for the scene, the keys, the tests and the driver.
    const loBoardModel& getModel() const { return m_model; }
    tw::Sprite* getCell(int i, int j) const { return m_cells[i][j].get(); }
    const tw::Vec2& getCellCentre(int i, int j) const { return m_centres[i][j]; }
    tw::Sprite* getPreview(int i, int j) const { return m_previews[i][j]; }
    const std::vector<tw::RefPtr<loTetris>>& getTray() const { return m_tray; }
    loTetris* getTrayPiece(int slot) const;
    loTetris* getDraggedTetris() const { return m_dragged.get(); }
    bool isOver() const { return m_model.isOver(); }
    tw::Sprite* getBoardBackground() const { return m_boardBackground; }
    const tw::Vec2& getTrayCentre() const { return m_trayCentre; }
    tw::Sprite* getVideoPanel() const { return m_videoPanel; }

protected:
    explicit loTetrisLayer(loBoardOwner* owner);

private:
    void addTouchListener();
    void rehearseDrop();
    void addBackgrounds();
    void addVideoPanel();
    void onVideoButton(tw::Ref* sender, tw::ui::TouchEventType type);

    bool onTouchBegan(const tw::Vec2& location);
    void onTouchMoved(const tw::Vec2& location);
    void sendHome(loTetris* piece);
    // The cell nearest to a position, none farther than 1000 (ties keep the lower column, then row).
    std::optional<loCell> nearestCell(const tw::Vec2& position) const;
    void hidePreviews();
    void showDrop(const loDrop& drop, loTetris* piece);
    void showBoard();
    void showTray();
    void putCell(int i, int j, TetrisType type);
    void removeTrayPieces();
    void endGame(const loDrop& drop);

    tw::RefPtr<tw::TouchListener> m_touchListener;
    tw::Sprite* m_boardBackground = nullptr;
    tw::Sprite* m_trayBackground = nullptr;
    tw::Vec2 m_trayCentre;
    // The sprites of the model's cells; a cleared line's sprites leave it as they start to shrink.
    std::array<std::array<tw::RefPtr<tw::Sprite>, kSize>, kSize> m_cells;
    std::array<std::array<tw::Sprite*, kSize>, kSize> m_previews{};
    std::array<std::array<tw::Vec2, kSize>, kSize> m_centres{};
    std::vector<tw::RefPtr<loTetris>> m_tray;
    tw::RefPtr<loTetris> m_dragged;
    tw::Sprite* m_videoPanel = nullptr;
    // Loaded with the game and held, so that neither a drop nor a scene change reloads it.
    tw::RefPtr<tw::Texture> m_scoreFont;

    loBoardOwner* m_owner;
    loBoardModel m_model;
    loStoredGame m_stored;
};
