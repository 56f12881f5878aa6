#pragma once
// File access for the engine and the games: search paths, the resource root, the writable folder,
// whole-file reads and property-list files.

#include <string>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/Value.h"

namespace tw {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Kinds of failed writes already logged: folder, step and error.
    using WriteFailures = std::set<std::tuple<std::string, std::string, int>>;

    // The folder shipped resources are found in (with a trailing '/'); relative search paths are
    // resolved against it.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // A path inside the resource root relative to it ("10/bg_pause.png"), any other as it is.
    std::string relativeToResourceRoot(std::string_view path) const;

    // Search paths are tried in order before the resource root itself. Each stored entry is an
    // absolute folder with a trailing '/', listed once: adding a listed folder at the front moves it
    // there (the others keep their order), adding it at the back leaves it where it is. Either way
    // the cache of resolved paths is purged.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute name is returned as it is; otherwise the first existing file among the search
    // paths joined with the name, then the resource root joined with it. Not found: "" and a
    // missing-resource report (MissingResources). Answers are cached until purgeCachedEntries()
    // or a change of the search paths.
    std::string fullPathForFilename(std::string_view filename);
    void purgeCachedEntries();

    // A relative name answers from the cache of resolved paths like fullPathForFilename (without
    // its report); an absolute one looks at the file.
    bool isFileExist(std::string_view filename);
    bool createDirectory(const std::string& dirPath) const;

    // Whole-file reads; a missing or unreadable file reads as empty (with a log line).
    std::string getStringFromFile(std::string_view filename);
    Data getDataFromFile(std::string_view filename);

    // The writable folder with a trailing '/': $XDG_DATA_HOME/tarnwick-puzzles/ or
    // ~/.local/share/tarnwick-puzzles/, created if missing; setWritablePath overrides it (--data-dir),
    // an empty override goes back to the default. Changing it closes the settings store, which
    // reopens in the new folder on its next use.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);
    // The writable folder when no override is set (not created).
    static std::string defaultWritablePath();

    // Property-list files; a missing or malformed file reads as empty with a log line.
    ValueMap getValueMapFromFile(std::string_view filename);
    ValueVector getValueVectorFromFile(std::string_view filename);
    // Atomic writes: a temporary file in the same folder, fsync, rename, fsync of the folder. On
    // failure the old file is left as it was and false is returned; a line is logged the first time
    // a kind of failure (folder, step, error) is met since a write last succeeded. A write that a
    // full disk or an unwritable folder refused is kept in memory: reads of the file give it, and
    // every later write tries it again first. A writable folder removed while in use is made again.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath);
    bool writeStringToFile(std::string_view text, const std::string& fullPath);
    // Tries again the writes kept in memory; the application's background step calls it, so that a
    // file refused while the disk was full is not lost when the program ends before another write.
    void flush();

    bool removeFile(const std::string& fullPath);

    // True for a name that stays inside its folder: relative, no ".." component.
    static bool isContainedName(std::string_view name);
    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

private:
    FileUtils();
    std::string resolveFolder(const std::string& path) const;
    // Purges the cache of resolved paths after a change to the search paths from `before`.
    void searchPathsChanged(const std::vector<std::string>& before);
    // The search paths in the order they are tried, those inside the resource root relative to it.
    std::string searchOrder() const;
    // fullPathForFilename without the log line: "" when not found.
    std::string findFullPath(std::string_view filename);
    bool writeFile(const std::string& fullPath, std::string bytes);

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::unordered_map<std::string, std::string> fullPathCache_;
    WriteFailures loggedWriteFailures_;
    // Files whose last write the disk refused, by full path, with the bytes to write.
    std::map<std::string, std::string, std::less<>> unwritten_;
};

} // namespace tw
