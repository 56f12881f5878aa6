#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/MissingResources.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/Settings.h"

namespace tw {

namespace {

constexpr const char* kAppFolder = "tarnwick-puzzles/";

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return withTrailingSlash(xdg) + kAppFolder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : "/tmp";
    }
    return withTrailingSlash(home) + ".local/share/" + kAppFolder;
}

namespace {

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Logs a failed write the first time its kind (folder, step, error) is met since a write last
// succeeded, so a full disk gives one line and not one per move.
void writeFailed(FileUtils::WriteFailures& logged, const std::string& path, const char* step, int error) {
    if (logged.emplace(parentFolder(path), step, error).second) {
        log("FileUtils: cannot write %s (%s failed: %s); the old file is unchanged", path.c_str(), step,
            std::strerror(error));
    }
}

void writeSucceeded(FileUtils::WriteFailures& logged, const std::string& path) {
    if (!logged.empty()) {
        logged.clear();
        log("FileUtils: %s is written; files can be written again", path.c_str());
    }
}

int openTemporary(const std::string& temp) {
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

// Temporary file in the target's folder, fsync, rename over the target, fsync of the folder: a
// crash at any point leaves either the old file or the new one, never a mix. A writable folder
// removed while in use is made again. Answers 0, or the error of the step that failed.
int writeAtomically(const std::string& path, std::string_view bytes, const std::string& writableFolder,
                    FileUtils::WriteFailures& logged) {
    static unsigned counter = 0;
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = openTemporary(temp);
    if (fd < 0 && errno == ENOENT && withTrailingSlash(parentFolder(path)) == writableFolder) {
        std::error_code ec;
        std::filesystem::create_directories(writableFolder, ec);
        fd = openTemporary(temp);
    }
    if (fd < 0) {
        const int error = errno;
        writeFailed(logged, path, "open", error);
        return error;
    }
    // The first step that fails is the one reported.
    const char* failedStep = nullptr;
    int error = 0;
    auto check = [&](bool ok, const char* step) {
        if (!ok && failedStep == nullptr) {
            failedStep = step;
            error = errno;
        }
    };
    check(writeAll(fd, bytes.data(), bytes.size()), "write");
    if (failedStep == nullptr) {
        check(::fsync(fd) == 0, "fsync");
    }
    check(::close(fd) == 0, "close");
    if (failedStep == nullptr) {
        check(::rename(temp.c_str(), path.c_str()) == 0, "rename");
    }
    if (failedStep != nullptr) {
        ::unlink(temp.c_str());
        writeFailed(logged, path, failedStep, error);
        return error;
    }
    syncFolder(parentFolder(path));
    writeSucceeded(logged, path);
    return 0;
}

// Errors of a disk or folder that may be mended while the program runs (space freed, the folder
// made writable or made again); a write that failed with one of them is tried again.
bool diskMayRecover(int error) {
    switch (error) {
    case ENOSPC: case EDQUOT: case EFBIG: case EIO: case EROFS: case EACCES: case EPERM: case ENOENT: case ENOTDIR:
        return true;
    default:
        return false;
    }
}

// The process id in a temporary name "NAME.tmp-PID-N", or 0 when the name is not one.
pid_t writerOfTemporary(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos) {
        return 0;
    }
    const char* digits = name.c_str() + mark + 5;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    return end != digits && *end == '-' && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// A write killed before its rename leaves its temporary file behind; the files of writers that are
// gone are removed, those of a live process (another instance writing now) are left alone.
void removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const pid_t writer = writerOfTemporary(name);
        if (writer != 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH &&
            ::unlink(entry.path().c_str()) == 0) {
            log("FileUtils: removed %s, left by an interrupted write", name.c_str());
        }
    }
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils;
    return instance;
}

FileUtils::FileUtils() {
    std::error_code ec;
    resourceRoot_ = withTrailingSlash(std::filesystem::current_path(ec).string());
}

bool FileUtils::isContainedName(std::string_view name) {
    if (name.empty() || isAbsolutePath(name)) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string FileUtils::resolveFolder(const std::string& path) const {
    if (isAbsolutePath(path)) {
        return withTrailingSlash(path);
    }
    return path.empty() ? resourceRoot_ : withTrailingSlash(resourceRoot_ + path);
}

std::string FileUtils::relativeToResourceRoot(std::string_view path) const {
    return std::string(path.starts_with(resourceRoot_) ? path.substr(resourceRoot_.size()) : path);
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = withTrailingSlash(isAbsolutePath(dir) ? dir : resolveFolder(dir));
    purgeCachedEntries();
    MissingResources::searchOrderChanged(searchOrder());
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string folder = resolveFolder(path);
    const std::vector<std::string> before = searchPaths_;
    const auto listed = std::find(searchPaths_.begin(), searchPaths_.end(), folder);
    if (listed == searchPaths_.end()) {
        searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), folder);
    } else if (front) {
        // A game started again must find its own files before those of the games started since.
        std::rotate(searchPaths_.begin(), listed, std::next(listed));
    }
    searchPathsChanged(before);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    const std::vector<std::string> before = searchPaths_;
    searchPaths_.clear();
    for (const auto& path : paths) {
        const std::string folder = resolveFolder(path);
        if (std::find(searchPaths_.begin(), searchPaths_.end(), folder) == searchPaths_.end()) {
            searchPaths_.push_back(folder);
        }
    }
    searchPathsChanged(before);
}

