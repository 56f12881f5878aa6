#pragma once
// A player's journey through the whole collection, driven through the scripted driver in one
// long-lived child process (restarted on the same data folder when the journey asks): the games
// as the driver sees them, and the checks that must hold after every step.

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/DataFolder.h"
#include "tests/reliability/DriverSession.h"

namespace journeys {

/// One game as a journey uses it: stable node names, hub tag, its resource folder and its moves.
struct Game {
    std::string name;
    int hubTag = 0;
    /// A node that exists only while the game's scene runs.
    std::string sceneNode;
    /// The top folder of its resources ("sd/", "10/", "6/", "20/"): every texture it draws is there.
    std::string folder;
    /// A subtree that must draw the game's own art as soon as the game is up.
    std::string signature;
    /// The commands after the hub tap until the game takes touches.
    std::vector<std::string> open;
    /// Moves a player makes, each a few driver commands; some change nothing (a piece that does
    /// not fit, a given cell), most store progress.
    std::vector<std::vector<std::string>> moves;
    /// From the game's playing screen back to the hub.
    std::vector<std::string> leave;
};

/// The games of this build.
const std::vector<Game>& games();

/// The stored values of one game (settings and files it owns), from a snapshot of the folder.
reliability::Snapshot progressOf(const Game& game, const reliability::Snapshot& all);

/// What the last steps were, for a failure message.
class Trail {
public:
    void add(const std::string& line);
    std::string lastSteps(std::size_t count = 40) const;
    /// The commands since the program last started: a driver script that replays them.
    std::string sinceLastStart() const;

private:
    std::vector<std::string> lines_;
};

/// The program under the driver on one data folder, restartable.
class Player {
public:
    Player(std::string dataDir, std::string scratch, unsigned seed, Trail& trail);

    /// Sends one command; its parsed answer (an object whose "ok" may be false). A command that gets
    /// no answer fails the test and answers an empty object.
    rapidjson::Document send(const std::string& command);
    /// Sends each command; a tap only when its node is on the screen (the driver would touch a
    /// node moved off the screen too, where no finger can).
    void play(const std::vector<std::string>& commands);
    bool onScreen(const std::string& path);
    /// Ends the program (quit) and starts it again on the same folder, up to the hub.
    void restart();
    /// The game whose scene runs, or nullptr at the hub (or nowhere known).
    const Game* where();
    bool atHub();
    /// The debug lines since the last call.
    std::vector<std::string> newLogLines();
    /// The live engine objects.
    long objects();
    /// The textures drawn by every node of the subtree at `path` (of the whole scene when empty).
    std::vector<std::string> texturesUnder(const std::string& path);
    /// The folder as it is stored now.
    reliability::Snapshot stored() const { return folder_.snapshot(); }
    const reliability::DataFolder& folder() const { return folder_; }
    /// Games whose scene ran in this process.
    const std::set<std::string>& visited() const { return visited_; }

private:
    void start();

    reliability::DataFolder folder_;
    std::string scratch_;
    unsigned seed_;
    int runs_ = 0;
    Trail& trail_;
    std::unique_ptr<reliability::DriverSession> session_;
    std::set<std::string> visited_;
};

/// Lines of `lines` that report a missing resource.
std::vector<std::string> missingResourceLines(const std::vector<std::string>& lines);

/// Textures (relative to the resource folder) drawn outside `folder`.
std::vector<std::string> foreignTextures(const std::vector<std::string>& textures, const std::string& folder);

}  // namespace journeys
