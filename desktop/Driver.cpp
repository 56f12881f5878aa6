#include "desktop/Driver.h"

#include <climits>
#include <istream>
#include <map>
#include <ostream>
#include <utility>

#include "desktop/Host.h"
#include "desktop/Json.h"
#include "desktop/Numbers.h"
#include "desktop/QuitSignals.h"
#include "desktop/StandInActivity.h"
#include "desktop/WindowKeys.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/Settings.h"

namespace desktop {

namespace {

using Code = tw::EventTouch::EventCode;

// A node's own flag says nothing of its parents, so one hidden ancestor is enough for false.
bool shownWithAncestors(const tw::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// An empty list still writes the key, with an empty array.
void writeStrings(Answer& answer, std::string_view key, const std::vector<std::string>& items)
{
    answer.key(key);
    answer.json().StartArray();
    for (const std::string& item : items) {
        answer.string(item);
    }
    answer.json().EndArray();
}

// A property list that parses is answered as JSON; anything else as its text.
bool looksLikePropertyList(const std::string& name, const std::string& text)
{
    // Either sign is enough, so a property list stored under another extension is tried too.
    return name.ends_with(".plist") || text.find("<plist") != std::string::npos;
}

// The description holds the value as text, and its type picks the JSON form: "12" of type int is
// written as 12, of another type such as a string as "12". An int whose text does not parse also
// falls through to the string branch, so its text is not lost.
void writeSettingValue(Answer& answer, const tw::Settings::Description& description)
{
    answer.key("value");
    if (!description.present) {
        answer.json().Null();
    } else if (description.type == "bool") {
        answer.json().Bool(description.value == "true");
    } else if (const auto number = description.type == "int"
                                       ? parseInteger<long long>(description.value, LLONG_MIN, LLONG_MAX)
                                       : std::nullopt) {
        answer.json().Int64(*number);
    } else {
        answer.string(description.value);
    }
}

}  // namespace

// Only references are kept, so the host, the activity and the application must outlive the driver.
Driver::Driver(Host& host, StandInActivity& activity, tw::Application& application)
    : _host(host), _activity(activity), _application(application)
{
}

void Driver::run(std::istream& script, std::ostream& answers)
{
    std::string line;
    // The signal is tested before the read, so a pending quit does not wait for another line.
    while (!quitSignalled() && std::getline(script, line)) {
        const Reply reply = handle(line);
        if (!reply.answer.empty()) {
            // Flushed per answer, so a program that waits for one answer before it sends the next
            // command is not left hanging.
            answers << reply.answer << '\n' << std::flush;
        }
        // Returning here skips the signal check below; handle has already run the background step
        // if one was due, and it must not run twice.
        if (reply.quit) {
            return;
        }
    }
    if (quitSignalled()) {
        _application.applicationDidEnterBackground();
    }
}

Driver::Reply Driver::handle(std::string_view line)
{
    const ParsedLine parsed = parseDriverCommand(line);
    if (!parsed.command) {
        return {Answer::failure(parsed.error), false};
    }
    const DriverCommand& command = *parsed.command;
    if (command.verb == Verb::NOTHING) {
        return {};
    }
    // The command runs before the quit flags are read, because its own key or frames may raise
    // them. The exchange clears the key flag as it reads it, so one press ends one script.
    std::string answer = execute(command);
    const bool quitAsked = std::exchange(_quitByKey, false) || tw::Application::takeQuitRequest();
    if (quitAsked) {
        _application.applicationDidEnterBackground();
    }
    // A plain quit command ends the script without the background step above.
    return {std::move(answer), quitAsked || command.verb == Verb::QUIT};
}

std::string Driver::execute(const DriverCommand& command)
{
    switch (command.verb) {
    case Verb::FRAMES:
        return runFrames(command.frames);
    case Verb::WAIT:
        // Shares the path of the frames command, so the answer to a wait is a number of frames as
        // well.
        return runFrames(tw::HeadlessBackend::framesFor(command.seconds));
    case Verb::TOUCH:
        return touch(command.point);
    case Verb::DOWN:
    case Verb::MOVE:
    case Verb::UP:
    case Verb::CANCEL:
        return touchPhase(command);
    case Verb::TAP:
        return tap(command.path);
    case Verb::DRAG:
        return drag(command);
    case Verb::DUMP:
        return dump(command.path, true);
    case Verb::FIND:
        return dump(command.path, false);
    case Verb::SETTING:
        return setting(command.argument);
    case Verb::FILE:
        return file(command.argument);
    case Verb::BACKGROUND:
    case Verb::FOREGROUND:
        return lifecycle(command.verb == Verb::BACKGROUND);
    case Verb::VIDEO:
        return video(command.video);
    case Verb::CALLS:
        return calls();
    case Verb::SOUNDS:
        return sounds();
    case Verb::LOG:
        return log();
    case Verb::OBJECTS:
        return objects();
    case Verb::SCREENSHOT:
        return screenshot(command.argument);
    case Verb::KEY:
    case Verb::KEYDOWN:
    case Verb::KEYUP:
        return key(command);
    // Nothing to carry out: handle ends the script by looking at the verb, and the answer is an
    // empty success.
    case Verb::QUIT:
    case Verb::NOTHING:
        break;
    }
    return Answer().text();
}

std::string Driver::runFrames(unsigned long frames)
{
    // A quit signal cuts a long wait short.
    for (unsigned long i = 0; i < frames && !quitSignalled(); ++i) {
        _host.step();
    }
    Answer answer;
    answer.key("frames");
    answer.json().Uint64(frames);
    return answer.text();
}

std::string Driver::touchPhase(const DriverCommand& command)
{
    // `at` throws for a verb that is not in the table, so a new phase in execute needs an entry
    // here.
    static const std::map<Verb, Code> codes = {
        {Verb::DOWN, Code::BEGAN}, {Verb::MOVE, Code::MOVED}, {Verb::UP, Code::ENDED}, {Verb::CANCEL, Code::CANCELLED}};
    tw::HeadlessBackend::touch(codes.at(command.verb), command.point);
    _host.step();
    return Answer().text();
}

std::string Driver::key(const DriverCommand& command)
{
    // KEY passes both tests and becomes a press and a release, two frames in total; KEYDOWN passes
    // the first and KEYUP the second.
    if (command.verb != Verb::KEYUP) {
        keyPhase(command, true);
    }
    if (command.verb != Verb::KEYDOWN) {
        keyPhase(command, false);
    }
    return Answer().text();
}

void Driver::keyPhase(const DriverCommand& command, bool pressed)
{
    const auto toggleFullScreen = [this] { _host.toggleFullScreen(); };
    // Window keys are offered first, and one that is answered there does not reach the backend.
    // The quit flag goes along for handle to pick up afterwards. A frame follows in both cases.
    if (!answerWindowKey(command.key, command.modifiers, pressed, _quitByKey, toggleFullScreen)) {
        tw::HeadlessBackend::key(command.key, pressed, command.modifiers);
    }
    _host.step();
}

std::string Driver::touch(const tw::Vec2& point)
{
    tw::HeadlessBackend::touch(Code::BEGAN, point);
    // The press gets a frame of its own, so the application sees it before the release arrives.
    _host.step();
    tw::HeadlessBackend::touch(Code::ENDED, point);
    _host.step();
    return Answer().text();
}

std::string Driver::tap(const NodePath& path)
{
    tw::Node* node = findNode(tw::Director::getInstance()->getRunningScene(), path);
    if (node == nullptr) {
        return Answer::failure("no node at " + describe(path));
    }
    if (!shownWithAncestors(node)) {
        return Answer::failure("node " + describe(path) + " is hidden");
    }
    const tw::Size& size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the position and scale of
    // its parents count. A 200 x 80 node is touched at its local point (100, 40).
    const tw::Vec2 centre = node->convertToWorldSpace(tw::Vec2{size.width * 0.5f, size.height * 0.5f});
    // Do not use `node` or `size` after this call: the two frames may remove the node. The answer
    // is built from the copied centre.
    touch(centre);
    Answer answer;
    answer.key("x");
    answer.number(centre.x);
    answer.key("y");
    answer.number(centre.y);
    return answer.text();
}

std::string Driver::drag(const DriverCommand& command)
{
    tw::HeadlessBackend::touch(Code::BEGAN, command.point);
    _host.step();
    // Starts at 1 because the press already covers the start, and the last step has t = 1, the
    // exact end. From (0, 0) to (100, 0) in 10 steps the moves land on 10, 20 and so on to 100,
    // and the whole drag takes 1 + 10 + 1 = 12 frames.
    for (unsigned i = 1; i <= command.steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(command.steps);
        tw::HeadlessBackend::touch(Code::MOVED, command.point.lerp(command.to, t));
        _host.step();
    }
    tw::HeadlessBackend::touch(Code::ENDED, command.to);
    _host.step();
    return Answer().text();
}

std::string Driver::dump(const NodePath& path, bool children)
{
    tw::Node* scene = tw::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return Answer::failure("no scene is running");
    }
    // An empty path means the scene itself. The scene was checked first, so that a missing scene
    // and a wrong path give different failures.
    tw::Node* node = path.empty() ? scene : findNode(scene, path);
    if (node == nullptr) {
        return Answer::failure("no node at " + describe(path));
    }
    Answer answer;
    answer.key("node");
    writeNode(answer, *node, children);
    return answer.text();
}

// An unknown key is not a failure: it is answered with present false and null for both type and
// value.
std::string Driver::setting(const std::string& key)
{
    const tw::Settings::Description description = tw::Settings::getInstance()->describe(key);
    Answer answer;
    answer.key("key");
    answer.string(key);
    answer.key("present");
    answer.json().Bool(description.present);
    answer.key("type");
    if (description.present) {
        answer.string(description.type);
    } else {
        answer.json().Null();
    }
    writeSettingValue(answer, description);
    return answer.text();
}

std::string Driver::file(const std::string& name)
{
    // The name is checked before it is joined to the folder's path, as the check takes the bare
    // name.
    if (!tw::FileUtils::isContainedName(name)) {
        return Answer::failure("file names stay inside the writable folder: " + name);
    }
    tw::FileUtils* files = tw::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    if (!files->isFileExist(path)) {
        return Answer::failure("no file " + name + " in the writable folder");
    }
    const std::string text = files->getStringFromFile(path);
    Answer answer;
    answer.key("name");
    answer.string(name);
    std::string fault;
    // Text that looks like a property list but does not parse is answered as text along with the
    // parser's fault. When parsing is not tried, the fault stays empty and is left out.
    const auto plist = looksLikePropertyList(name, text) ? tw::PropertyList::parse(text, &fault) : std::nullopt;
    if (plist) {
        answer.key("plist");
        writeValue(answer.json(), *plist);
    } else {
        answer.key("text");
        answer.string(text);
        if (!fault.empty()) {
            answer.key("fault");
            answer.string(fault);
        }
    }
    return answer.text();
}

// The application is called directly and no frame is stepped. The current state is not tracked, so
// two background commands in a row both reach it.
std::string Driver::lifecycle(bool background)
{
    if (background) {
        _application.applicationDidEnterBackground();
    } else {
        _application.applicationWillEnterForeground();
    }
    return Answer().text();
}

std::string Driver::video(VideoRequest request)
{
    switch (request) {
    case VideoRequest::READY:
    case VideoRequest::NONE:
        // READY passes true and NONE passes false.
        _activity.setVideoReady(request == VideoRequest::READY);
        break;
    case VideoRequest::CLOSE:
        _activity.closeVideo();
        break;
    }
    return Answer().text();
}

std::string Driver::calls()
{
    Answer answer;
    writeStrings(answer, "calls", _activity.takeCalls());
    return answer.text();
}

std::string Driver::sounds()
{
    Answer answer;
    answer.key("sounds");
    answer.json().StartArray();
    for (const tw::SoundCall& call : tw::SoundPlayer::getInstance()->takeRecordedCalls()) {
        answer.json().StartObject();
        answer.key("operation");
        answer.string(call.operation);
        answer.key("file");
        answer.string(call.file);
        answer.json().EndObject();
    }
    answer.json().EndArray();
    return answer.text();
}

std::string Driver::log()
{
    Answer answer;
    writeStrings(answer, "lines", tw::Log::capture());
    return answer.text();
}

std::string Driver::objects()
{
    Answer answer;
    answer.key("objects");
    answer.json().Uint64(tw::Ref::liveCount());
    return answer.text();
}

std::string Driver::screenshot(const std::string& path)
{
    // No frame is stepped first, so the picture shows what the previous command left.
    const std::string error = _host.screenshot(path);
    if (!error.empty()) {
        return Answer::failure(error);
    }
    Answer answer;
    answer.key("file");
    answer.string(path);
    return answer.text();
}

}  // namespace desktop
