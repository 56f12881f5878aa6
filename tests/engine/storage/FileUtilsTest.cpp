/*
 * Checks file lookup, reading and writing against real temporary folders. Lookup goes through the
 * search paths to the resource root and remembers its answers; writing goes through a temporary
 * file that is renamed over the target, so a failure leaves the old file whole. The fixture's
 * tests share the FileUtils singleton, so its root and search paths are reset around them, and
 * several tests undo the writable folder they set. Log::capture() hands over the collected lines
 * and empties the store, so each call shows what was logged since the last one.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/PropertyList.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {
namespace {

using tw::testing::TempFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    // The singleton outlives each test, so the root, search paths and log lines left by an earlier
    // one have to go before the body runs.
    void SetUp() override {
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
        Log::clearCaptured();
    }
    void TearDown() override { files->setSearchPaths({}); }

    // True if the folder has exactly one entry and it bears this name. Subfolders count as entries
    // but are not entered. The write tests use it to prove that no temporary file stays behind.
    bool onlyFileIs(const std::string& folder, const std::string& name) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names == std::vector<std::string>{name};
    }

    TempFolder root;
    FileUtils* files = FileUtils::getInstance();
};

// a.txt exists at all three levels, b.txt only in sd/ and c.txt only in the root, so the lookups
// stop at different stages. The name sd/b.txt is found from the root, as neither search folder has
// an sd/ of its own.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    root.write("hd/a.txt", "hd");
    root.write("sd/a.txt", "sd");
    root.write("sd/b.txt", "sd-b");
    root.write("a.txt", "root");
    root.write("c.txt", "root-c");
    files->addSearchPath("sd");
    files->addSearchPath("hd", true);
    files->addSearchPath("sd"); // already there: not added twice

    // Folders added by relative name come back as full paths with a trailing slash.
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root / "hd/", root / "sd/"}));
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"a.txt", root / "hd/a.txt"},
        {"b.txt", root / "sd/b.txt"},
        {"c.txt", root / "c.txt"},
        {"sd/b.txt", root / "sd/b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
    }
    // Passing over a search folder that lacks the file is normal and not logged.
    EXPECT_TRUE(Log::capture().empty());

    // a.txt was resolved to hd/ above, so the next check also shows that a new list drops
    // remembered paths. Relative and full folder names can be mixed.
    files->setSearchPaths({"sd", root / "hd"});
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root / "sd/a.txt");
}

// A front add moves a folder that is already listed, while a back add leaves it where it is. From
// a b c, moving c to the front gives c a b, and then a gives a c b. With b a, adding a at the back
// changes nothing. The folders need not exist on disk.
TEST_F(FileUtilsTest, EachFolderIsListedOnceAndTheFrontMovesIt) {
    struct Add {
        const char* folder;
        bool front;
    };
    const struct {
        std::vector<Add> adds;
        std::vector<std::string> order;
    } cases[] = {
        {{{"a", true}, {"b", true}, {"a", true}}, {"a", "b"}},
        {{{"a", false}, {"b", false}, {"c", false}, {"b", true}}, {"b", "a", "c"}},
        {{{"a", false}, {"b", false}, {"c", false}, {"c", true}, {"a", true}}, {"a", "c", "b"}},
        {{{"a", false}, {"b", false}, {"a", false}}, {"a", "b"}},
        {{{"a", true}, {"b", true}, {"a", false}}, {"b", "a"}},
        {{{"a", false}, {"a", true}}, {"a"}},
    };
    for (const auto& c : cases) {
        files->setSearchPaths({});
        std::string added;
        for (const Add& add : c.adds) {
            files->addSearchPath(add.folder, add.front);
            // Builds a trace such as "a^ b^ a^ " for the failure message, with ^ marking a front
            // add.
            added += std::string(add.folder) + (add.front ? "^ " : " ");
        }
        std::vector<std::string> expected;
        for (const std::string& folder : c.order) {
            expected.push_back(root / (folder + "/"));
        }
        EXPECT_EQ(files->getSearchPaths(), expected) << "after " << added;
    }
}

TEST_F(FileUtilsTest, MovingAFolderToTheFrontForgetsResolvedPaths) {
    root.write("a/x.png", "a");
    root.write("b/x.png", "b");
    files->addSearchPath("a", true);
    files->addSearchPath("b", true);
    // This lookup puts b/x.png into the cache; without it the last check would pass even if the
    // move forgot nothing.
    ASSERT_EQ(files->fullPathForFilename("x.png"), root / "b/x.png");
    files->addSearchPath("a", true);
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "a/x.png");
}

TEST_F(FileUtilsTest, ResolvedPathsAreCachedUntilPurged) {
    root.write("late/x.png", "later");
    root.write("x.png", "first");
    files->addSearchPath("late");
    // early/ does not exist yet. It is listed ahead of late/ so that a file appearing there later
    // would win a fresh lookup.
    files->addSearchPath("early", true);
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "late/x.png");

    root.write("early/x.png", "new");
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "late/x.png");
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "early/x.png");

    // Deleting through FileUtils drops the remembered path by itself, while the direct
    // std::filesystem::remove further down goes unnoticed until a purge.
    ASSERT_TRUE(files->removeFile(root / "early/x.png"));
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "late/x.png");

    // isFileExist answers a relative name from the same cache, an absolute one from the disk.
    std::filesystem::remove(root / "late/x.png");
    EXPECT_TRUE(files->isFileExist("x.png"));
    EXPECT_FALSE(files->isFileExist(root / "late/x.png"));
    files->purgeCachedEntries();
    EXPECT_TRUE(files->isFileExist("x.png"));
    EXPECT_EQ(files->fullPathForFilename("x.png"), root / "x.png");
}

// Strings and containers come back empty and data comes back null. The log line names the places
// searched, which is just the resource root when there are no search paths.
TEST_F(FileUtilsTest, MissingFilesReadAsEmptyWithALogLine) {
    EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
    EXPECT_EQ(Log::capture(), std::vector<std::string>{"missing resource: file \"nope.png\"; search paths: resource root"});
    EXPECT_EQ(files->getStringFromFile("nope.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("nope.bin").isNull());
    EXPECT_TRUE(files->getValueMapFromFile("nope.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("nope.plist").empty());
    EXPECT_EQ(files->getStringFromFile(root / "absent.txt"), "");
    EXPECT_FALSE(files->isFileExist("nope.txt"));
    EXPECT_FALSE(files->isFileExist(""));
    root.write("dir/inner.txt", "x");
    EXPECT_FALSE(files->isFileExist("dir")); // a folder is not a file
}

TEST_F(FileUtilsTest, ReadsWholeFiles) {
    // The length is given because the text holds a zero byte. With the 0xff after it, this shows
    // that reading neither stops at a terminator nor changes bytes.
    const std::string bytes("line1\nline2\0\xff", 13);
    const std::string path = root.write("blob.bin", bytes);
    EXPECT_EQ(files->getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files->getDataFromFile(path).view(), bytes);
    EXPECT_EQ(files->fullPathForFilename(path), path);
    EXPECT_TRUE(files->isFileExist("blob.bin"));
    EXPECT_TRUE(files->isFileExist(path));
    // Files are read in blocks: empty ones and ones ending on, or just past, a block's end come whole.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1} << 16, (std::size_t{1} << 17) + 7}) {
        std::string pattern(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // i * 131 alone repeats every 256 bytes, so a doubled or swapped block of 65536 bytes
            // would look right. The i / 251 term shifts the values by 5 or 6 (mod 256) from one
            // such block to the next, which makes a mix-up visible.
            pattern[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
        }
        root.write("sized.bin", pattern);
        EXPECT_EQ(files->getStringFromFile("sized.bin"), pattern) << size << " bytes";
    }
}

TEST_F(FileUtilsTest, WritablePathFollowsTheEnvironmentAndTheOverride) {
    TempFolder home;
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls back to .local/share
    // under HOME.
    const struct {
        const char* name;
        const char* xdg;
        std::string expected;
    } cases[] = {
        {"xdg set", "xdg", home / "xdg/tarnwick-puzzles/"},
        {"xdg empty", "", home / ".local/share/tarnwick-puzzles/"},
        {"xdg relative", "relative/dir", home / ".local/share/tarnwick-puzzles/"},
    };
    const char* savedHome = std::getenv("HOME");
    // Copied into a string because the setenv call below may invalidate the pointer from getenv.
    const std::string oldHome = savedHome != nullptr ? savedHome : "";
    ::setenv("HOME", home.path().c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty and the relative value, told apart by their first character, are passed on as
        // they are, while "xdg" becomes a full path below the temporary home.
        const std::string xdg = c.xdg[0] == '\0' || c.xdg[0] == 'r' ? std::string(c.xdg) : home / c.xdg;
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        files->setWritablePath("");
        // An empty override falls back to the environment's folder.
        EXPECT_EQ(files->getWritablePath(), c.expected);
        // By now the folder has been created, missing parents included.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    files->setWritablePath(home / "custom");
    EXPECT_EQ(files->getWritablePath(), home / "custom/");
    EXPECT_TRUE(std::filesystem::is_directory(home / "custom"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", oldHome.c_str(), 1);
}

// Covers negative, fractional, text, boolean and nested values. The second write goes to the same
// path, so it also replaces an existing file.
TEST_F(FileUtilsTest, PropertyListFilesRoundTrip) {
    ValueMap map{{"level", Value(3)}, {"cells", Value(ValueVector{Value(-1), Value(2.5)})}};
    const std::string path = root / "save.plist";
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    EXPECT_EQ(files->getValueMapFromFile(path), map);
    ASSERT_TRUE(files->writeValueVectorToFile(ValueVector{Value("a"), Value(true)}, path));
    EXPECT_EQ(files->getValueVectorFromFile(path), (ValueVector{Value("a"), Value(true)}));
    EXPECT_TRUE(onlyFileIs(root.path(), "save.plist")); // no temporary file left behind
}

TEST_F(FileUtilsTest, FailedRenameLeavesTheOldTargetAndNoTemporary) {
    // The target is a non-empty folder, so the final rename fails.
    root.write("target/keep.txt", "kept");
    // The temporary file can be written here and only the last step fails, so this covers the
    // cleanup after a failed rename.
    EXPECT_FALSE(files->writeStringToFile("new", root / "target"));
    const auto lines = Log::capture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("rename failed"), std::string::npos) << lines[0];
    EXPECT_EQ(TempFolder::read(root / "target/keep.txt"), "kept");
    EXPECT_TRUE(onlyFileIs(root.path(), "target"));
}

// 2000 entries of 50 characters make over 100000 bytes, far beyond the limit of 4096 set below.
// The limit holds for a whole process, so it is set in a forked child and does not reach the test
// runner.
TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFileIntact) {
    const std::string path = root.write("board.plist", "old contents");
    ValueMap big;
    for (int i = 0; i < 2000; ++i) {
        big["cell" + std::to_string(i)] = Value(std::string(50, 'x'));
    }
    // In a child whose file-size limit is too small for the new contents, so the write fails part way.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write call return an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(FileUtils::getInstance()->writeValueMapToFile(big, path) ? 1 : 0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    // An exit status has meaning only if the child ended by itself and not by a signal. The child
    // exits with 1 if the write claimed success, so 0 is the wanted result. Leaving through _exit
    // keeps it from running destructors and exit handlers copied from the parent.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(TempFolder::read(path), "old contents");
    EXPECT_TRUE(onlyFileIs(root.path(), "board.plist"));
}

TEST_F(FileUtilsTest, TemporariesOfGoneWritersAreRemovedWhenTheFolderIsTaken) {
    // A process that has exited: its pid names no live writer.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    TempFolder data;
    // Temporary names carry the writer's pid. The waitpid above has reaped the child, so its pid
    // names no process, while the test's parent process stands for a writer that is still alive.
    const std::string left = "lastgame.plist.tmp-" + std::to_string(gone) + "-1";
    const std::string live = "lastgame.plist.tmp-" + std::to_string(::getppid()) + "-1";
    // notes.tmp-x-1 has no number where the pid belongs, so it does not count as a leftover and is
    // kept, like the finished file.
    for (const std::string& name : {left, live, std::string("lastgame.plist"), std::string("notes.tmp-x-1")}) {
        data.write(name, "x");
    }
    ScopedLogCapture log;
    // Taking the folder is what starts the cleanup, so the files have to be in place before this
    // call.
    files->setWritablePath(data.path());
    EXPECT_FALSE(std::filesystem::exists(data / left));
    for (const std::string& kept : {live, std::string("lastgame.plist"), std::string("notes.tmp-x-1")}) {
        EXPECT_TRUE(std::filesystem::exists(data / kept)) << kept;
    }
    EXPECT_TRUE(log.contains("FileUtils: removed " + left + ", left by an interrupted write"));
    // The singleton would otherwise go on pointing at this test's folder.
    files->setWritablePath("");
}

// The write does not create missing parents below the resource root, and an empty path fails as
// well.
TEST_F(FileUtilsTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(files->writeStringToFile("x", root / "no/such/folder/file.txt"));
    EXPECT_EQ(Log::capture().size(), 1u);
    EXPECT_FALSE(files->writeStringToFile("x", ""));
}

// Three equal failures give one line. The first success is announced and ends the run, so the next
// failure is logged again with the same text.
TEST_F(FileUtilsTest, AKindOfFailedWriteIsLoggedOnceUntilAWriteSucceeds) {
    const std::string folder = root / "gone";
    for (int move = 0; move < 3; ++move) {
        EXPECT_FALSE(files->writeStringToFile("x", folder + "/board.plist"));
    }
    const std::string failed = "FileUtils: cannot write " + folder +
                               "/board.plist (open failed: No such file or directory); the old file is unchanged";
    EXPECT_EQ(Log::capture(), std::vector<std::string>{failed});
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(files->writeStringToFile("x", folder + "/board.plist"));
    EXPECT_EQ(Log::capture(), std::vector<std::string>{"FileUtils: " + folder +
                                                       "/board.plist is written; files can be written again"});
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(files->writeStringToFile("x", folder + "/board.plist"));
    EXPECT_EQ(Log::capture(), std::vector<std::string>{failed}) << "a new run of failures is logged again";
}

// In contrast to the missing folders in the tests above, the writable folder is made again by the
// write itself.
TEST_F(FileUtilsTest, AWritableFolderRemovedWhileInUseIsMadeAgain) {
    TempFolder data;
    files->setWritablePath(data.path());
    std::filesystem::remove_all(data.path());
    EXPECT_TRUE(files->writeStringToFile("saved", data / "lastgame.plist"));
    EXPECT_EQ(TempFolder::read(data / "lastgame.plist"), "saved");
    files->setWritablePath("");
}

TEST_F(FileUtilsTest, AWriteTheFolderRefusedIsReadFromMemoryAndWrittenByTheNextWrite) {
    TempFolder data;
    files->setWritablePath(data.path());
    // The trailing slash is cut off because a plain file is about to take the folder's name.
    const std::string folder = data.path().substr(0, data.path().size() - 1);
    std::filesystem::remove_all(folder);
    // A file under this name keeps the folder from being made again, so the writes below are
    // refused. The stream is a temporary object, so the text is flushed and the file closed at the
    // end of the statement.
    std::ofstream(folder) << "in the way";
    const ValueMap board{{"12", Value(4)}};
    const ValueMap last{{"level", Value(2)}};
    // Of the two writes to board.plist the later value, 4, must win. The calls return false
    // because nothing reached the disk, although the contents can still be read through FileUtils.
    EXPECT_FALSE(files->writeValueMapToFile(ValueMap{{"12", Value(3)}}, data / "board.plist"));
    EXPECT_FALSE(files->writeValueMapToFile(board, data / "board.plist"));
    EXPECT_FALSE(files->writeValueMapToFile(last, data / "lastgame.plist"));
    EXPECT_TRUE(files->isFileExist(data / "board.plist"));
    EXPECT_EQ(files->getValueMapFromFile(data / "board.plist"), board);
    EXPECT_EQ(Log::capture().size(), 1u) << "one line for the kind of failure";

    std::filesystem::remove(folder);
    // Once the folder can be made, a write of an unrelated file also brings out the two that were
    // held back. They are read with TempFolder::read and not through FileUtils, whose memory could
    // hide a file missing from the disk.
    EXPECT_TRUE(files->writeStringToFile("x", data / "notes.txt"));
    EXPECT_EQ(PropertyList::parseMap(TempFolder::read(data / "board.plist"), "board.plist"), board);
    EXPECT_EQ(PropertyList::parseMap(TempFolder::read(data / "lastgame.plist"), "lastgame.plist"), last);
    files->setWritablePath("");
}

// Dots inside a name, as in a..b.txt, are allowed. Refused are the empty name, a full path and the
// listed names with .. as a path part, even a/.., which only leads back to the start.
TEST(FileUtilsNames, ContainedNames) {
    const struct {
        const char* name;
        bool contained;
    } cases[] = {
        {"a.plist", true},      {"sd/pic/9_5.png", true}, {"a..b.txt", true}, {"", false},
        {"/etc/passwd", false}, {"../x", false},          {"a/../../x", false}, {"a/..", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::isContainedName(c.name), c.contained) << c.name;
    }
}

} // namespace
} // namespace tw