void FileUtils::searchPathsChanged(const std::vector<std::string>& before) {
    purgeCachedEntries();
    // A name missing from the old folders may be missing from the new ones too: that is a new report.
    if (searchPaths_ != before) {
        MissingResources::searchOrderChanged(searchOrder());
    }
}

std::string FileUtils::searchOrder() const {
    std::string order;
    for (const std::string& folder : searchPaths_) {
        order.append(relativeToResourceRoot(folder)).append(", ");
    }
    return order.append("resource root");
}

void FileUtils::purgeCachedEntries() {
    fullPathCache_.clear();
}

std::string FileUtils::findFullPath(std::string_view filename) {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return std::string(filename);
    }
    const std::string name(filename);
    if (auto cached = fullPathCache_.find(name); cached != fullPathCache_.end()) {
        return cached->second;
    }
    for (const auto& folder : searchPaths_) {
        if (isRegularFile(folder + name)) {
            return fullPathCache_[name] = folder + name;
        }
    }
    if (isRegularFile(resourceRoot_ + name)) {
        return fullPathCache_[name] = resourceRoot_ + name;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(std::string_view filename) {
    std::string path = findFullPath(filename);
    if (path.empty()) {
        MissingResources::report("file", filename);
    }
    return path;
}

bool FileUtils::isFileExist(std::string_view filename) {
    if (unwritten_.contains(filename)) {
        return true;
    }
    // A relative name found through the search is a file already (checked now or when cached);
    // only an absolute name comes back unchecked.
    if (isAbsolutePath(filename)) {
        return isRegularFile(std::string(filename));
    }
    return !findFullPath(filename).empty();
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    std::error_code ec;
    std::filesystem::create_directories(dirPath, ec);
    if (ec && !std::filesystem::is_directory(dirPath)) {
        log("FileUtils: cannot create folder %s: %s", dirPath.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(std::string_view filename) {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return {};
    }
    // What the game wrote last, even when the disk has not taken it yet.
    if (const auto kept = unwritten_.find(path); kept != unwritten_.end()) {
        return kept->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    // Block reads: copying the stream a character at a time costs milliseconds a file in the browser.
    constexpr std::size_t kBlock = 1 << 16;
    std::string contents;
    std::size_t size = 0;
    do {
        contents.resize(size + kBlock);
        in.read(contents.data() + size, kBlock);
        size += static_cast<std::size_t>(in.gcount());
    } while (in);
    contents.resize(size);
    if (in.bad()) {
        log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    return contents;
}

Data FileUtils::getDataFromFile(std::string_view filename) {
    const std::string text = getStringFromFile(filename);
    return Data(text.data(), text.size());
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createDirectory(writablePath_);
        removeStaleTemporaries(writablePath_);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    const std::string path = dir.empty() ? std::string() : withTrailingSlash(std::filesystem::absolute(dir, ec).string());
    if (path == writablePath_) {
        return;
    }
    writablePath_ = path;
    unwritten_.clear();
    if (!writablePath_.empty()) {
        createDirectory(writablePath_);
        removeStaleTemporaries(writablePath_);
    }
    // The settings store lives in the writable folder: the next use opens the one in the new folder.
    Settings::reset();
}

ValueMap FileUtils::getValueMapFromFile(std::string_view filename) {
    const std::string path = fullPathForFilename(filename);
    return path.empty() ? ValueMap() : PropertyList::parseMap(getStringFromFile(path), path);
}

ValueVector FileUtils::getValueVectorFromFile(std::string_view filename) {
    const std::string path = fullPathForFilename(filename);
    return path.empty() ? ValueVector() : PropertyList::parseVector(getStringFromFile(path), path);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    return writeFile(fullPath, PropertyList::serialize(Value(map)));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) {
    return writeFile(fullPath, PropertyList::serialize(Value(vector)));
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& fullPath) {
    return writeFile(fullPath, std::string(text));
}

bool FileUtils::writeFile(const std::string& fullPath, std::string bytes) {
    if (fullPath.empty()) {
        log("FileUtils: cannot write a file with an empty path");
        return false;
    }
    // Only the player's files are kept for later: those of the writable folder.
    if (writablePath_.empty() || parentFolder(fullPath) + '/' != writablePath_) {
        return writeAtomically(fullPath, bytes, writablePath_, loggedWriteFailures_) == 0;
    }
    unwritten_.insert_or_assign(fullPath, std::move(bytes));
    flush();
    return !unwritten_.contains(fullPath);
}

void FileUtils::flush() {
    for (auto file = unwritten_.begin(); file != unwritten_.end();) {
        const int error = writeAtomically(file->first, file->second, writablePath_, loggedWriteFailures_);
        file = error == 0 || !diskMayRecover(error) ? unwritten_.erase(file) : std::next(file);
    }
}

bool FileUtils::removeFile(const std::string& fullPath) {
    const bool unwritten = unwritten_.erase(fullPath) > 0;
    if (::unlink(fullPath.c_str()) != 0 && !(unwritten && errno == ENOENT)) {
        log("FileUtils: cannot remove %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // Drop cached answers that pointed at the removed file.
    std::erase_if(fullPathCache_, [&fullPath](const auto& entry) { return entry.second == fullPath; });
    return true;
}

} // namespace tw
