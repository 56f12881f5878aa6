#pragma once
// The scripted driver: one command a line in, one JSON object a line out. The protocol is public
// (docs/driver.md); acceptance tests drive the product through it.

#include <iosfwd>
#include <string>
#include <string_view>

#include "desktop/DriverCommand.h"

namespace tw {
class Application;
}

namespace desktop {

class Host;
class StandInActivity;

class Driver {
public:
    Driver(Host& host, StandInActivity& activity, tw::Application& application);

    struct Reply {
        /// The JSON answer; empty for blank and comment lines.
        std::string answer;
        bool quit = false;
    };
    Reply handle(std::string_view line);
    /// Answers every line of `script` until its end, `quit`, or a quit the program asks for
    /// itself (Ctrl+Q, or a game's), which runs the application's background step first.
    void run(std::istream& script, std::ostream& answers);

private:
    std::string execute(const DriverCommand& command);
    std::string runFrames(unsigned long frames);
    std::string touchPhase(const DriverCommand& command);
    std::string touch(const tw::Vec2& point);
    std::string tap(const NodePath& path);
    std::string drag(const DriverCommand& command);
    std::string dump(const NodePath& path, bool children);
    std::string setting(const std::string& key);
    std::string file(const std::string& name);
    std::string video(VideoRequest request);
    std::string calls();
    std::string sounds();
    std::string log();
    std::string objects();
    std::string screenshot(const std::string& path);
    std::string lifecycle(bool background);
    std::string key(const DriverCommand& command);
    /// One key going down or up, or the window's own answer to it; then a frame.
    void keyPhase(const DriverCommand& command, bool pressed);

    Host& _host;
    StandInActivity& _activity;
    tw::Application& _application;
    /// Ctrl+Q was pressed: the script ends as a closed window does.
    bool _quitByKey = false;
};

}  // namespace desktop
