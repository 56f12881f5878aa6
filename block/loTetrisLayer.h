#pragma once
// The Block play area: the 8 x 8 board, the tray of three pieces below it and the rewarded-video
// tab. A piece dragged from the tray and dropped where it fits becomes single cells on the board,
// one point per cell; every full row and column it completes is cleared with an animation and a
// line bonus; when no tray piece fits any more the cells grey out and the result layer follows.
// The game is stored after every drop and resumed when the layer is built again.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "block/TetrisType.h"
#include "block/loBoardGrid.h"
#include "block/loStoredGame.h"
#include "block/loTetris.h"
#include "engine/core/RefPtr.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class loGameScene;

class loTetrisLayer : public tw::Layer {
public:
    static constexpr int kSize = loBoardGrid::kSize;
    static constexpr int kPreviewZ = 1;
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

    // The scene owns the layer and takes its score changes and the game over.
    static loTetrisLayer* create(loGameScene* scene);
    ~loTetrisLayer() override;
    std::string getKind() const override { return "TetrisLayer"; }

    // The cell centres on the board background, and one hidden preview per cell.
    void initSmallPos();
    // A new game empties the board and sets the stored score to 0; a restored one puts back the
    // stored cells and the stored last score.
    void initTetris(bool restore);
    // Deals the tray: the stored slots when restoring, else three single cells or three random pieces.
    void make3Tetris(bool allSingles, bool restore);

    // The first tray piece whose pick box (150 either side, 200 above and below) holds the location.
    loTetris* getSelectedTetris(const tw::Vec2& location) const;
    bool isTouchedTetris(const tw::Vec2& location, const loTetris* piece) const;

    // The fit test: the piece, reference point on cell (i, j), covers only empty cells of the board.
    bool canThroughThree(const loTetris* piece, int i, int j) const;
    // Starts clearing the full lines through the cells just placed; true when there is one.
    bool checkEliminate(std::span<const tw::Vec2> offsets, int i, int j);
    // The clearing animation of the line found at `line`; `callback` runs when it has ended.
    void playEffect(const loCell& line, bool isRow, std::function<void()> callback);
    // The floating "+value" text that credits value to the score when it has faded.
    void playScoreEffect(const tw::Vec2& position, int value);
    // True when no tray piece fits anywhere (and for an empty tray).
    bool isGameOver() const;
    // Greys the board out and shows the result layer 3 s later.
    void playOverEffect();
    // A new game in place: empty board, score 0, new tray.
    void restart();
    // The rewarded video's pay-out: the tray becomes three single cells.
    void getVideoReward();

    // The stored game: board, tray and last score.
    void saveData();
    void resetData();
    // True when the stored board holds a cell and a piece of the stored tray fits on it.
    bool continueGame() const;

    // What the board shows, for the scene, the tests and the driver.
    tw::Sprite* getCell(int i, int j) const { return m_cells[i][j].get(); }
    const tw::Vec2& getCellCentre(int i, int j) const { return m_centres[i][j]; }
    tw::Sprite* getPreview(int i, int j) const { return m_previews[i][j]; }
    const std::vector<tw::RefPtr<loTetris>>& getTray() const { return m_tray; }
    loTetris* getDraggedTetris() const { return m_dragged.get(); }
    bool isOver() const { return m_gameOver; }
    tw::Sprite* getBoardBackground() const { return m_boardBackground; }
    const tw::Vec2& getTrayCentre() const { return m_trayCentre; }
    tw::Sprite* getVideoPanel() const { return m_videoPanel; }
    // Board cells whose line is being cleared (they still count as occupied meanwhile).
    bool isClearing(int i, int j) const;

protected:
    explicit loTetrisLayer(loGameScene* scene);

private:
    struct ClearingLine {
        bool isRow;
        int index;
    };

    void addBackgrounds();
    void addVideoPanel();
    void onVideoButton(tw::Ref* sender, tw::ui::TouchEventType type);

    bool onTouchBegan(const tw::Vec2& location);
    void onTouchMoved(const tw::Vec2& location);
    void onTouchEnded();
    void followFinger(loTetris* piece, const tw::Vec2& location);
    void sendHome(loTetris* piece);
    std::optional<loCell> nearestCell(const tw::Vec2& position) const;
    void hidePreviews();
    void place(loTetris* piece, const loCell& cell);
    void putCell(int i, int j, TetrisType type);
    void clearBoard();
    void removeTrayPieces();

    loBoardGrid::Occupancy occupancy() const;
    void clearLine(bool isRow, int index, const char* overLog);
    void endGame(const char* log);
    void creditBonus(int value);

    tw::RefPtr<tw::TouchListener> m_touchListener;
    tw::Sprite* m_boardBackground = nullptr;
    tw::Sprite* m_trayBackground = nullptr;
    tw::Vec2 m_trayCentre;
    std::array<std::array<tw::RefPtr<tw::Sprite>, kSize>, kSize> m_cells;
    std::array<std::array<tw::Sprite*, kSize>, kSize> m_previews{};
    std::array<std::array<tw::Vec2, kSize>, kSize> m_centres{};
    std::vector<tw::RefPtr<loTetris>> m_tray;
    tw::RefPtr<loTetris> m_dragged;
    bool m_gameOver = false;
    tw::Sprite* m_videoPanel = nullptr;

    loGameScene* m_scene;
    std::vector<ClearingLine> m_clearing;
    loStoredGame m_stored;
};
