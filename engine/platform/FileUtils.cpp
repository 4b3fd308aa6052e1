/*
 * Locates files by name along an ordered list of search folders, reads them whole, and provides a
 * folder for data the program writes. A lookup joins resource root, search folder and file name as
 * plain text, which works because the setters give each folder its trailing slash. The writable
 * folder is worked out and created on first request and then remembered. Caches elsewhere can
 * register listeners, which purgeCachedEntries() calls when files have changed.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"

namespace engine {
namespace {

std::string withSlash(std::string path) {
  // Empty text stays empty; a slash added to it would name the file system root.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string envOr(const char* name, const std::string& fallback) {
  // A variable that is set but empty counts as missing.
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils* instance = new FileUtils();
  return instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
  resourceRoot_ = withSlash(envOr("VELTO_PACKAGE_DIR", "./"));
  searchPaths_.clear();
  writablePath_.clear();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  resourceRoot_ = withSlash(path.empty() ? std::string("./") : path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
  } else {
    searchPaths_.push_back(withSlash(path));
  }
}

void FileUtils::purgeCachedEntries() {
  // Copied under the lock and called after its release, because listenersMutex_ is not recursive:
  // a listener that calls addPurgeListener() could otherwise deadlock. One added this way is first
  // called by the next purge.
  std::vector<std::function<void()>> listeners;
  {
    std::lock_guard<std::mutex> lock(listenersMutex_);
    listeners = purgeListeners_;
  }
  for (const auto& listener : listeners) listener();
}

void FileUtils::addPurgeListener(std::function<void()> listener) {
  std::lock_guard<std::mutex> lock(listenersMutex_);
  purgeListeners_.push_back(std::move(listener));
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::exists(const std::string& fullPath) {
  struct stat st;
  return ::stat(fullPath.c_str(), &st) == 0;
}

bool FileUtils::isDirectory(const std::string& fullPath) {
  struct stat st;
  return ::stat(fullPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::resolve(const std::string& searchPath) const {
  if (isAbsolutePath(searchPath)) return searchPath;
  return resourceRoot_ + searchPath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  std::string path;
  fullPathForFilename(filename, &path);
  return path;
}

bool FileUtils::fullPathForFilename(const std::string& filename, std::string* fullPath) const {
  fullPath->clear();
  if (filename.empty()) return false;
  if (isAbsolutePath(filename)) {
    if (!exists(filename)) return false;
    fullPath->assign(filename);
    return true;
  }
  auto isFileAt = [&](const std::string& root, const std::string& folder) {
    fullPath->assign(root).append(folder).append(filename);
    struct stat st;
    // Only a regular file ends the search; a folder of the same name is passed over.
    return ::stat(fullPath->c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  static const std::string kNone;
  for (const auto& sp : searchPaths_) {
    // With root /pkg/, entry res/ and name a.png this tries /pkg/res/a.png, while an absolute
    // entry /mnt/ gives /mnt/a.png.
    if (isFileAt(isAbsolutePath(sp) ? kNone : resourceRoot_, sp)) return true;
  }
  // The root itself is the last resort, after the search paths.
  if (isFileAt(resourceRoot_, kNone)) return true;
  // Drops the last candidate tried, which is still in the string.
  fullPath->clear();
  return false;
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !fullPathForFilename(filename).empty();
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    log("FileUtils: cannot open %s", fullPath.c_str());
    return std::nullopt;
  }
  std::ostringstream ss;
  // An empty file inserts nothing and marks ss as failed, not in, so the result is empty text and
  // differs from nullopt.
  ss << in.rdbuf();
  if (in.bad()) {
    log("FileUtils: read error on %s", fullPath.c_str());
    return std::nullopt;
  }
  return ss.str();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  if (full.empty()) {
    log("FileUtils: file not found: %s", filename.c_str());
    return std::nullopt;
  }
  return readFile(full);
}

std::string FileUtils::defaultWritablePath() {
  std::string path = envOr("VELTO_WRITABLE_PATH", "");
  if (path.empty()) {
    std::string xdg = envOr("XDG_DATA_HOME", "");
    if (!xdg.empty()) {
      path = withSlash(xdg) + "velto/";
    } else {
      path = withSlash(envOr("HOME", "/tmp")) + ".local/share/velto/";
    }
  }
  return withSlash(path);
}

std::string FileUtils::getWritablePath() const {
  // Environment changes after the first call have no effect until reset() or an empty
  // setWritablePath() clears the remembered path.
  if (writablePath_.empty()) {
    writablePath_ = defaultWritablePath();
    createDirectories(writablePath_);
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
  writablePath_ = withSlash(path);
  if (!writablePath_.empty()) createDirectories(writablePath_);
}

bool FileUtils::createDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Starting at pos + 1 skips a leading slash. For /a/b/ the rounds create /a, then /a/b, then
    // try /a/b/ itself, which already exists.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      log("FileUtils: cannot create directory %s: %s", partial.c_str(), std::strerror(errno));
      return false;
    }
  }
  // mkdir() reports EEXIST for a plain file of that name too, so this final check decides.
  return isDirectory(path);
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const ProcessReset::Registrar kResetFileUtils("FileUtils", ProcessReset::Stage::Files,
                                              [] { FileUtils::getInstance()->reset(); });
}  // namespace

}  // namespace engine
