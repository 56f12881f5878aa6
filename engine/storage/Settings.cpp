#include "engine/storage/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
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

} // namespace

struct Settings::Impl {
    std::string folder;
    std::string path;
    sqlite3* db = nullptr;
    Statement select;
    Statement upsert;
    Statement remove;
    int batchDepth = 0;

    ~Impl() { close(); }

    void beginBatch() {
        std::string error;
        if (batchDepth++ == 0 && db != nullptr && exec("BEGIN IMMEDIATE", error) != SQLITE_OK) {
            log("Settings: cannot begin a batch of writes: %s", error.c_str());
        }
    }

    void endBatch() {
        // A store reopened during the batch, or a database moved aside, has nothing left to commit.
        if (batchDepth == 0 || --batchDepth > 0 || db == nullptr || sqlite3_get_autocommit(db) != 0) {
            return;
        }
        std::string error;
        if (exec("COMMIT", error) != SQLITE_OK) {
            log("Settings: cannot commit a batch of writes: %s", error.c_str());
            exec("ROLLBACK", error);
        }
    }

    void close() {
        select = Statement();
        upsert = Statement();
        remove = Statement();
        sqlite3_close_v2(db);
        db = nullptr;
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
        if ((rc = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) != SQLITE_OK ||
            (rc = exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                       error)) != SQLITE_OK ||
            (rc = quickCheck(error)) != SQLITE_OK) {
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

    static bool contentsAtFault(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

    void open() {
        FileUtils::getInstance()->createDirectory(folder);
        std::string error;
        int rc = tryOpen(error);
        if (rc == SQLITE_OK) {
            return;
        }
        close();
        if (contentsAtFault(rc)) {
            moveAside(error);
            rc = tryOpen(error);
        }
        if (rc != SQLITE_OK) {
            close();
            log("Settings: cannot open %s (%s); settings are not stored", path.c_str(), error.c_str());
        }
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

    // A database found broken while in use is moved aside too, so later writes are kept.
    void recoverIf(int rc) {
        if (contentsAtFault(rc)) {
            close();
            moveAside(sqlite3_errstr(rc));
            std::string error;
            if (tryOpen(error) != SQLITE_OK) {
                close();
                log("Settings: cannot open %s (%s); settings are not stored", path.c_str(), error.c_str());
            }
        }
    }

    // Runs `use(type, stmt)` on the stored row of the key; false when absent or unreadable.
    template <typename Use> bool read(std::string_view key, Use use) {
        if (db == nullptr) {
            return false;
        }
        sqlite3_stmt* stmt = select.get();
        int rc = SQLITE_OK;
        {
            ResetGuard guard{stmt};
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                use(std::string_view(type != nullptr ? type : ""), stmt);
                return true;
            }
        }
        if (rc != SQLITE_DONE) {
            log("Settings: cannot read \"%.*s\": %s", static_cast<int>(key.size()), key.data(), sqlite3_errstr(rc));
            recoverIf(rc);
        }
        return false;
    }

    template <typename Bind> void write(std::string_view key, const char* type, Bind bind) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (db == nullptr) {
                log("Settings: cannot store \"%.*s\": %s could not be opened", static_cast<int>(key.size()), key.data(),
                    path.c_str());
                return;
            }
            sqlite3_stmt* stmt = upsert.get();
            int rc = SQLITE_OK;
            {
                ResetGuard guard{stmt};
                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                sqlite3_bind_text(stmt, 2, type, -1, SQLITE_STATIC);
                bind(stmt, 3);
                rc = sqlite3_step(stmt);
            }
            if (rc == SQLITE_DONE) {
                return;
            }
            log("Settings: cannot store \"%.*s\": %s", static_cast<int>(key.size()), key.data(), sqlite3_errstr(rc));
            recoverIf(rc);
            if (!contentsAtFault(rc)) {
                return;
            }
        }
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

const std::string& Settings::path() const {
    return impl_->path;
}

namespace {

void logWrongType(std::string_view key, std::string_view stored, const char* wanted) {
    log("Settings: \"%.*s\" is stored as %.*s, not %s; using the default", static_cast<int>(key.size()), key.data(),
        static_cast<int>(stored.size()), stored.data(), wanted);
}

} // namespace

bool Settings::getBoolForKey(std::string_view key, bool defaultValue) {
    bool result = defaultValue;
    impl_->read(key, [&](std::string_view type, sqlite3_stmt* row) {
        if (type == "bool") {
            result = sqlite3_column_int64(row, 1) != 0;
        } else {
            logWrongType(key, type, "bool");
        }
    });
    return result;
}

void Settings::setBoolForKey(std::string_view key, bool value) {
    impl_->write(key, "bool", [value](sqlite3_stmt* stmt, int index) { sqlite3_bind_int(stmt, index, value ? 1 : 0); });
}

std::int64_t Settings::getInteger64ForKey(std::string_view key, std::int64_t defaultValue) {
    std::int64_t result = defaultValue;
    impl_->read(key, [&](std::string_view type, sqlite3_stmt* row) {
        if (type == "int") {
            result = sqlite3_column_int64(row, 1);
        } else {
            logWrongType(key, type, "int");
        }
    });
    return result;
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
    impl_->write(key, "int", [value](sqlite3_stmt* stmt, int index) { sqlite3_bind_int64(stmt, index, value); });
}

void Settings::setIntegerForKey(std::string_view key, int value) {
    setInteger64ForKey(key, value);
}

std::string Settings::getStringForKey(std::string_view key, std::string_view defaultValue) {
    std::string result(defaultValue);
    impl_->read(key, [&](std::string_view type, sqlite3_stmt* row) {
        if (type == "string") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            result.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        } else {
            logWrongType(key, type, "string");
        }
    });
    return result;
}

void Settings::setStringForKey(std::string_view key, std::string_view value) {
    impl_->write(key, "string", [value](sqlite3_stmt* stmt, int index) {
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

Data Settings::getDataForKey(std::string_view key, const Data& defaultValue) {
    Data result = defaultValue;
    impl_->read(key, [&](std::string_view type, sqlite3_stmt* row) {
        if (type == "data") {
            const void* blob = sqlite3_column_blob(row, 1);
            result.copy(blob, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        } else {
            logWrongType(key, type, "data");
        }
    });
    return result;
}

void Settings::setDataForKey(std::string_view key, const Data& value) {
    impl_->write(key, "data", [&value](sqlite3_stmt* stmt, int index) {
        // A zero-length blob, not NULL: an empty value is still a stored value.
        sqlite3_bind_blob(stmt, index, value.isNull() ? "" : static_cast<const void*>(value.bytes()),
                          static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

void Settings::deleteValueForKey(std::string_view key) {
    if (impl_->db == nullptr) {
        return;
    }
    sqlite3_stmt* stmt = impl_->remove.get();
    ResetGuard guard{stmt};
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        log("Settings: cannot remove \"%.*s\": %s", static_cast<int>(key.size()), key.data(), sqlite3_errstr(rc));
    }
}

Settings::Description Settings::describe(std::string_view key) {
    Description d;
    impl_->read(key, [&](std::string_view type, sqlite3_stmt* row) {
        d.present = true;
        d.type = type;
        if (type == "bool") {
            d.value = sqlite3_column_int64(row, 1) != 0 ? "true" : "false";
        } else if (type == "data") {
            d.value = hex(sqlite3_column_blob(row, 1), sqlite3_column_bytes(row, 1));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            d.value.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        }
    });
    return d;
}

} // namespace tw
