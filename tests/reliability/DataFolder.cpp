/*
 * Reads a data folder from outside the program and compares what it read. Database reads go
 * through query(), which opens the file for a single statement and closes it again, and directory
 * listings go through filesWhere(); the DataFolder methods turn their results into snapshots,
 * fault texts and file names. A database or folder that does not exist counts as holding nothing,
 * not as an error. lostValues() works on finished snapshots alone and touches no files.
 */
#include "tests/reliability/DataFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/PropertyList.h"

namespace reliability {

namespace {

namespace fs = std::filesystem;

const char* const kDatabase = "settings.sqlite";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The suffix has 6 characters, so a file called just ".plist" is left out while "a.plist" passes.
bool isPropertyList(const std::string& name)
{
    return name.size() > 6 && name.ends_with(".plist");
}

std::string column(sqlite3_stmt* statement, int index)
{
    // SQLite owns this text and may free it at the next step, so it is copied into a string before
    // returning.
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
}

// Runs a query whose rows are text columns; nullopt (with the reason) when the file cannot be read.
std::optional<std::vector<std::vector<std::string>>> query(const std::string& database, const char* sql,
                                                           std::string& fault)
{
    if (!fs::exists(database)) {
        return std::vector<std::vector<std::string>>{};
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a check never makes a database; write access lets SQLite roll
    // back a journal that a kill left behind.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fault = sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    // Snapshots are also taken while the program runs, so a lock it holds is waited out for up to
    // 5 seconds.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::vector<std::string>> rows;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        fault = sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row.push_back(column(statement, i));
        }
        rows.push_back(std::move(row));
    }
    // The message is copied before sqlite3_close() frees the connection that owns it; rows read
    // before the error are dropped below.
    if (step != SQLITE_DONE) {
        fault = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (step != SQLITE_DONE) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace

Snapshot DataFolder::snapshot() const
{
    Snapshot values;
    std::string fault;
    const std::string database = path_ + "/" + kDatabase;
    // A kill right after the file was made can leave it without the table: nothing was stored yet.
    const auto tables = query(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", fault);
    // If the table lookup itself failed, the second query runs and its fault is the one reported.
    // quote() writes SQL literals, so the text 5 reads '5' and the number 5 reads 5.
    const auto rows = tables && tables->empty()
                          ? tables
                          : query(database, "SELECT key, type, quote(value) FROM settings", fault);
    if (!rows) {
        // This name lacks the "setting:" prefix, so it matches no stored key and lostValues()
        // reports it when the other snapshots were readable.
        values["settings"] = "unreadable: " + fault;
    } else {
        for (const auto& row : *rows) {
            values["setting:" + row[0]] = row[1] + " " + row[2];
        }
    }
    for (const std::string& name : filesWhere(isPropertyList)) {
        values["file:" + name] = readFile(fs::path(path_) / name);
    }
    return values;
}

std::string DataFolder::integrity() const
{
    std::string fault;
    const auto rows = query(path_ + "/" + kDatabase, "PRAGMA integrity_check", fault);
    if (!rows) {
        return fault;
    }
    std::string answer;
    for (const auto& row : *rows) {
        answer += (answer.empty() ? "" : "; ") + row[0];
    }
    // A healthy database answers with one row, "ok"; no rows means there was no file.
    return rows->empty() ? "ok" : answer;
}

std::vector<std::string> DataFolder::brokenPropertyLists() const
{
    std::vector<std::string> broken;
    for (const std::string& name : filesWhere(isPropertyList)) {
        std::string fault;
        if (!tw::PropertyList::parse(readFile(fs::path(path_) / name), &fault)) {
            broken.push_back(name + ": " + fault);
        }
    }
    return broken;
}

std::vector<std::string> DataFolder::corruptCopies() const
{
    return filesWhere([](const std::string& name) { return name.find(".corrupt-") != std::string::npos; });
}

std::vector<std::string> DataFolder::leftoverTemporaries() const
{
    return filesWhere([](const std::string& name) { return name.find(".tmp-") != std::string::npos; });
}

std::vector<std::string> DataFolder::filesWhere(bool (*keep)(const std::string& name)) const
{
    std::vector<std::string> names;
    std::error_code error;
    // The error code keeps a missing folder from throwing: the loop then has no entries.
    for (const auto& entry : fs::directory_iterator(path_, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && keep(name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> lostValues(const Snapshot& found, const Snapshot& before, const Snapshot& after,
                                    Writes writes)
{
    // Names come from all three snapshots, so a value missing from the found one is checked too.
    std::set<std::string> names;
    for (const Snapshot* snapshot : {&found, &before, &after}) {
        for (const auto& [name, value] : *snapshot) {
            names.insert(name);
        }
    }
    const auto valueIn = [](const Snapshot& snapshot, const std::string& name) -> std::optional<std::string> {
        const auto at = snapshot.find(name);
        return at == snapshot.end() ? std::nullopt : std::optional<std::string>(at->second);
    };
    std::vector<std::string> lost;
    for (const std::string& name : names) {
        const auto value = valueIn(found, name);
        const auto last = valueIn(before, name);
        const auto next = valueIn(after, name);
        // With 1 before and 3 after, a found 2 is lost under ONCE but accepted under ANY; with 5
        // both before and after, a found 6 is lost under either.
        const bool written = value == last || value == next || (writes == Writes::ANY && last != next);
        if (!written) {
            lost.push_back(name);
        }
    }
    return lost;
}

}  // namespace reliability
