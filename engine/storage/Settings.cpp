#include "engine/storage/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <limits>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PlatformClock.h"
#include "engine/storage/FileUtils.h"

namespace tw {

namespace {

constexpr const char* kFileName = "settings.sqlite";
// How long a write waits for another process that holds the database.
constexpr int kBusyTimeoutMs = 5000;

Settings* gInstance = nullptr;

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// "settings.sqlite.corrupt-20260101-093000", numbered if that name is taken.
std::string asideName(const std::string& path) {
    long sec = 0;
    long usec = 0;
    PlatformClock::timeOfDay(sec, usec);
    const std::time_t t = sec;
    std::tm utc {};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = path + ".corrupt-" + stamp;
    for (int n = 2; exists(name); ++n) {
        name = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    return name;
}

// "file:/path?immutable=1", the characters a URI gives a meaning escaped.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

std::string hex(const void* bytes, int size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < size; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 0xF];
    }
    return out;
}

// The check's report can span many lines; the log gets one short line.
std::string oneLine(std::string_view report) {
    constexpr std::size_t kMaxLength = 160;
    std::string out;
    for (char c : report.substr(0, kMaxLength)) {
        if (c == '\n') {
            out += "; ";
        } else {
            out += c;
        }
    }
    return report.size() > kMaxLength ? out + "..." : out;
}

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets the statement when the operation ends, so no read transaction stays open.
struct ResetGuard {
    sqlite3_stmt* stmt;
    ~ResetGuard() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A value as stored, or as kept in memory until it is: `integer` for bool and int, `bytes` for
// string and data. An empty type is a removed key.
struct Stored {
    std::string type;
    std::int64_t integer = 0;
    std::string bytes;

    bool operator==(const Stored&) const = default;
};

Stored storedRow(sqlite3_stmt* row) {
    Stored value;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.type = type != nullptr ? type : "";
    if (value.type == "bool" || value.type == "int") {
        value.integer = sqlite3_column_int64(row, 1);
    } else {
        const void* bytes = sqlite3_column_blob(row, 1);
        value.bytes.assign(static_cast<const char*>(bytes != nullptr ? bytes : ""),
                           static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    }
    return value;
}

void bindValue(sqlite3_stmt* stmt, const Stored& value) {
    if (value.type == "bool" || value.type == "int") {
        sqlite3_bind_int64(stmt, 3, value.integer);
    } else if (value.type == "string") {
        sqlite3_bind_text(stmt, 3, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_STATIC);
    } else {
        // A zero-length blob, not NULL: an empty value is still a stored value.
        sqlite3_bind_blob(stmt, 3, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_STATIC);
    }
}

// What a failure is logged as: one line per operation and result code until a commit succeeds.
enum class Operation { read, store };
constexpr int kNotOpen = -1;

} // namespace

struct Settings::Impl {
    std::string folder;
    std::string path;
    sqlite3* db = nullptr;
    // The database file, opened beside SQLite to see it removed under the connection (cheaply: a
    // look at the open file, not a walk of its path).
    int watch = -1;
    Statement select;
    Statement upsert;
    Statement remove;
    int batchDepth = 0;
    // Writes not yet committed: those of the running batch, and those a failed commit keeps until
    // the store can be written again. Reads see them first, so play goes on from memory.
    std::map<std::string, Stored, std::less<>> pending;
    std::set<std::pair<Operation, int>> loggedFailures;

    // Writes kept from failed commits get a last chance; an unfinished batch is dropped whole.
    ~Impl() {
        if (batchDepth == 0) {
            commit();
        }
        close();
    }

    void beginBatch() { ++batchDepth; }

    void endBatch() {
        // A store reopened during the batch has nothing of it to commit.
        if (batchDepth > 0 && --batchDepth == 0) {
            commit();
        }
    }

    void close() {
        select = Statement();
        upsert = Statement();
        remove = Statement();
        sqlite3_close_v2(db);
        db = nullptr;
        // Only after SQLite let go of the file: closing a descriptor drops the process's locks on it.
        if (watch >= 0) {
            ::close(watch);
            watch = -1;
        }
    }

    // Runs the statements; SQLITE_OK or the failing code, with its reason set.
    int exec(const char* sql, std::string& error) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message != nullptr ? message : sqlite3_errstr(rc);
        }
        sqlite3_free(message);
        return rc;
    }

