// A disk that says no while a game is played: the disk fills up (the program may grow no file), the
// data folder is made read-only, removed, or its path becomes a file. Each game is played through the driver while
// writes fail, then writes work again for the next change. The program must answer every command,
// log one line per kind of failure (not one per move), keep what was stored before intact (never
// set the database aside for a failed write), store everything of the run at the next change once
// it can, and start again on the folder.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/DataFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/reliability/GameScripts.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 11;

// How the disk says no, and how it stops saying it.
struct DiskFault {
    const char* name;
    std::function<void(pid_t program, const fs::path& folder)> begin;
    std::function<void(pid_t program, const fs::path& folder)> end;
    // The folder keeps what was stored before the fault (it is not removed).
    bool keepsTheFolder;
    // Settings cannot be stored either (a read-only folder still lets the open database be written).
    bool stopsTheStore;
    // Permissions must stop the program's writes: a test run as root starts it as another user.
    bool needsAUser;
};

void limitFileSizes(pid_t program, rlim_t bytes)
{
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &limit, nullptr), 0);
}

const DiskFault kFaults[] = {
    {"disk full", [](pid_t program, const fs::path&) { limitFileSizes(program, 0); },
     [](pid_t program, const fs::path&) { limitFileSizes(program, RLIM_INFINITY); }, true, true, false},
    {"folder made read-only", [](pid_t, const fs::path& folder) { fs::permissions(folder, fs::perms(0555)); },
     [](pid_t, const fs::path& folder) { fs::permissions(folder, fs::perms(0755)); }, true, false, true},
    // The store sees its file gone and makes folder and file again at once.
    {"folder removed", [](pid_t, const fs::path& folder) { fs::remove_all(folder); }, [](pid_t, const fs::path&) {},
     false, false, false},
    {"folder's path is a file",
     [](pid_t, const fs::path& folder) {
         fs::remove_all(folder);
         std::ofstream(folder) << "in the way";
     },
     [](pid_t, const fs::path& folder) { fs::remove(folder); }, false, true, false},
};

// The user the program runs as for a fault that needs one: nobody, when the test is root.
std::optional<uid_t> programUser(const DiskFault& fault, const fs::path& folder)
{
    constexpr uid_t kNobody = 65534;
    if (!fault.needsAUser || ::geteuid() != 0) {
        return std::nullopt;
    }
    fs::create_directories(folder);
    EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    fs::permissions(folder.parent_path(), fs::perms(0711));
    return kNobody;
}

// The stored state after every command of a run without faults.
std::vector<Snapshot> referenceStates(const GameScript& script, const tw::testing::TempFolder& scratch)
{
    const DataFolder folder(scratch / "reference");
    DriverSession session(folder.path(), kSeed, scratch / "reference-stderr.txt");
    std::vector<Snapshot> after;
    for (const std::string& command : script.commands) {
        const auto answer = session.run(command);
        EXPECT_TRUE(answer && answer->starts_with(R"({"ok":true)")) << command << " -> " << answer.value_or("nothing");
        after.push_back(folder.snapshot());
    }
    EXPECT_EQ(session.finish(), 0);
    return after;
}

// The first command from `from` on that stores something.
std::size_t nextStoringCommand(const std::vector<Snapshot>& after, std::size_t from)
{
    while (from < after.size() && after[from] == after[from - 1]) {
        ++from;
    }
    return from;
}

