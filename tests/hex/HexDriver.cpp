/*
 * Drives the Hex game with text commands and turns the JSON answers into values that tests can
 * compare. A test opens the game with the commands of openHex, takes a picture of it with read,
 * lets botMove choose a drop and sends the text from dragCommand. The lookups go through send,
 * which reports a failed command as a test failure and still returns an object they can query. The
 * move helpers at the end work on a SeenGame alone and need no session.
 */
#include "tests/hex/HexDriver.h"

#include <gtest/gtest.h>

namespace hextest {

namespace {

// The piece type whose cells lie at these offsets from the first (at the piece's scale).
std::optional<ShapeType> typeFromCells(const std::vector<tw::Vec2>& offsets)
{
    for (int type = 0; type < kShapeTypeCount; ++type) {
        const auto& steps = SixMyShape::stepsOf(static_cast<ShapeType>(type));
        // The steps lead from one cell to the next, so a piece of n cells has n - 1 of them.
        if (steps.size() + 1 != offsets.size()) {
            continue;
        }
        tw::Vec2 at;
        bool same = true;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Steps are relative to the cell before, so they are summed to get the offset from the
            // first cell.
            at += heyDirectorOffset(steps[i]);
            // The positions went through scaling and text, so they are compared with a tolerance.
            same = same && at.fuzzyEquals(offsets[i + 1], 1.0f);
        }
        if (same) {
            return static_cast<ShapeType>(type);
        }
    }
    return std::nullopt;
}

std::string coordinates(const tw::Vec2& point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

} // namespace

HexDriver::HexDriver(const std::string& dataDir, int seed, const std::string& errorFile)
    : session_(dataDir, seed, errorFile)
{
}

rapidjson::Document HexDriver::send(const std::string& command)
{
    rapidjson::Document answer;
    const std::optional<std::string> line = session_.run(command);
    if (line) {
        answer.Parse(line->c_str());
    }
    // The order matters: a member may only be looked up once the answer is known to be an object.
    const bool ok = answer.IsObject() && answer.HasMember("ok") && answer["ok"].GetBool();
    EXPECT_TRUE(ok) << command << " -> " << line.value_or("no answer");
    if (!ok) {
        // Replaces whatever came, so that callers can use HasMember without checking the type
        // first.
        answer.Parse(R"({"ok":false})");
    }
    return answer;
}

// Unlike send, this accepts an answer that reports an error; only a missing answer fails the test,
// and then the text is empty.
std::string HexDriver::answerText(const std::string& command)
{
    const std::optional<std::string> line = session_.run(command);
    EXPECT_TRUE(line.has_value()) << command;
    return line.value_or("");
}

SeenGame HexDriver::read()
{
    SeenGame seen;
    const rapidjson::Document answer = send("dump SixTetrisLayer");
    if (!answer.HasMember("node")) {
        // Without a dump the caller gets an empty board, no pieces and a score of 0.
        return seen;
    }
    for (const auto& child : answer["node"]["children"].GetArray()) {
        const std::string name = child["name"].GetString();
        if (name.rfind("cell", 0) == 0) {
            // The digits after "cell" are the board index, so "cell12" fills entry 12, and the tag
            // is the value held there.
            seen.board[static_cast<std::size_t>(std::stoi(name.substr(4)))] = child["tag"].GetInt();
        } else if (name.rfind("shape", 0) == 0) {
            const float scale = child["scaleX"].GetFloat();
            const tw::Vec2 first{child["x"].GetFloat(), child["y"].GetFloat()};
            std::vector<tw::Vec2> offsets;
            for (const auto& cell : child["children"].GetArray()) {
                // Dividing by the scale brings a shrunken tray piece back to full size: at scale
                // 0.5, a cell 20 away from the first counts as 40.
                offsets.push_back((tw::Vec2{cell["x"].GetFloat(), cell["y"].GetFloat()} - first) / scale);
            }
            const auto type = typeFromCells(offsets);
            EXPECT_TRUE(type.has_value()) << name;
            if (type) {
                const int tag = child["tag"].GetInt();
                seen.pieces.push_back({tag, *type, first});
                // Tags start at 1 and slots at 0, so tag 3 fills slot 2.
                seen.tray[static_cast<std::size_t>(tag - 1)] = *type;
            }
        }
    }
    // The score comes from a command of its own, sent after the dump.
    seen.score = std::stoi(text("score"));
    return seen;
}

Board HexDriver::storedBoard()
{
    Board stored;
    for (int cell = 0; cell < kCells; ++cell) {
        stored[static_cast<std::size_t>(cell)] = storedInt("user_SIXdata_game_" + std::to_string(cell));
    }
    return stored;
}

// Gives -1 when the command fails, the value is missing or it is not an integer.
int HexDriver::storedInt(const std::string& key)
{
    const rapidjson::Document answer = send("setting " + key);
    return answer.HasMember("value") && answer["value"].IsInt() ? answer["value"].GetInt() : -1;
}

std::string HexDriver::text(const std::string& path)
{
    const rapidjson::Document answer = send("find " + path);
    return answer.HasMember("node") ? answer["node"]["text"].GetString() : "";
}

float HexDriver::xOf(const std::string& path)
{
    const rapidjson::Document answer = send("find " + path);
    return answer.HasMember("node") ? answer["node"]["x"].GetFloat() : -1.0f;
}

int HexDriver::cursor()
{
    const rapidjson::Document answer = send("find keyboardPlay");
    if (!answer.HasMember("node")) {
        return -1;
    }
    // Turns the position of the cursor's node into a cell; -1 also stands for a position over no
    // cell.
    return cellAt({answer["node"]["x"].GetFloat(), answer["node"]["y"].GetFloat()}).value_or(-1);
}

void HexDriver::cursorTo(int cell)
{
    // Every Up or Down changes the row and every Left or Right the cell, so these end.
    for (int at = cursor(); at >= 0 && SixBoardGeometry::rowOf(at) != SixBoardGeometry::rowOf(cell); at = cursor()) {
        // Row numbers grow downwards, so a cursor in a higher row has to go up. The position is
        // read again after each key, and -1 ends the loop.
        send(SixBoardGeometry::rowOf(at) > SixBoardGeometry::rowOf(cell) ? "key Up" : "key Down");
    }
    for (int at = cursor(); at >= 0 && at != cell; at = cursor()) {
        // The row already matches here, so comparing cell numbers tells left from right.
        send(at > cell ? "key Left" : "key Right");
    }
}

std::vector<std::string> openHex() { return {"frames 90", "tap #104", "frames 40"}; }

std::string dragCommand(const TrayPiece& piece, int cell)
{
    // A dragged piece is held above the finger, so the release point lies 150 below the cell
    // centre: for a centre at y 600 the finger ends at 450.
    const tw::Vec2 to = SixBoardGeometry::cellCentre(cell, kPhone) - tw::Vec2{0.0f, 150.0f};
    return "drag " + coordinates(piece.position) + " " + coordinates(to) + " 8";
}

std::optional<BotMove> botMove(const SeenGame& game)
{
    std::optional<BotMove> best;
    for (const TrayPiece& piece : game.pieces) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (!fits(game.board, piece.type, cell)) {
                continue;
            }
            // Each drop is tried on a copy, so the game passed in stays as it was.
            Board trial = game.board;
            const auto cells = footprint(piece.type, cell);
            // The footprint can be dereferenced because fits has already accepted this cell.
            for (int covered : *cells) {
                trial[static_cast<std::size_t>(covered)] = piece.type;
            }
            const int lines = countFullLines(trial);
            // The first fitting drop is taken even if it completes no line. After that only a
            // strictly better one replaces it, so ties keep the earlier piece and cell.
            if (!best || lines > best->lines) {
                best = BotMove{piece, cell, lines};
            }
        }
    }
    return best;
}

int pointsOf(const BotMove& move)
{
    // The second argument is the number of cells in the piece, one more than its steps.
    return scoreFor(move.lines, static_cast<int>(SixMyShape::stepsOf(move.piece.type).size()) + 1);
}

} // namespace hextest
