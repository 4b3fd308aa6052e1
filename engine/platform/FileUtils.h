// File search and file access for the engine and the game: ordered search
// paths (first existing file wins), a resource root that relative search
// paths are resolved against (the packaged content), and a writable path for
// per-device data. Main thread for the search-path setters; the readers are
// safe from any thread once the paths are set.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // Root that relative search paths and relative file names are resolved
  // against (the application package). Defaults to $VELTO_PACKAGE_DIR, else
  // the current directory. Always ends in "/".
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return resourceRoot_; }

  // Replaces the search paths. Entries are kept as given; a relative entry is
  // resolved against the resource root at lookup time. Each gets a trailing
  // "/" when it lacks one.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of the first existing file named `filename` under the search
  // paths, in order; an absolute name is returned as is when it exists.
  // Empty text when no such file exists.
  std::string fullPathForFilename(const std::string& filename) const;
  // The same into `*fullPath` (reusing its capacity, so a caller that keeps
  // one string allocates nothing per lookup); false and empty when missing.
  bool fullPathForFilename(const std::string& filename, std::string* fullPath) const;
  bool isFileExist(const std::string& filename) const;  // through the search
  static bool isAbsolutePath(const std::string& path);
  static bool exists(const std::string& fullPath);  // no search
  static bool isDirectory(const std::string& fullPath);

  // Whole contents of a file found through the search; nullopt when missing
  // or unreadable (logged).
  std::optional<std::string> getStringFromFile(const std::string& filename) const;
  static std::optional<std::string> readFile(const std::string& fullPath);

  // Directory for data the program writes. Default: $VELTO_WRITABLE_PATH,
  // else $XDG_DATA_HOME/velto/, else $HOME/.local/share/velto/. Always ends
  // in "/"; created on first use.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);
  // That default, without creating it.
  static std::string defaultWritablePath();

  // Creates the directory and its missing parents (mode 0755). True when it
  // exists afterwards.
  static bool createDirectories(const std::string& path);

  // The files under the search paths changed (a resource update replaced
  // some): every cache that keeps what it read from them forgets it, so the
  // next lookup reads the new files. Main thread.
  void purgeCachedEntries();
  // Called by purgeCachedEntries. The engine's content caches (layouts,
  // image sizes, animation files, bitmap fonts) register once, when they
  // are created; listeners live for the process.
  void addPurgeListener(std::function<void()> listener);

  // Back to the state of a fresh process (tests). Purge listeners stay.
  void reset();

 private:
  FileUtils();
  std::string resolve(const std::string& searchPath) const;

  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  mutable std::string writablePath_;
  std::mutex listenersMutex_;
  std::vector<std::function<void()>> purgeListeners_;
};

}  // namespace engine
