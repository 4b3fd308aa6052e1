// Writes resource packages: zip archives (minizip) of entries with Unix
// file types, so the updater can tell files, folders and links apart.
// buildPackage packs a folder of content as the updater expects it (every
// entry below "velto/"). Used by the command velto-make-package and by the
// tests, which also write hostile archives with it (any entry name, links).
// One writer per archive; not shared between threads.
#pragma once

#include <string>

class PackageWriter {
 public:
  enum class Compression { Store, Deflate };

  // Creates (or truncates) the archive at `path`; isOpen() tells whether
  // that worked.
  explicit PackageWriter(const std::string& path);
  ~PackageWriter();  // closes the archive if still open
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  bool isOpen() const { return zip_ != nullptr; }
  // The name is written exactly as given; nothing is checked here.
  bool addFile(const std::string& name, const std::string& bytes,
               Compression compression = Compression::Deflate);
  bool addFolder(const std::string& name);  // a name ending in "/"
  bool addSymlink(const std::string& name, const std::string& target);
  // Writes the central directory. False when anything before failed.
  bool close();

 private:
  bool addEntry(const std::string& name, const std::string& bytes, unsigned long mode,
                Compression compression);

  void* zip_ = nullptr;
  bool failed_ = false;
};

// Packs every regular file and folder below `folder` (sorted by path) as
// "velto/<relative path>" into the archive at `zipPath`. Refuses (false,
// with `error` set) links and other special files in the folder and paths
// the updater would refuse, so a package that builds is one that unpacks.
bool buildPackage(const std::string& folder, const std::string& zipPath, std::string* error);

// Writes `zipPath`'s package into a content server folder as version
// `version` ("<root>/velto/<version>_velto.zip") and then announces it in
// "<root>/velto/part_version.txt" (the version's bytes exactly).
bool publishPackage(const std::string& folder, const std::string& contentRoot, const std::string& version,
                    std::string* error);
