/*
 * Checks a store of typed values by key, kept in the file settings.sqlite of a given folder.
 * Settings::open gives the store that the setters and getters work on, and Settings::reset lets go
 * of it, which has to happen before a fork or before the file is altered from outside. Results are
 * checked through the store, through child processes with connections of their own, and through
 * separate read-only SQLite connections. Two guard classes replace SQLite's system calls or limit
 * file growth, to show that changes wait in memory while writing fails and reach the file once it
 * works again.
 */
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <csignal>
#include <sys/resource.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {
namespace {

using tw::testing::TempFolder;

// Runs `body` in a child process with its own connection and returns its exit status.
int runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves through _exit so that it does not run the exit handlers and destructors
        // it inherited, or flush the parent's buffered output a second time.
        const int status = body();
        ::_exit(status);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1, so it cannot pass for the 0 that
    // means success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted to give a stable
    // result.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives "ok" for a sound database, otherwise the first problem SQLite names. A file that is not a
// database leaves the statement null, stepping it yields no row, and the result is "no answer".
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    std::string answer = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "no answer";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return answer;
}

// The key writer w stores its k-th value under.
std::string writerKey(int w, int k) {
    // Writer 2 stores its value 17 under "w2k17".
    std::string key = "w";
    key += std::to_string(w);
    key += 'k';
    key += std::to_string(k);
    return key;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings::open(folder.path());
        // Lines logged while opening are dropped, so the tests count just what they cause
        // themselves.
        Log::clearCaptured();
    }
    // This runs before the fixture's members are destroyed, so the store is let go while its
    // folder object still exists.
    void TearDown() override { Settings::reset(); }

    TempFolder folder;
    Settings* settings = nullptr;
};

TEST_F(SettingsTest, ValuesRoundTripAndSurviveReopening) {
    // The length is given because a plain C string would end at the zero byte and lose the "b".
    const std::string withNul("a\0b", 3);
    settings->setBoolForKey("sound", true);
    settings->setBoolForKey("music", false);
    settings->setIntegerForKey("level", -12);
    settings->setInteger64ForKey("best", std::int64_t{1} << 40);
    settings->setStringForKey("name", "玩家 \"one\"");
    settings->setStringForKey("empty", "");
    settings->setDataForKey("board", Data(withNul.data(), withNul.size()));
    settings->setIntegerForKey("level", 7); // a second write replaces the first

    // The first pass reads through the store that wrote the values. The open at its end replaces
    // that store, so the second pass sees what reached the file. The defaults passed differ from
    // the stored values, so a missing key cannot pass unnoticed.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same store" : "reopened");
        EXPECT_TRUE(settings->getBoolForKey("sound", false));
        EXPECT_FALSE(settings->getBoolForKey("music", true));
        EXPECT_EQ(settings->getIntegerForKey("level", 0), 7);
        EXPECT_EQ(settings->getInteger64ForKey("best", 0), std::int64_t{1} << 40);
        EXPECT_EQ(settings->getStringForKey("name", "x"), "玩家 \"one\"");
        // A stored empty string is a value of its own and does not fall back to the default.
        EXPECT_EQ(settings->getStringForKey("empty", "x"), "");
        EXPECT_EQ(settings->getDataForKey("board").view(), withNul);
        settings = Settings::open(folder.path());
    }
    EXPECT_TRUE(Log::capture().empty());
}

TEST_F(SettingsTest, ReadsGiveDefaultsWithoutWritingThem) {
    EXPECT_TRUE(settings->getBoolForKey("a", true));
    EXPECT_EQ(settings->getIntegerForKey("b", 5), 5);
    EXPECT_EQ(settings->getStringForKey("c", "dflt"), "dflt");
    EXPECT_EQ(settings->getDataForKey("d", Data::fromString("xy")).view(), "xy");
    // A getter cannot tell a stored value from a default that happens to equal it, so describe()
    // is asked whether the key is there.
    for (const char* key : {"a", "b", "c", "d"}) {
        EXPECT_FALSE(settings->describe(key).present) << key;
    }
    // A later read with another default gets that default: nothing was stored.
    EXPECT_EQ(settings->getIntegerForKey("b", 9), 9);
}

