#pragma once
// Stored settings: bool, integer, string and data values by key in one SQLite database
// ("settings.sqlite" in the writable folder). Every write is committed before it returns; a read
// with a default never writes the default. A database that is corrupt or not a database is moved
// aside (renamed with a timestamp suffix, logged) and a fresh one starts empty. A write the disk
// refuses is kept in memory, read back from there, and stored with the next commit that works.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Data.h"

namespace tw {

class Settings {
public:
    // What the driver's `setting KEY` command answers.
    struct Description {
        bool present = false;
        std::string type;  // "bool", "int", "string" or "data"; empty when absent
        std::string value; // "true"/"false", decimal, the text, or the data in hex
    };

    // The store of the current writable folder, opened on first use.
    static Settings* getInstance();
    // Closes the store; the next getInstance() reopens it in the (possibly changed) writable folder.
    static void reset();
    // Opens the store in the given folder (created if missing) in place of the current one.
    static Settings* open(const std::string& folder);

    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    void setBoolForKey(std::string_view key, bool value);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    void setIntegerForKey(std::string_view key, int value);
    std::int64_t getInteger64ForKey(std::string_view key, std::int64_t defaultValue = 0);
    void setInteger64ForKey(std::string_view key, std::int64_t value);
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {});
    void setStringForKey(std::string_view key, std::string_view value);
    Data getDataForKey(std::string_view key, const Data& defaultValue = Data());
    void setDataForKey(std::string_view key, const Data& value);

    // Removes the key (a later read gives the default).
    void deleteValueForKey(std::string_view key);
    Description describe(std::string_view key);

    // Every write is committed when it returns, or kept in memory while the store cannot be
    // written (a full disk, a read-only folder): flush() tries those kept again.
    void flush();

    // Groups the writes made while it lives into one commit, for a game that stores a whole board
    // at once: one sync in place of one per cell, and a crash keeps all of them or none. Batches
    // nest; the outermost one commits when it ends.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The database file this store uses.
    const std::string& path() const;

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

private:
    explicit Settings(const std::string& folder);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tw
