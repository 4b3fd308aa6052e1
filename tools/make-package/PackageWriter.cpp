/*
 * Packs a folder into a zip archive and can publish it as a numbered version. buildPackage walks
 * and checks the whole folder first, then feeds the sorted entries to a PackageWriter, whose add
 * methods all go through addEntry. A failed write is remembered in the writer, so closing it
 * reports failure too. publishPackage builds under a temporary name, renames the archive into
 * place and writes the version file last.
 */
#include "PackageWriter.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "Update/PackageFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kMadeByUnix = (3ul << 8) | 20ul;  // host Unix, zip 2.0

zipFile asZip(void* z) { return static_cast<zipFile>(z); }

// An empty file succeeds with an empty string. Inserting no characters sets the fail bit on ss, so
// ss itself is not tested. On failure *bytes is untouched.
bool readFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  *bytes = ss.str();
  return true;
}

// The temporary file sits beside the target so that the rename stays within one file system and
// replaces the old file in one step. The inner scope closes the stream before the rename.
bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

PackageWriter::PackageWriter(const std::string& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

// The result of this close is lost, so a caller that needs to know whether the archive is complete
// must call close() itself.
PackageWriter::~PackageWriter() {
  if (zip_ != nullptr) zipClose(asZip(zip_), nullptr);
}

bool PackageWriter::addEntry(const std::string& name, const std::string& bytes, unsigned long mode,
                             Compression compression) {
  if (zip_ == nullptr) return false;
  zip_fileinfo info = {};
  // A fixed date: the same folder always gives the same archive.
  info.tmz_date.tm_year = 2020;
  info.tmz_date.tm_mday = 1;
  // Unix hosts keep the file mode in the upper 16 bits: a regular file with 0644 is 0x81A4, giving
  // 0x81A40000.
  info.external_fa = mode << 16;
  if ((mode & S_IFMT) == S_IFDIR) info.external_fa |= 0x10;  // the DOS folder bit too
  const int method = compression == Compression::Deflate ? Z_DEFLATED : 0;
  const int level = compression == Compression::Deflate ? Z_DEFAULT_COMPRESSION : 0;
  // The local header comes before the data, so room for 64-bit sizes must be requested up front,
  // judged by the uncompressed size.
  const int zip64 = bytes.size() >= 0xffffffffu ? 1 : 0;
  // Negative window bits select raw deflate without a zlib header, as zip entries require.
  if (zipOpenNewFileInZip4_64(asZip(zip_), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                              kMadeByUnix, 0, zip64) != ZIP_OK) {
    failed_ = true;
    return false;
  }
  bool ok = true;
  size_t offset = 0;
  // minizip takes an unsigned length, so data goes in pieces of at most 1 MiB: 2.5 MiB takes three
  // writes, an empty entry none.
  while (ok && offset < bytes.size()) {
    const size_t n = std::min<size_t>(bytes.size() - offset, 1u << 20);
    ok = zipWriteInFileInZip(asZip(zip_), bytes.data() + offset, static_cast<unsigned>(n)) == ZIP_OK;
    offset += n;
  }
  // The close call stands first so that it runs even after a failed write.
  ok = zipCloseFileInZip(asZip(zip_)) == ZIP_OK && ok;
  if (!ok) failed_ = true;
  return ok;
}

bool PackageWriter::addFile(const std::string& name, const std::string& bytes, Compression compression) {
  return addEntry(name, bytes, S_IFREG | 0644, compression);
}

bool PackageWriter::addFolder(const std::string& name) {
  return addEntry(name, std::string(), S_IFDIR | 0755, Compression::Store);
}

bool PackageWriter::addSymlink(const std::string& name, const std::string& target) {
  return addEntry(name, target, S_IFLNK | 0777, Compression::Store);
}

// A second call returns false. Clearing zip_ keeps the destructor from closing the handle again.
bool PackageWriter::close() {
  if (zip_ == nullptr) return false;
  const bool ok = zipClose(asZip(zip_), nullptr) == ZIP_OK && !failed_;
  zip_ = nullptr;
  return ok;
}

bool buildPackage(const std::string& folder, const std::string& zipPath, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *error = folder + " is not a folder";
    return false;
  }
  std::vector<std::pair<std::string, bool>> entries;  // name, is folder
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // symlink_status does not follow links, so a link to a regular file is still refused below.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    const bool isFolder = fs::is_directory(status);
    if (!isFolder && !fs::is_regular_file(status)) {
      *error = relative + " is neither a file nor a folder";
      return false;
    }
    const std::string name = std::string(PackageFormat::kRootFolder) + "/" + relative + (isFolder ? "/" : "");
    const std::string why = PackageFormat::checkEntryName(name);
    if (!why.empty()) {
      *error = name + ": " + why;
      return false;
    }
    entries.emplace_back(name, isFolder);
  }
  if (ec) {
    *error = "cannot read " + folder + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes it repeatable and puts "velto/a/" before
  // "velto/a/b".
  std::sort(entries.begin(), entries.end());
  // Opened only after the walk succeeds, so a refused folder leaves an existing archive at zipPath
  // untouched.
  PackageWriter writer(zipPath);
  if (!writer.isOpen()) {
    *error = "cannot create " + zipPath;
    return false;
  }
  for (const auto& [name, isFolder] : entries) {
    bool ok = false;
    if (isFolder) {
      ok = writer.addFolder(name);
    } else {
      std::string bytes;
      // Drops the root folder and its slash to get back the path on disk: "velto/a/b.png" becomes
      // "a/b.png".
      const std::string source =
          folder + "/" + name.substr(std::string(PackageFormat::kRootFolder).size() + 1);
      if (!readFile(source, &bytes)) {
        *error = "cannot read " + source;
        return false;
      }
      ok = writer.addFile(name, bytes);
    }
    if (!ok) {
      *error = "cannot write " + name + " into " + zipPath;
      return false;
    }
  }
  if (!writer.close()) {
    *error = "cannot finish " + zipPath;
    return false;
  }
  return true;
}

bool publishPackage(const std::string& folder, const std::string& contentRoot, const std::string& version,
                    std::string* error) {
  const std::string dir = contentRoot + "/" + PackageFormat::kRootFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  const std::string name = PackageFormat::packageFileName(version);
  if (name.find('/') != std::string::npos || version.empty()) {
    *error = "the version may not be empty or hold a \"/\"";
    return false;
  }
  // The package is complete before the version file announces it.
  const std::string zipPath = dir + "/" + name;
  if (!buildPackage(folder, zipPath + ".tmp", error)) {
    // The writer inside buildPackage is already destroyed here, so the partial archive is closed
    // before it is removed.
    std::remove((zipPath + ".tmp").c_str());
    return false;
  }
  fs::rename(zipPath + ".tmp", zipPath, ec);
  if (ec) {
    *error = "cannot move the package to " + zipPath + ": " + ec.message();
    return false;
  }
  const std::string versionFile = dir + "/" + PackageFormat::kPartVersionFile;
  if (!writeFileAtomically(versionFile, version)) {
    *error = "cannot write " + versionFile;
    return false;
  }
  return true;
}
