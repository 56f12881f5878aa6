/*
 * Drives the game program through text commands and turns its JSON answers into values a test can
 * check. The game list is built once from the reliability scripts and joined with a table of art
 * folders. Commands go through Player::send, which records them in the caller's Trail, waits for
 * the answer and fails the test if none comes; the queries for nodes, textures, log lines and
 * object counts are built on it. The free functions sort stored values by owning game and filter
 * log lines and texture names.
 */
#include "tests/journeys/Journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/storage/MissingResources.h"
#include "tests/reliability/GameScripts.h"

namespace journeys {

namespace {

// The game field must equal the script's game name, since gameOf joins the two by it.
struct Folder {
    const char* game;
    const char* folder;
    const char* signature;
};

// The art that makes each game recognisable: its grid, its board, its tiles.
constexpr Folder kFolders[] = {
    {"sudoku", "sd/", "bg_9g"},
    {"block", "10/", "board"},
    {"hex", "6/", "SixTetrisLayer"},
    {"twenty", "20/", "ZOTileMatrix"},
};

// The design area of the default frame the driver runs with.
constexpr double kDesignWidth = 750.0;
constexpr double kDesignHeight = 1334.0;

bool startsMove(const std::string& command)
{
    return command.starts_with("touch ") || command.starts_with("drag ");
}

// The game's moves as its reliability script plays them: a touch or drag and the command that
// settles it (the number tapped on a Sudoku cell, the frames a drop takes).
std::vector<std::vector<std::string>> movesOf(const std::vector<std::string>& commands)
{
    std::vector<std::vector<std::string>> moves;
    // Stopping one short leaves out a touch with no command after it, and writing it as i + 1
    // keeps an empty list from wrapping below zero. Moves may overlap: touch A, touch B, frames
    // gives (touch A, touch B) and (touch B, frames).
    for (std::size_t i = 0; i + 1 < commands.size(); ++i) {
        if (startsMove(commands[i])) {
            moves.push_back({commands[i], commands[i + 1]});
        }
    }
    return moves;
}

Game gameOf(const reliability::GameScript& script)
{
    Game game;
    game.name = script.game;
    game.sceneNode = script.gameNode;
    game.leave = script.leave;
    // Cuts the five characters of the prefix, so "tap #101" gives 101. A script with fewer than
    // three commands throws from at() here or on the next line.
    game.moves = movesOf(script.commands);
    // Every script starts at the launch: frames, the hub tap, the wait for the game.
    game.hubTag = std::stoi(script.commands.at(1).substr(std::string("tap #").size()));
    game.open = {script.commands.at(2)};
    // A game without a row keeps an empty folder, and foreignTextures would then report nothing
    // for it, as every name starts with the empty string.
    for (const Folder& folder : kFolders) {
        if (game.name == folder.game) {
            game.folder = folder.folder;
            game.signature = folder.signature;
        }
    }
    return game;
}

bool endsWith(const std::string& text, const char* suffix)
{
    return text.ends_with(suffix);
}

// Which game a stored name belongs to, by the suffixes and infixes of the store keys; the files
// of the writable folder are the Sudoku game's saved boards and last game.
std::string ownerOf(const std::string& name)
{
    // The order of the tests decides: the first match wins, and a setting that matches none counts
    // as Sudoku's. A new game's keys therefore need a test of their own above the last return.
    if (name.starts_with("file:")) {
        return "sudoku";
    }
    const std::string key = name.substr(std::string("setting:").size());
    if (key.find("lodata") != std::string::npos || endsWith(key, "lo")) {
        return "block";
    }
    if (key.find("SIX") != std::string::npos) {
        return "hex";
    }
    if (endsWith(key, "ZO")) {
        return "twenty";
    }
    // Collection-wide flags kept in the Sudoku store: any game may write them.
    if (key == "user_data_inters" || key == "user_data_videotype") {
        // No game has an empty name, so progressOf leaves these keys out for all of them.
        return "";
    }
    return "sudoku";
}

// Adds a node's texture before those of its children, depth first; a texture drawn by several
// nodes is listed once for each.
void collectTextures(const rapidjson::Value& node, std::vector<std::string>& textures)
{
    if (!node.IsObject()) {
        return;
    }
    if (node.HasMember("texture") && node["texture"].IsString()) {
        textures.emplace_back(node["texture"].GetString());
    }
    if (node.HasMember("children") && node["children"].IsArray()) {
        for (const auto& child : node["children"].GetArray()) {
            collectTextures(child, textures);
        }
    }
}

}  // namespace

const std::vector<Game>& games()
{
    // Built on the first call and not changed afterwards, so pointers to its elements stay valid
    // and games can be compared by address, as where() and its callers do.
    static const std::vector<Game> all = [] {
        std::vector<Game> built;
        for (const reliability::GameScript& script : reliability::gameScripts()) {
            built.push_back(gameOf(script));
        }
        return built;
    }();
    return all;
}

reliability::Snapshot progressOf(const Game& game, const reliability::Snapshot& all)
{
    reliability::Snapshot own;
    for (const auto& [name, value] : all) {
        if (ownerOf(name) == game.name) {
            own.emplace(name, value);
        }
    }
    return own;
}

void Trail::add(const std::string& line)
{
    lines_.push_back(line);
}

std::string Trail::lastSteps(std::size_t count) const
{
    std::ostringstream out;
    // With 100 lines and a count of 40 this starts at 60; with 12 lines it starts at 0, where a
    // plain unsigned subtraction would wrap.
    const std::size_t first = lines_.size() > count ? lines_.size() - count : 0;
    out << "after " << lines_.size() << " commands; the last " << (lines_.size() - first) << ":\n";
    for (std::size_t i = first; i < lines_.size(); ++i) {
        out << "  " << lines_[i] << "\n";
    }
    return out.str();
}

std::string Trail::sinceLastStart() const
{
    // Walks back until the line before first is the start marker, which itself stays out of the
    // result. Without a marker the whole trail is returned.
    std::size_t first = lines_.size();
    while (first > 0 && !lines_[first - 1].starts_with("# program started")) {
        --first;
    }
    std::string script;
    for (std::size_t i = first; i < lines_.size(); ++i) {
        script += lines_[i] + "\n";
    }
    return script;
}

// The trail is held by reference and must outlive the player. The constructor already starts the
// program and sends commands, so failures can be reported from here.
Player::Player(std::string dataDir, std::string scratch, unsigned seed, Trail& trail)
    : folder_(std::move(dataDir)), scratch_(std::move(scratch)), seed_(seed), trail_(trail)
{
    start();
}

void Player::start()
{
    ++runs_;
    visited_.clear();
    trail_.add("# program started (run " + std::to_string(runs_) + ")");
    // The new session is built before the assignment destroys the old one, so restart() must
    // finish the old process first. Each run gets its own seed and error file: seed 5 gives 6 and
    // stderr-1.txt, then 7 and stderr-2.txt.
    session_ = std::make_unique<reliability::DriverSession>(folder_.path(), seed_ + runs_,
                                                            scratch_ + "/stderr-" + std::to_string(runs_) + ".txt");
    EXPECT_TRUE(session_->started());
    // The launch layer's slide-in to the hub.
    send("frames 90");
}

rapidjson::Document Player::send(const std::string& command)
{
    // Recorded before it runs, so a command that hangs or ends the program is the last one in the
    // failure message.
    trail_.add(command);
    rapidjson::Document answer;
    const std::optional<std::string> line = session_->run(command, std::chrono::seconds(60));
    if (!line) {
        ADD_FAILURE() << "no answer to \"" << command << "\"\n" << trail_.lastSteps();
        answer.SetObject();
        return answer;
    }
    answer.Parse(line->c_str());
    // An answer whose "ok" is false passes through without a failure; callers judge it. The object
    // test comes first because HasMember may be called on objects alone.
    if (!answer.IsObject() || !answer.HasMember("ok")) {
        ADD_FAILURE() << "not an answer: " << *line << "\n" << trail_.lastSteps();
        answer.SetObject();
    }
    return answer;
}

void Player::play(const std::vector<std::string>& commands)
{
    for (const std::string& command : commands) {
        // The node is looked up just before its tap, so earlier commands in the list can bring it
        // onto the screen. A skipped tap does not stop the list: the waits after it are still
        // sent.
        if (!command.starts_with("tap ") || onScreen(command.substr(4))) {
            send(command);
        }
    }
}

bool Player::onScreen(const std::string& path)
{
    const rapidjson::Document answer = send("find " + path);
    if (!answer.HasMember("node")) {
        return false;
    }
    const rapidjson::Value& node = answer["node"];
    const double x = node["x"].GetDouble();
    const double y = node["y"].GetDouble();
    // Judges the node's reported point, not its extent. The far edges are outside: x = 749.5
    // passes, x = 750 does not.
    return x >= 0.0 && x < kDesignWidth && y >= 0.0 && y < kDesignHeight;
}

void Player::restart()
{
    // Needs an answer like any other command, and must come before finish(), which gives the exit
    // code checked here.
    send("quit");
    EXPECT_EQ(session_->finish(), 0) << trail_.lastSteps();
    start();
}

bool Player::atHub()
{
    const rapidjson::Document answer = send("find #101");
    // "ok" is tested before "node" is read, because reading an absent member is an error in
    // rapidjson.
    return answer.HasMember("ok") && answer["ok"].GetBool() && answer["node"]["kind"] == "Button";
}

const Game* Player::where()
{
    for (const Game& game : games()) {
        const rapidjson::Document answer = send("find " + game.sceneNode);
        if (answer.HasMember("ok") && answer["ok"].GetBool()) {
            // A query with a side effect: visited_ grows here and nowhere else, so a game that was
            // opened and left without a call to where() is not counted as visited.
            visited_.insert(game.name);
            return &game;
        }
    }
    return nullptr;
}

std::vector<std::string> Player::newLogLines()
{
    const rapidjson::Document answer = send("log");
    std::vector<std::string> lines;
    if (answer.HasMember("lines") && answer["lines"].IsArray()) {
        for (const auto& line : answer["lines"].GetArray()) {
            lines.emplace_back(line.GetString());
        }
    }
    return lines;
}

long Player::objects()
{
    const rapidjson::Document answer = send("objects");
    // -1 marks an answer without a usable count, which no real count can equal.
    return answer.HasMember("objects") && answer["objects"].IsInt64() ? static_cast<long>(answer["objects"].GetInt64())
                                                                      : -1;
}

std::vector<std::string> Player::texturesUnder(const std::string& path)
{
    const rapidjson::Document answer = send(path.empty() ? "dump" : "dump " + path);
    std::vector<std::string> textures;
    // A path that finds nothing gives an empty list, which foreignTextures would pass, so callers
    // must check for emptiness themselves.
    if (answer.HasMember("node")) {
        collectTextures(answer["node"], textures);
    }
    return textures;
}

std::vector<std::string> missingResourceLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> missing;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(missing),
                 [](const std::string& line) { return line.starts_with(tw::MissingResources::kPrefix); });
    return missing;
}

std::vector<std::string> foreignTextures(const std::vector<std::string>& textures, const std::string& folder)
{
    std::vector<std::string> foreign;
    std::copy_if(textures.begin(), textures.end(), std::back_inserter(foreign),
                 [&folder](const std::string& texture) { return !texture.starts_with(folder); });
    return foreign;
}

}  // namespace journeys