TEST_F(SettingsTest, WrongTypeReadsGiveTheDefaultAndALogLine) {
    settings->setBoolForKey("flag", true);
    settings->setIntegerForKey("count", 3);
    settings->setStringForKey("text", "12");
    settings->setDataForKey("blob", Data::fromString("1"));
    // Types are matched strictly, without conversion: the string "12" is not read as an integer,
    // and the integer 3 is not read as true. A refused read yields the default passed in, or null
    // data where none is given.
    const struct {
        const char* key;
        std::function<bool()> readsDefault;
    } cases[] = {
        {"flag", [&] { return settings->getIntegerForKey("flag", -1) == -1; }},
        {"flag", [&] { return settings->getStringForKey("flag", "d") == "d"; }},
        {"count", [&] { return settings->getBoolForKey("count", false) == false; }},
        {"count", [&] { return settings->getDataForKey("count").isNull(); }},
        {"text", [&] { return settings->getIntegerForKey("text", -1) == -1; }},
        {"blob", [&] { return settings->getStringForKey("blob", "d") == "d"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.readsDefault());
        const auto lines = Log::capture();
        // One line per refused read, with the key in quotes.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << lines[0];
    }
    EXPECT_EQ(settings->getIntegerForKey("count", 0), 3); // the stored value is untouched
}

TEST_F(SettingsTest, IntegerOutOfIntRangeGivesTheDefault) {
    // 2 to the 33rd does not fit a 32-bit int, and cutting it to 32 bits would give 0. The
    // expected 4 shows that the default is returned instead of a truncated number.
    settings->setInteger64ForKey("big", std::int64_t{1} << 33);
    EXPECT_EQ(settings->getIntegerForKey("big", 4), 4);
    EXPECT_EQ(Log::capture().size(), 1u);
}

TEST_F(SettingsTest, DescribeNamesTypeAndValue) {
    settings->setBoolForKey("b", true);
    settings->setIntegerForKey("i", -3);
    settings->setStringForKey("s", "hi");
    // Data is described as lowercase hex, two digits per byte, so these two bytes read "01ff".
    settings->setDataForKey("d", Data::fromString(std::string("\x01\xff", 2)));
    // Empty data is still a stored value: the table expects it to be present with an empty text,
    // unlike the key "none".
    settings->setDataForKey("e", Data());
    const struct {
        const char* key;
        bool present;
        const char* type;
        const char* value;
    } cases[] = {
        {"b", true, "bool", "true"}, {"i", true, "int", "-3"}, {"s", true, "string", "hi"},
        {"d", true, "data", "01ff"}, {"e", true, "data", ""},  {"none", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto d = settings->describe(c.key);
        EXPECT_EQ(d.present, c.present);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.value, c.value);
    }
    settings->deleteValueForKey("s");
    EXPECT_FALSE(settings->describe("s").present);
}

TEST_F(SettingsTest, PersistsAcrossProcesses) {
    Settings::reset(); // a connection must not be shared across fork
    const std::string dir = folder.path();
    // The lambda runs in the child, so failed expectations there would not reach the parent.
    // Children therefore answer through their exit status.
    ASSERT_EQ(runInChild([&] {
                  Settings* s = Settings::open(dir);
                  s->setIntegerForKey("score", 2048);
                  s->setStringForKey("who", "child");
                  return 0;
              }),
              0);
    settings = Settings::open(dir);
    EXPECT_EQ(settings->getIntegerForKey("score", 0), 2048);
    EXPECT_EQ(settings->getStringForKey("who"), "child");
    settings->setBoolForKey("seen", true);
    // The parent has opened the store again since the first child, so it must let go of it before
    // the second fork.
    Settings::reset();
    EXPECT_EQ(runInChild([&] { return Settings::open(dir)->getBoolForKey("seen", false) ? 0 : 1; }), 0);
}

TEST_F(SettingsTest, BatchCommitsAllOfItsWritesOrNone) {
    Settings::reset();
    const std::string dir = folder.path();
    // A process that dies inside a batch leaves none of the batch behind, but keeps what it wrote before.
    ASSERT_EQ(runInChild([&] {
                  Settings* s = Settings::open(dir);
                  s->setIntegerForKey("before", 1);
                  // The child exits while this batch is open, so the batch's destructor does not
                  // run and nothing commits it. The write of "before" came ahead of the batch and
                  // stands on its own.
                  Settings::Batch batch;
                  s->setIntegerForKey("cell0", 5);
                  s->setIntegerForKey("cell1", 6);
                  ::_exit(s->getIntegerForKey("cell1", 0) == 6 ? 0 : 1);  // visible inside the batch
                  return 2;
              }),
              0);
    settings = Settings::open(dir);
    EXPECT_EQ(settings->getIntegerForKey("before", 0), 1);
    EXPECT_FALSE(settings->describe("cell0").present);
    EXPECT_FALSE(settings->describe("cell1").present);
    {
        // Both batches end normally here. The three writes fall before, inside and after the inner
        // one, and a fresh process must find them all.
        Settings::Batch outer;
        settings->setIntegerForKey("cell0", 7);
        {
            Settings::Batch inner;
            settings->setIntegerForKey("cell1", 8);
        }
        settings->setIntegerForKey("cell2", 9);
    }
    Settings::reset();
    EXPECT_EQ(runInChild([&] {
                  Settings* s = Settings::open(dir);
                  const bool all = s->getIntegerForKey("cell0", 0) == 7 && s->getIntegerForKey("cell1", 0) == 8 &&
                                   s->getIntegerForKey("cell2", 0) == 9;
                  return all ? 0 : 1;
              }),
              0);
}

TEST_F(SettingsTest, ConcurrentWritersDoNotCorruptTheDatabase) {
    Settings::reset();
    const std::string dir = folder.path();
    constexpr int kWriters = 4;
    constexpr int kKeys = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        // The fork is made here and not through runInChild, which waits for its child and would
        // run the writers one after the other.
        const pid_t pid = ::fork();
        if (pid == 0) {
            Settings* s = Settings::open(dir);
            for (int k = 0; k < kKeys; ++k) {
                s->setIntegerForKey(writerKey(w, k), w * 1000 + k);
                // The writers' own keys do not collide, so this common key makes them compete for
                // the same row as well.
                s->setIntegerForKey("shared", w);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // Waiting for the children comes first, because a read made earlier could miss writes still on
    // their way.
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    settings = Settings::open(dir);
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            // With k below 1000 the number identifies both writer and index: writer 3 stores 3149
            // for k = 149. A lost or mixed-up write therefore shows.
            ASSERT_EQ(settings->getIntegerForKey(writerKey(w, k), -1), w * 1000 + k);
        }
    }
    // Which writer comes last is left to chance, so any writer's number will do. The default -1
    // would mean that the key is missing.
    EXPECT_GE(settings->getIntegerForKey("shared", -1), 0);
    Settings::reset();
    EXPECT_EQ(integrityOf(dir + "settings.sqlite"), "ok");
}

TEST_F(SettingsTest, UnusableDatabaseIsMovedAsideAndStartsWithDefaults) {
    Settings::reset();
    const std::string notADatabase = "this is not a database, but it is someone's file\n" + std::string(4096, 'z');
    // Each damage function gets the path the store is about to use and leaves an unusable file
    // there.
    const struct {
        const char* name;
        std::function<void(const std::string& path)> damage;
    } cases[] = {
        {"not a database", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << notADatabase; }},
        {"damaged pages",
         [](const std::string& path) {
             // A real store whose table pages are overwritten keeps its header but fails the check.
             Settings* s = Settings::open(std::filesystem::path(path).parent_path().string());
             // 400 values of 100 characters come to 40,000 bytes, far more than one 4096-byte
             // page, so the overwritten range falls on pages in use.
             for (int i = 0; i < 400; ++i) {
                 s->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
             }
             // The store is let go before the file is changed beneath it.
             Settings::reset();
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096); // the header of the table's first page
             // This replaces bytes 4096 to 7095. The first 4096 bytes, with the database header,
             // stay as they were, so the file still looks like a database.
             file << std::string(3000, '\x5a');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "settings.sqlite";
        c.damage(path);
        // The bytes are kept from before the store opens the file, to prove later that the file
        // set aside was not altered.
        const std::string damaged = TempFolder::read(path);
        Log::clearCaptured();

        settings = Settings::open(dir.path());
        // In the second case "key1" had been stored, so getting the default shows that the new
        // store starts empty and does not salvage rows.
        EXPECT_EQ(settings->getIntegerForKey("key1", -1), -1);
        settings->setIntegerForKey("after", 1);
        EXPECT_EQ(settings->getIntegerForKey("after", 0), 1);
        Settings::reset();

        const auto lines = Log::capture();
        ASSERT_FALSE(lines.empty());
        // The name set aside continues after ".corrupt-" with a part the test does not fix, so the
        // line is searched for the beginning.
        EXPECT_NE(lines.back().find("kept as " + path + ".corrupt-"), std::string::npos) << lines.back();
        std::string aside;
        for (const auto& name : filesIn(dir.path())) {
            // SQLite's "-wal" and "-shm" companions may lie beside the database under similar
            // names. They are skipped, as the comparison needs the main file.
            if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                aside = dir / name;
            }
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(TempFolder::read(aside), damaged);
        // The path itself now holds a sound new database, beside the old file.
        EXPECT_EQ(integrityOf(path), "ok");
    }
}

// Every row of the database file, read by a connection of its own: "KEY" -> "TYPE VALUE".
std::map<std::string, std::string> rowsOf(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The cast turns numbers into text, so values of different types compare as strings: an
    // integer 4 gives "int 4" and a false gives "bool 0". If the file or the table does not exist,
    // the statement stays null and the result is an empty map.
    sqlite3_prepare_v2(db, "SELECT key, type, CAST(value AS TEXT) FROM settings", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [stmt](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            // SQLite returns a null pointer for a NULL column, and a std::string must not be built
            // from one.
            return std::string(value != nullptr ? value : "");
        };
        rows[text(0)] = text(1) + " " + text(2);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(SettingsTest, StoreThatCannotBeOpenedKeepsWritesInMemoryAndLogsOnce) {
    // The folder is a regular file, so no database can be made in it.
    const std::string notAFolder = folder.write("plain-file", "x");
    settings = Settings::open(notAFolder);
    settings->setIntegerForKey("level", 3);
    // The second write to the same key replaces the first in memory, and so one value per key is
    // stored later.
    settings->setIntegerForKey("level", 4);
    settings->setBoolForKey("sound", false);
    EXPECT_EQ(settings->getIntegerForKey("level", 8), 4);
    EXPECT_FALSE(settings->getBoolForKey("sound", true));
    const auto lines = Log::capture();
    ASSERT_EQ(lines.size(), 1u) << "one line for the store, not one per write";
    EXPECT_EQ(lines[0], "Settings: cannot open " + notAFolder +
                            "/settings.sqlite (unable to open database file); changes are kept in memory until it "
                            "can be written");
    // The file in the way must come through unchanged, since it does not belong to the store.
    EXPECT_EQ(TempFolder::read(notAFolder), "x");

    // With the obstacle gone, flush() alone makes the folder and the database and stores what
    // waited. No further write is needed.
    std::filesystem::remove(notAFolder);
    settings->flush();
    const std::map<std::string, std::string> kept = {{"level", "int 4"}, {"sound", "bool 0"}};
    EXPECT_EQ(rowsOf(notAFolder + "/settings.sqlite"), kept);
}

// A fault of the disk while it lives: SQLite's own write calls fail with `error`, or (error 0)
// the process may not grow any file past `limitBytes`, as on a full disk.
class DiskFault {
public:
    DiskFault(int error, rlim_t limitBytes) {
        // The two modes exclude each other: with an error code the size limit is not touched, and
        // limitBytes is ignored.
        if (error != 0) {
            gError = error;
            for (const char* call : kWriteCalls) {
                vfs()->xSetSystemCall(vfs(), call, reinterpret_cast<sqlite3_syscall_ptr>(&failingWrite));
            }
            return;
        }
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again afterwards. With SIGXFSZ ignored above, a write past the limit
        // returns an error instead of ending the process.
        rlimit limit = before_;
        limit.rlim_cur = limitBytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        limited_ = true;
    }
    ~DiskFault() {
        // In the other mode before_ was never filled in, and restoring its zeros would forbid
        // files to grow at all.
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &before_);
        }
        for (const char* call : kWriteCalls) {
            // A null pointer gives the call back its default. This also runs after the limit mode,
            // where nothing had been replaced.
            vfs()->xSetSystemCall(vfs(), call, nullptr);
        }
    }
    // A copy would lift the fault when it is destroyed, while the first object still relies on it.
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;

private:
    // Which of these calls SQLite uses depends on how it was built, so the three are replaced
    // together.
    static constexpr const char* kWriteCalls[] = {"write", "pwrite", "pwrite64"};
    static sqlite3_vfs* vfs() { return sqlite3_vfs_find(nullptr); }
    // Fails as a system call does, with errno set and -1 returned, and SQLite turns that into its
    // own error.
    static ssize_t failingWrite() {
        errno = gError;
        return -1;
    }
    // SQLite calls the replacement without any object, so the error code has to be static. Two
    // faults alive at once would share it.
    static inline int gError = 0;

    rlimit before_ {};
    bool limited_ = false;
};

TEST_F(SettingsTest, FailedWritesPlayOnFromMemoryAndAreStoredWholeOnceWritingWorks) {
    // An error of 0 selects the size limit. A limit of 0 bytes stops any growth, and the last case
    // allows 4096 + 24 + 2048 = 6168 bytes, so that a write can break off part way. Both are
    // expected to surface as an I/O error, whereas ENOSPC has a message of its own.
    const struct {
        const char* name;
        int error;
        rlim_t limitBytes;
        const char* logged;
    } cases[] = {
        {"disk full", ENOSPC, 0, "database or disk is full"},
        {"input/output error", EIO, 0, "disk I/O error"},
        {"no write lands (file size limit)", 0, 0, "disk I/O error"},
        // The log may take a frame or part of one before the limit stops it.
        {"writes stop inside the log", 0, 4096 + 24 + 2048, "disk I/O error"},
    };
    const std::string board = "during " + std::string(3000, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "settings.sqlite";
        settings = Settings::open(dir.path());
        settings->setStringForKey("board", "before");
        settings->setIntegerForKey("kept", 1);
        // The rows are read from the file by another connection, to be compared once the failures
        // are over.
        const auto storedBefore = rowsOf(path);
        Log::clearCaptured();
        {
            // The inner block decides how long the fault lasts: writing works again at its closing
            // brace, before the file is examined.
            const DiskFault fault(c.error, c.limitBytes);
            settings->setStringForKey("board", board);
            // The value the file holds commits without a write: it proves nothing of the disk,
            // and the next failure is no new line.
            settings->setStringForKey("board", "before");
            settings->setStringForKey("board", board);
            {
                // The batch as a whole cannot be committed, yet both of its values must be
                // readable afterwards.
                Settings::Batch move;
                settings->setIntegerForKey("cell0", 1);
                settings->setIntegerForKey("cell1", 2);
            }
            // A deletion has to wait in memory too. The file still holds the row, but a read must
            // already give the default.
            settings->deleteValueForKey("kept");
            settings->setIntegerForKey("score", 5);
            // Play goes on from memory.
            EXPECT_EQ(settings->getStringForKey("board"), board);
            EXPECT_EQ(settings->getIntegerForKey("cell1", 0), 2);
            EXPECT_EQ(settings->getIntegerForKey("kept", -1), -1);
        }
        // Removing the fault stores nothing by itself. Until the next write, the file still has
        // "before" and "kept".
        EXPECT_EQ(rowsOf(path), storedBefore) << "what was stored before is intact";
        EXPECT_EQ(Log::capture(), std::vector<std::string>{"Settings: cannot store \"board\" in " + path + ": " +
                                                           c.logged +
                                                           "; changes are kept in memory until it can be written"})
            << "one line for the kind of failure, not one per write";

        settings->setIntegerForKey("score", 6);
        // Changes are counted by key and not by write: "board", "cell0", "cell1", the deletion of
        // "kept", and "score" make 5, although "board" was written three times.
        EXPECT_EQ(Log::capture(), std::vector<std::string>{"Settings: " + path +
                                                           " can be written again; the 5 changes kept in memory "
                                                           "are stored"});
        // "kept" is gone and "score" has the newest value, 6, not the 5 that waited in memory.
        const std::map<std::string, std::string> expected = {
            {"board", "string " + board}, {"cell0", "int 1"}, {"cell1", "int 2"}, {"score", "int 6"}};
        EXPECT_EQ(rowsOf(path), expected);
        Settings::reset();
        EXPECT_EQ(integrityOf(path), "ok");
        for (const auto& name : filesIn(dir.path())) {
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << "a failed write says nothing of the file: " << name;
        }
        // A reopened store has no changes waiting in memory, so this reads the file, and an empty
        // log shows that it opened normally.
        settings = Settings::open(dir.path());
        EXPECT_EQ(settings->getIntegerForKey("score", 0), 6);
        EXPECT_TRUE(Log::capture().empty());
    }
}

// While it lives, SQLite may open files for reading only, as in a folder the player may not write.
class ReadOnlyFiles {
public:
    // SQLite falls back to a read-only open when opening for writing is refused, and that is the
    // state this class brings about. Files opened before the object existed are not affected.
    ReadOnlyFiles() { vfs()->xSetSystemCall(vfs(), "open", reinterpret_cast<sqlite3_syscall_ptr>(&readOnlyOpen)); }
    ~ReadOnlyFiles() { vfs()->xSetSystemCall(vfs(), "open", nullptr); }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    static sqlite3_vfs* vfs() { return sqlite3_vfs_find(nullptr); }
    static int readOnlyOpen(const char* path, int flags, int mode) {
        // The access mode is masked out of the flags and compared, because O_RDONLY is 0 and
        // cannot be tested as a bit.
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    }
};

TEST_F(SettingsTest, AStoreOpenedReadOnlyReadsWhatIsStoredAndStoresOnceItCanBeWritten) {
    settings->setIntegerForKey("level", 7);
    // The store is let go here so that the next open goes through the replaced call. A connection
    // already open for writing would keep working.
    Settings::reset();
    Log::clearCaptured();
    {
        const ReadOnlyFiles readOnly;
        settings = Settings::open(folder.path());
        EXPECT_EQ(settings->getIntegerForKey("level", 0), 7);
        settings->setIntegerForKey("score", 1);
        settings->setIntegerForKey("score", 2);
        // The value comes from memory, as the file could not take it.
        EXPECT_EQ(settings->getIntegerForKey("score", 0), 2);
    }
    const auto lines = Log::capture();
    // Opening read-only is not logged, and the second failed write adds nothing to the line of the
    // first.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Settings: cannot store \"score\" in " + folder / "settings.sqlite" +
                            ": attempt to write a readonly database; changes are kept in memory until it can be "
                            "written");
    // This is the first write after opening for writing is allowed again. It must bring the
    // waiting "score" to the file along with its own value.
    settings->setIntegerForKey("level", 8);
    const std::map<std::string, std::string> expected = {{"level", "int 8"}, {"score", "int 2"}};
    EXPECT_EQ(rowsOf(folder / "settings.sqlite"), expected);
}