    // Opens the file and checks it is a sound database of ours: SQLITE_OK, or the failing code
    // (SQLITE_NOTADB / SQLITE_CORRUPT when the file's contents are at fault) with its reason set.
    int tryOpen(std::string& error) {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            return rc;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // WAL lets one process read while another writes; NORMAL syncs at checkpoints, and a write
        // is still committed (visible to every process, kept if this one crashes) when it returns.
        // A file this process may only read is read as it is, so the stored progress still shows.
        if (!readOnly() &&
            ((rc = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) != SQLITE_OK ||
             (rc = exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                        error)) != SQLITE_OK)) {
            return rc;
        }
        if ((rc = quickCheck(error)) != SQLITE_OK && readOnly() && (rc & 0xFF) == SQLITE_READONLY) {
            // WAL reads need a shared-memory file that a read-only folder cannot hold; a file left
            // whole by the last run (no log beside it) is read directly.
            close();
            rc = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            rc = rc == SQLITE_OK ? quickCheck(error) : rc;
        }
        if (rc != SQLITE_OK) {
            return rc;
        }
        select = Statement(db, "SELECT type, value FROM settings WHERE key = ?1");
        upsert = Statement(db, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        remove = Statement(db, "DELETE FROM settings WHERE key = ?1");
        if (!select || !upsert || !remove) {
            error = sqlite3_errmsg(db);
            return sqlite3_errcode(db);
        }
        watch = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return SQLITE_OK;
    }

    int quickCheck(std::string& error) {
        Statement check(db, "PRAGMA quick_check");
        if (!check) {
            error = sqlite3_errmsg(db);
            return sqlite3_errcode(db);
        }
        const int rc = sqlite3_step(check.get());
        const char* answer = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
        if (answer == nullptr) {
            error = sqlite3_errmsg(db);
            return rc == SQLITE_ROW ? SQLITE_CORRUPT : rc;
        }
        if (std::strcmp(answer, "ok") != 0) {
            error = oneLine(answer);
            return SQLITE_CORRUPT;
        }
        return SQLITE_OK;
    }

    // Only what the file holds can be at fault: a full disk, a read-only folder or an I/O error
    // says nothing about the contents, and such a file is never moved aside.
    static bool contentsAtFault(int rc) {
        const int primary = rc & 0xFF;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }

    void open() {
        std::string error;
        if (reopen(error) != SQLITE_OK) {
            loggedFailures.emplace(Operation::store, kNotOpen);
            log("Settings: cannot open %s (%s); changes are kept in memory until it can be written", path.c_str(),
                error.c_str());
        }
    }

    // Opens the file (making its folder), moving a broken one aside first; SQLITE_OK, or the code
    // with its reason set.
    int reopen(std::string& error) {
        close();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        int rc = tryOpen(error);
        if (contentsAtFault(rc)) {
            close();
            moveAside(error);
            rc = tryOpen(error);
        }
        if (rc != SQLITE_OK) {
            close();
        }
        return rc;
    }