// The log lines of the driver's `log` answer.
std::vector<std::string> logLines(DriverSession& session)
{
    const auto answer = session.run("log");
    std::vector<std::string> lines;
    if (!answer) {
        return lines;
    }
    const std::regex line(R"re("((?:[^"\\]|\\.)*)")re");
    const std::string body = answer->substr(std::min(answer->find('['), answer->size()));
    for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it) {
        lines.push_back((*it)[1]);
    }
    return lines;
}

// A failure line with the names that change from write to write (keys, files) taken out: lines of
// one kind read the same.
std::string kindOf(const std::string& line)
{
    static const std::regex names(R"re(\\"[^\\]*\\"| /[^ ;:()]*)re");
    return std::regex_replace(line, names, " NAME");
}

Snapshot settingsOf(const Snapshot& snapshot)
{
    Snapshot settings;
    std::copy_if(snapshot.begin(), snapshot.end(), std::inserter(settings, settings.end()),
                 [](const auto& entry) { return entry.first.starts_with("setting:"); });
    return settings;
}

bool isFailure(const std::string& line)
{
    return line.find("cannot") != std::string::npos;
}

class FullDisk : public ::testing::TestWithParam<GameScript> {};

TEST_P(FullDisk, PlayGoesOnAndTheNextChangeIsStoredOnceWritesWork)
{
    const GameScript& script = GetParam();
    const tw::testing::TempFolder scratch;
    const std::vector<Snapshot> reference = referenceStates(script, scratch);
    const std::size_t faultFrom = script.commands.size() / 3;
    const std::size_t faultTo = 2 * script.commands.size() / 3;
    const std::size_t nextChange = nextStoringCommand(reference, faultTo + 1);
    ASSERT_NE(reference[faultTo], reference[faultFrom - 1]) << "the game must store something while writes fail";
    ASSERT_LT(nextChange, script.commands.size()) << "the script must store something after the fault";

    for (const DiskFault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        const fs::path folderPath = scratch / ("data-" + std::to_string(&fault - kFaults));
        const DataFolder folder(folderPath.string());
        DriverSession session(folder.path(), kSeed, scratch / "stderr.txt", programUser(fault, folderPath));
        const auto play = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i <= to; ++i) {
                const auto answer = session.run(script.commands[i], std::chrono::seconds(60));
                ASSERT_TRUE(answer && answer->starts_with(R"({"ok":true)"))
                    << "command " << i << ": " << script.commands[i] << " -> " << answer.value_or("no answer");
            }
        };
        ASSERT_NO_FATAL_FAILURE(play(0, faultFrom - 1));
        logLines(session);
        const Snapshot before = folder.snapshot();
        ASSERT_NO_FATAL_FAILURE(fault.begin(session.pid(), folderPath));
        ASSERT_NO_FATAL_FAILURE(play(faultFrom, faultTo));
        const std::vector<std::string> whileFailing = logLines(session);
        if (fault.keepsTheFolder && fault.stopsTheStore) {
            EXPECT_EQ(folder.snapshot(), before) << "what was stored before the fault changed";
        }
        ASSERT_NO_FATAL_FAILURE(fault.end(session.pid(), folderPath));
        ASSERT_NO_FATAL_FAILURE(play(faultTo + 1, nextChange));
        const std::vector<std::string> afterwards = logLines(session);

        std::map<std::string, int> kinds;
        for (const std::string& line : whileFailing) {
            if (isFailure(line)) {
                ++kinds[kindOf(line)];
            }
        }
        if (fault.stopsTheStore) {
            EXPECT_FALSE(kinds.empty()) << "failed writes must be logged";
        }
        for (const auto& [kind, count] : kinds) {
            EXPECT_LE(count, 1) << "logged " << count << " times: " << kind;
        }

        for (const std::string& line : afterwards) {
            EXPECT_FALSE(isFailure(line)) << "once writes work: " << line;
        }
        // The next change stores every setting the run changed so far, and property lists are
        // written whole whenever the game saves them: with the folder kept, the run ends with the
        // state of the run without faults, and each kind of failure has logged its end. A folder
        // made again holds what was written since.
        if (fault.keepsTheFolder) {
            EXPECT_EQ(settingsOf(folder.snapshot()), settingsOf(reference[nextChange]));
            ASSERT_NO_FATAL_FAILURE(play(nextChange + 1, script.commands.size() - 1));
            EXPECT_EQ(folder.snapshot(), reference.back());
            std::vector<std::string> toTheEnd = logLines(session);
            toTheEnd.insert(toTheEnd.begin(), afterwards.begin(), afterwards.end());
            for (const char* store : {"Settings: ", "FileUtils: "}) {
                const auto from = [store](const std::string& line) { return line.starts_with(store); };
                const bool failed = std::any_of(whileFailing.begin(), whileFailing.end(),
                                                [&](const std::string& line) { return from(line) && isFailure(line); });
                const bool ended = std::any_of(toTheEnd.begin(), toTheEnd.end(), [&](const std::string& line) {
                    return from(line) && line.find("can be written again") != std::string::npos;
                });
                EXPECT_EQ(ended, failed) << store << "logs the end of its failures, and only then";
            }
        } else {
            EXPECT_FALSE(settingsOf(folder.snapshot()).empty());
        }
        EXPECT_EQ(session.finish(), 0);
        EXPECT_EQ(folder.integrity(), "ok");
        EXPECT_EQ(folder.corruptCopies(), std::vector<std::string>{});
        EXPECT_EQ(folder.brokenPropertyLists(), std::vector<std::string>{});
        DriverSession restart(folder.path(), kSeed, scratch / "restart-stderr.txt");
        EXPECT_EQ(restart.run("frames 5").value_or("no answer"), R"({"ok":true,"frames":5})");
        EXPECT_EQ(restart.finish(), 0);
        EXPECT_EQ(folder.corruptCopies(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Games, FullDisk, ::testing::ValuesIn(gameScripts()),
                         [](const ::testing::TestParamInfo<GameScript>& game) { return game.param.game; });

}  // namespace
}  // namespace reliability