TEST_F(SettingsTest, AFolderRemovedWhileInUseIsMadeAgainForTheNextWrite) {
    settings->setIntegerForKey("before", 1);
    std::filesystem::remove_all(folder.path());
    // Its path is a file for a while: the writes wait in memory.
    std::ofstream(folder.path().substr(0, folder.path().size() - 1)) << "in the way";
    settings->setIntegerForKey("level", 2);
    settings->setIntegerForKey("level", 3);
    EXPECT_EQ(settings->getIntegerForKey("level", 0), 3);
    const auto lines = Log::capture();
    // The first write gives both lines, one for the vanished file and one for the failure to store
    // in a new one. The second write adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Settings: " + folder / "settings.sqlite" + " was removed while in use; storing in a new one");
    // Just the beginning is compared, so the reason that SQLite gives is left open.
    EXPECT_EQ(lines[1].rfind("Settings: cannot store \"level\" in " + folder / "settings.sqlite" + ": ", 0), 0u)
        << lines[1];
    // The folder's path ends in a slash, which is cut off here to name the plain file standing in
    // its place.
    std::filesystem::remove(folder.path().substr(0, folder.path().size() - 1));
    settings->setIntegerForKey("score", 4);
    // The new database holds what was written after the removal. "before" went with the old file
    // and is not restored.
    const std::map<std::string, std::string> expected = {{"level", "int 3"}, {"score", "int 4"}};
    EXPECT_EQ(rowsOf(folder / "settings.sqlite"), expected);
}

TEST_F(SettingsTest, FollowsTheWritableFolder) {
    FileUtils::getInstance()->setWritablePath(folder.path());
    Settings::getInstance()->setStringForKey("where", "first");
    // Settings::getInstance() uses the folder FileUtils currently names as writable, so the path
    // changes without a call to Settings::open.
    EXPECT_EQ(Settings::getInstance()->path(), folder / "settings.sqlite");
    TempFolder other;
    FileUtils::getInstance()->setWritablePath(other.path());
    EXPECT_EQ(Settings::getInstance()->path(), other / "settings.sqlite");
    // Values do not move along with the folder: the new one has a database of its own, in which
    // "where" was never set.
    EXPECT_EQ(Settings::getInstance()->getStringForKey("where", "none"), "none");
}

} // namespace
} // namespace tw