    // Keeps the unusable file (and its journal files) under a new name and starts empty.
    void moveAside(const std::string& reason) {
        const std::string aside = asideName(path);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string from = path + suffix;
            if (exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
                log("Settings: cannot move %s aside: %s", from.c_str(), std::strerror(errno));
            }
        }
        log("Settings: %s is not a usable database (%s); kept as %s, starting with defaults", path.c_str(),
            reason.c_str(), aside.c_str());
    }

    bool readOnly() const { return sqlite3_db_readonly(db, "main") == 1; }

    // True when the file the connection writes was removed while in use (with its folder, say):
    // writes there would be lost when the program ends.
    bool fileRemoved() const {
        struct stat st {};
        return watch >= 0 && ::fstat(watch, &st) == 0 && st.st_nlink == 0;
    }

    // Logs a failure the first time its kind is met since the last successful commit.
    void failed(Operation operation, int rc, std::string_view key, const char* reason) {
        if (!loggedFailures.emplace(operation, rc == kNotOpen ? kNotOpen : rc & 0xFF).second) {
            return;
        }
        if (operation == Operation::read) {
            log("Settings: cannot read \"%.*s\" from %s: %s", static_cast<int>(key.size()), key.data(), path.c_str(),
                reason);
        } else {
            log("Settings: cannot store \"%.*s\" in %s: %s; changes are kept in memory until it can be written",
                static_cast<int>(key.size()), key.data(), path.c_str(), reason);
        }
    }

    // The stored row of the key: what is kept in memory first, then the database.
    std::optional<Stored> read(std::string_view key) {
        if (const auto kept = pending.find(key); kept != pending.end()) {
            return kept->second.type.empty() ? std::nullopt : std::optional<Stored>(kept->second);
        }
        return readStored(key);
    }

    // The row in the database alone.
    std::optional<Stored> readStored(std::string_view key) {
        if (db == nullptr) {
            return std::nullopt;
        }
        sqlite3_stmt* stmt = select.get();
        int rc = SQLITE_OK;
        {
            ResetGuard guard{stmt};
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                return storedRow(stmt);
            }
        }
        if (rc != SQLITE_DONE) {
            failed(Operation::read, rc, key, sqlite3_errstr(rc));
            recoverIf(rc);
        }
        return std::nullopt;
    }

    // A database found broken while in use is moved aside too, so later writes are kept.
    void recoverIf(int rc) {
        if (contentsAtFault(rc)) {
            close();
            moveAside(sqlite3_errstr(rc));
            std::string error;
            if (tryOpen(error) != SQLITE_OK) {
                close();
            }
        }
    }

    void write(std::string_view key, Stored value) {
        pending.insert_or_assign(std::string(key), std::move(value));
        if (batchDepth == 0) {
            commit();
        }
    }

    // Commits every pending write in one transaction; on failure they stay pending for the next
    // commit, so once the store can be written the next change stores all of them.
    void commit() {
        if (pending.empty()) {
            return;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            if (db != nullptr && fileRemoved()) {
                log("Settings: %s was removed while in use; storing in a new one", path.c_str());
                close();
            } else if (db != nullptr && readOnly()) {
                // The folder or file may have been made writable since: a new connection can tell.
                close();
            }
            if (db == nullptr) {
                if (const int rc = reopen(error); rc != SQLITE_OK) {
                    failed(Operation::store, kNotOpen, pending.begin()->first, error.c_str());
                    return;
                }
            }
            // While writes fail, a commit of values the file already holds writes nothing and
            // proves nothing: the failures stay logged, so a full disk gives one line, not one a move.
            const bool proves = loggedFailures.empty() || changesTheFile();
            if (db == nullptr) {
                return; // found broken and set aside, and no fresh one could be made yet
            }
            const auto [rc, key] = commitPending(error);
            if (rc == SQLITE_OK) {
                stored(proves);
                return;
            }
            failed(Operation::store, rc, key, error.c_str());
            recoverIf(rc);
            if (!contentsAtFault(rc)) {
                return;
            }
        }
    }

    // SQLITE_OK, or the failing code with the key it failed on and its reason set.
    std::pair<int, std::string> commitPending(std::string& error) {
        // One write is a transaction of its own; several share one, so all of them land or none.
        const bool several = pending.size() > 1;
        if (several) {
            if (const int rc = exec("BEGIN IMMEDIATE", error); rc != SQLITE_OK) {
                return {rc, pending.begin()->first};
            }
        }
        for (const auto& [key, value] : pending) {
            if (const int rc = step(key, value); rc != SQLITE_DONE) {
                error = sqlite3_errmsg(db);
                rollback();
                return {rc, key};
            }
        }
        if (several) {
            if (const int rc = exec("COMMIT", error); rc != SQLITE_OK) {
                rollback();
                return {rc, pending.begin()->first};
            }
        }
        return {SQLITE_OK, {}};
    }

    int step(const std::string& key, const Stored& value) {
        sqlite3_stmt* stmt = value.type.empty() ? remove.get() : upsert.get();
        ResetGuard guard{stmt};
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!value.type.empty()) {
            sqlite3_bind_text(stmt, 2, value.type.data(), static_cast<int>(value.type.size()), SQLITE_STATIC);
            bindValue(stmt, value);
        }
        return sqlite3_step(stmt);
    }

    void rollback() {
        if (sqlite3_get_autocommit(db) == 0) {
            std::string ignored;
            exec("ROLLBACK", ignored);
        }
    }

    bool changesTheFile() {
        return std::any_of(pending.begin(), pending.end(), [this](const auto& write) {
            const std::optional<Stored> now = readStored(write.first);
            return write.second.type.empty() ? now.has_value() : !now || *now != write.second;
        });
    }

    void stored(bool writingWorks) {
        if (writingWorks && !loggedFailures.empty()) {
            log("Settings: %s can be written again; the %zu changes kept in memory are stored", path.c_str(),
                pending.size());
            loggedFailures.clear();
        }
        pending.clear();
    }
};

