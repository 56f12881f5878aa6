#pragma once
// What a writable folder holds, as a player's progress: every row of the settings database and
// every property list, read from outside the program.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

/// Stored values by name: "setting:KEY" -> "TYPE VALUE" and "file:NAME" -> the list's XML.
using Snapshot = std::map<std::string, std::string>;

class DataFolder {
public:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    /// Every stored setting and property list.
    Snapshot snapshot() const;
    /// "ok" from PRAGMA integrity_check, or what it (or opening the file) reports.
    std::string integrity() const;
    /// The property lists that do not parse, with their faults.
    std::vector<std::string> brokenPropertyLists() const;
    /// Files the settings store moved aside as corrupt.
    std::vector<std::string> corruptCopies() const;
    /// Temporary files an interrupted atomic write left.
    std::vector<std::string> leftoverTemporaries() const;

private:
    std::vector<std::string> filesWhere(bool (*keep)(const std::string& name)) const;

    std::string path_;
};

/// How often the interrupted action may write one name: once, or any number of times (a game
/// action may store a value and then store it again).
enum class Writes { ONCE, ANY };

/// The names whose value in `found` is neither the one of `before` (the last completed action) nor
/// the one of `after` (what the interrupted action leaves), absent counting as a value: a completed
/// write lost, or a value no write made. With Writes::ANY a name that the interrupted action changes
/// may also hold a value it wrote on its way.
std::vector<std::string> lostValues(const Snapshot& found, const Snapshot& before, const Snapshot& after,
                                    Writes writes);

}  // namespace reliability
