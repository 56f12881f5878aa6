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

/// The names whose value in `found` is in neither `before` nor `after` (absent counts as a value):
/// a completed write lost, or a value no write made.
std::vector<std::string> lostValues(const Snapshot& found, const Snapshot& before, const Snapshot& after);

}  // namespace reliability