Settings::Settings(const std::string& folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    impl_->path = impl_->folder + kFileName;
    impl_->open();
}

Settings::~Settings() = default;

Settings::Batch::Batch() { Settings::getInstance()->impl_->beginBatch(); }

Settings::Batch::~Batch() { Settings::getInstance()->impl_->endBatch(); }

Settings* Settings::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new Settings(FileUtils::getInstance()->getWritablePath());
    }
    return gInstance;
}

void Settings::reset() {
    delete gInstance;
    gInstance = nullptr;
}

Settings* Settings::open(const std::string& folder) {
    reset();
    gInstance = new Settings(folder);
    return gInstance;
}

void Settings::flush() {
    if (impl_->batchDepth == 0) {
        impl_->commit();
    }
}

const std::string& Settings::path() const {
    return impl_->path;
}

namespace {

// True when the row holds the wanted type; otherwise a line, and the caller reads its default.
bool hasType(std::string_view key, const Stored& stored, const char* wanted) {
    if (stored.type == wanted) {
        return true;
    }
    log("Settings: \"%.*s\" is stored as %s, not %s; using the default", static_cast<int>(key.size()), key.data(),
        stored.type.c_str(), wanted);
    return false;
}

} // namespace

bool Settings::getBoolForKey(std::string_view key, bool defaultValue) {
    const std::optional<Stored> stored = impl_->read(key);
    if (!stored || !hasType(key, *stored, "bool")) {
        return defaultValue;
    }
    return stored->integer != 0;
}

void Settings::setBoolForKey(std::string_view key, bool value) {
    impl_->write(key, Stored{"bool", value ? 1 : 0, {}});
}

std::int64_t Settings::getInteger64ForKey(std::string_view key, std::int64_t defaultValue) {
    const std::optional<Stored> stored = impl_->read(key);
    return stored && hasType(key, *stored, "int") ? stored->integer : defaultValue;
}

int Settings::getIntegerForKey(std::string_view key, int defaultValue) {
    const std::int64_t value = getInteger64ForKey(key, defaultValue);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        log("Settings: \"%.*s\" holds %lld, out of range for an int; using the default", static_cast<int>(key.size()),
            key.data(), static_cast<long long>(value));
        return defaultValue;
    }
    return static_cast<int>(value);
}

void Settings::setInteger64ForKey(std::string_view key, std::int64_t value) {
    impl_->write(key, Stored{"int", value, {}});
}

void Settings::setIntegerForKey(std::string_view key, int value) {
    setInteger64ForKey(key, value);
}

std::string Settings::getStringForKey(std::string_view key, std::string_view defaultValue) {
    std::optional<Stored> stored = impl_->read(key);
    return stored && hasType(key, *stored, "string") ? std::move(stored->bytes) : std::string(defaultValue);
}

void Settings::setStringForKey(std::string_view key, std::string_view value) {
    impl_->write(key, Stored{"string", 0, std::string(value)});
}

Data Settings::getDataForKey(std::string_view key, const Data& defaultValue) {
    const std::optional<Stored> stored = impl_->read(key);
    if (!stored || !hasType(key, *stored, "data")) {
        return defaultValue;
    }
    Data result;
    result.copy(stored->bytes.data(), stored->bytes.size());
    return result;
}

void Settings::setDataForKey(std::string_view key, const Data& value) {
    const auto* bytes = value.isNull() ? "" : reinterpret_cast<const char*>(value.bytes());
    impl_->write(key, Stored{"data", 0, std::string(bytes, value.isNull() ? 0 : value.size())});
}

void Settings::deleteValueForKey(std::string_view key) {
    impl_->write(key, Stored{});
}

Settings::Description Settings::describe(std::string_view key) {
    Description d;
    const std::optional<Stored> stored = impl_->read(key);
    if (!stored) {
        return d;
    }
    d.present = true;
    d.type = stored->type;
    if (stored->type == "bool") {
        d.value = stored->integer != 0 ? "true" : "false";
    } else if (stored->type == "int") {
        d.value = std::to_string(stored->integer);
    } else if (stored->type == "data") {
        d.value = hex(stored->bytes.data(), static_cast<int>(stored->bytes.size()));
    } else {
        d.value = stored->bytes;
    }
    return d;
}

} // namespace tw
