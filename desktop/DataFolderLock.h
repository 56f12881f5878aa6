#pragma once
// One copy of the program per data folder. Two copies on one folder would each keep the player's
// boards and settings in their own memory and overwrite each other's, so the first copy holds an
// advisory lock on a file in the folder for its whole life; the system lets go of it when the
// process ends, however it ends, so a killed copy leaves no stale lock behind.

#include <string>

namespace desktop {

/// The lock file in the data folder. It stays there (empty) after the program ends: removing it
/// would let a copy that opened it a moment before lock a file no other copy sees.
inline constexpr const char* kLockFile = "tarnwick-puzzles.lock";

class DataFolderLock {
public:
    enum class State {
        held,     ///< this copy has the folder to itself
        taken,    ///< another running copy holds the folder
        unusable  ///< no lock file can be made there (a read-only folder, a path that is a file)
    };

    /// Takes the lock of `folder`, making the folder if it is missing; never waits.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    /// Why the lock is unusable (the failing call and its error); empty otherwise.
    const std::string& reason() const { return _reason; }

private:
    int _fd = -1;
    State _state = State::unusable;
    std::string _reason;
};

}  // namespace desktop
