#pragma once
// The Hex game seen through the desktop program's scripted driver: the board, tray and score read
// from dumps, and a bot that picks the drop completing the most lines. The program runs under the
// reliability tests' driver session.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tests/hex/HexModel.h"
#include "tests/reliability/DriverSession.h"

namespace hextest {

struct TrayPiece {
    int tag;
    ShapeType type;
    tw::Vec2 position;
};

// What the player sees: the cells, the tray (slot -> type, -1 when empty) and the score label.
struct SeenGame {
    Board board = emptyBoard();
    std::vector<TrayPiece> pieces;
    std::array<int, 3> tray{-1, -1, -1};
    int score = 0;
};

class HexDriver {
public:
    HexDriver(const std::string& dataDir, int seed, const std::string& errorFile);

    bool started() const { return session_.started(); }
    // The answer to one command; a command that fails or gets no answer fails the test.
    rapidjson::Document send(const std::string& command);
    // The answer's text as it came.
    std::string answerText(const std::string& command);
    // Sends a command and returns at once (for a kill while it runs).
    void sendOnly(const std::string& command) { session_.send(command); }
    bool answered(int milliseconds) { return session_.answer(std::chrono::milliseconds(milliseconds)).has_value(); }
    void kill() { session_.kill(); }

    SeenGame read();
    Board storedBoard();
    int storedInt(const std::string& key);
    std::string text(const std::string& path);
    float xOf(const std::string& path);
    // The cell under the keyboard cursor.
    int cursor();
    // Moves the cursor to `cell` with the arrows: Up or Down to its row, then Left or Right.
    void cursorTo(int cell);

private:
    reliability::DriverSession session_;
};

// The commands that launch the program and open the Hex game from the hub.
std::vector<std::string> openHex();

// The drag that drops this piece with its first cell on `cell`.
std::string dragCommand(const TrayPiece& piece, int cell);

// The drop the bot makes: the fitting (piece, cell) that completes the most lines, the first such
// in tray order and cell order; nothing when no piece fits.
struct BotMove {
    TrayPiece piece;
    int cell;
    int lines;
};
std::optional<BotMove> botMove(const SeenGame& game);

// The points the move earns.
int pointsOf(const BotMove& move);

} // namespace hextest
