/*
 * Unpacks a zip through a one-shot Unpack object that lives for a single call. run opens the
 * archive and checks its entry count, then walks the entries in order; unpackEntry vets each one
 * and copyEntry streams its bytes into the staging folder. After the last entry moveIntoPlace
 * transfers the staged tree to the storage root. The stages share the open archive, the cancel
 * flag and a running byte total, and the destructor cleans up on every way out of run.
 */
#include "Update/PackageUnpacker.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "App/Log.h"
#include "Update/PackageFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlockSize = 8192;
constexpr unsigned kUnixHost = 3;  // "version made by" high byte of archives written on Unix

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(); }

// Regular files and folders only: a link could point anywhere, a device or
// a pipe is never content.
const char* refusedType(const unz_file_info64& info) {
  // The upper 16 bits of external_fa are read as a Unix mode only when the archive says it was
  // made on Unix. For example 0xA1ED0000 gives mode 0xA1ED, whose type bits 0xA000 mean a symbolic
  // link. A type of 0 means none was recorded and is accepted.
  if ((info.version >> 8) != kUnixHost) return nullptr;
  const unsigned long type = (info.external_fa >> 16) & S_IFMT;
  if (type == S_IFLNK) return "symbolic link";
  if (type != 0 && type != S_IFREG && type != S_IFDIR) return "special file";
  return nullptr;
}

// Creates `dir` and each missing parent below `base` (which exists).
bool createParents(const std::string& base, const std::string& relative) {
  // Each "/" ends one folder to create: "velto/common/a.png" gives "velto" and then
  // "velto/common", and the part after the last "/" is left to the caller.
  size_t pos = 0;
  while ((pos = relative.find('/', pos)) != std::string::npos) {
    const std::string dir = base + relative.substr(0, pos);
    // Steps past the slash before the continue below; otherwise find would return the same one
    // forever.
    ++pos;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) continue;
    Log::autoLog("create directory %s", dir.c_str());
    if (::mkdir(dir.c_str(), 0755) != 0) {
      Log::autoLog("can not create directory %s", dir.c_str());
      return false;
    }
  }
  return true;
}

class Unpack {
 public:
  Unpack(const std::string& zipPath, const std::string& storage, const PackageLimits& limits,
         const std::atomic<bool>* cancel)
      : zipPath_(zipPath),
        storage_(storage),
        staging_(storage + PackageUnpacker::kStagingFolder + "/"),
        limits_(limits),
        cancel_(cancel) {}

  // Runs on every return from run. After a successful move only emptied folders are left in
  // staging; after a failure or a cancel the partial files go with it.
  ~Unpack() {
    if (zip_ != nullptr) unzClose(zip_);
    removeStaging();
  }

  PackageUnpacker::Outcome run() {
    // The result starts as Failed, so the returns below that set nothing report a failure. Only
    // the cases a caller must tell apart assign another result.
    PackageUnpacker::Outcome outcome;
    zip_ = unzOpen64(zipPath_.c_str());
    if (zip_ == nullptr) {
      Log::autoLog("can not open downloaded zip file %s", zipPath_.c_str());
      outcome.result = PackageUnpacker::Result::CannotOpen;
      return outcome;
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip_, &global) != UNZ_OK) {
      Log::autoLog("can not read file global info of %s", zipPath_.c_str());
      outcome.result = PackageUnpacker::Result::CannotReadDirectory;
      return outcome;
    }
    if (static_cast<int64_t>(global.number_entry) > limits_.maxEntries) {
      Log::autoLog("package %s has %llu entries, more than the %lld allowed", zipPath_.c_str(),
                   static_cast<unsigned long long>(global.number_entry),
                   static_cast<long long>(limits_.maxEntries));
      return outcome;
    }
    // Staged files left by a run that was killed would otherwise be moved into place together with
    // this package.
    removeStaging();
    std::error_code ec;
    fs::create_directories(staging_, ec);
    if (ec) {
      Log::autoLog("can not create directory %s", staging_.c_str());
      return outcome;
    }

    Log::autoLog("start uncompressing");
    // The result is checked at the top of the loop, as are those of unzGoToNextFile. The one after
    // the last entry reports the end of the list and is never looked at. An archive without
    // entries skips the loop and ends as Ok with filesWritten 0.
    int rc = unzGoToFirstFile(zip_);
    for (uint64_t i = 0; i < global.number_entry; ++i) {
      if (rc != UNZ_OK) {
        Log::autoLog("can not read next file");
        return outcome;
      }
      if (cancelled(cancel_)) {
        outcome.result = PackageUnpacker::Result::Cancelled;
        return outcome;
      }
      if (!unpackEntry(&outcome)) {
        // copyEntry returns false both for a cancel and for a real error, so the flag is read
        // again to tell them apart.
        if (cancelled(cancel_)) outcome.result = PackageUnpacker::Result::Cancelled;
        return outcome;
      }
      rc = unzGoToNextFile(zip_);
    }
    // The last point where a cancel takes effect; moveIntoPlace does not look at the flag.
    if (cancelled(cancel_)) {
      outcome.result = PackageUnpacker::Result::Cancelled;
      return outcome;
    }
    Log::autoLog("end uncompressing");
    if (!moveIntoPlace()) return outcome;
    outcome.result = PackageUnpacker::Result::Ok;
    return outcome;
  }

 private:
  bool unpackEntry(PackageUnpacker::Outcome* outcome) {
    char name[PackageFormat::kMaxNameBytes];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      Log::autoLog("can not read file info");
      return false;
    }
    // A longer name would come back cut short, and a cut name is another path.
    if (info.size_filename >= PackageFormat::kMaxNameBytes) {
      Log::autoLog("refused entry with %lu bytes of name in %s", info.size_filename, zipPath_.c_str());
      return false;
    }
    // The length check above also guarantees that the name fitted the buffer with its terminating
    // NUL, so strlen is valid here. A NUL inside the name makes strlen the shorter of the two:
    // "a", NUL, "b" has size 3 but strlen 1.
    const std::string entry(name, info.size_filename);
    if (entry.size() != std::strlen(name)) {
      Log::autoLog("refused entry with a NUL byte in its name in %s", zipPath_.c_str());
      return false;
    }
    std::string why = PackageFormat::checkEntryName(entry);
    if (why.empty()) {
      if (const char* type = refusedType(info)) why = type;
      // Bit 0 of the zip flags marks an encrypted entry.
      if (info.flag & 1) why = "encrypted entry";
    }
    if (!why.empty()) {
      Log::autoLog("refused entry %s in %s: %s", entry.c_str(), zipPath_.c_str(), why.c_str());
      return false;
    }
    const std::string target = staging_ + entry;
    Log::autoLog("uncompress file name:%s", (storage_ + entry).c_str());
    // A folder entry ("a/b/") creates its own folder with the parents.
    if (!createParents(staging_, entry)) return false;
    // Folder entries are complete once createParents has run, and they do not count in
    // filesWritten.
    if (entry.back() == '/') return true;
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      Log::autoLog("can not open file %s", entry.c_str());
      return false;
    }
    // Truncates, so when an archive holds the same name twice the later entry wins; both count
    // towards the byte limit and filesWritten.
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (out == nullptr) {
      Log::autoLog("can not open destination file %s", target.c_str());
      unzCloseCurrentFile(zip_);
      return false;
    }
    bool ok = copyEntry(entry, out);
    // Buffered data may reach the disk only here, so a full disk can first show up as a failed
    // fclose. An error copyEntry has already logged is not reported again.
    if (std::fclose(out) != 0 && ok) {
      Log::autoLog("can not write %s: %s", target.c_str(), std::strerror(errno));
      ok = false;
    }
    // Checks the CRC when the whole entry was read.
    const int closed = unzCloseCurrentFile(zip_);
    if (ok && closed != UNZ_OK) {
      Log::autoLog("can not read zip file %s, error code is %d", entry.c_str(), closed);
      ok = false;
    }
    if (!ok) {
      std::remove(target.c_str());
      return false;
    }
    // Set while the file is only staged, as is the count below, so both describe the storage root
    // only when the result is Ok.
    if (entry == PackageFormat::kConfigDatabaseEntry) outcome->replacedConfigDatabase = true;
    ++outcome->filesWritten;
    return true;
  }

  bool copyEntry(const std::string& entry, std::FILE* out) {
    char block[kBlockSize];
    for (;;) {
      // Checked before each block, so a cancel waits for at most 8192 bytes even inside a large
      // entry.
      if (cancelled(cancel_)) return false;
      const int n = unzReadCurrentFile(zip_, block, sizeof block);
      if (n < 0) {
        Log::autoLog("can not read zip file %s, error code is %d", entry.c_str(), n);
        return false;
      }
      if (n == 0) return true;
      // Counted before the write, so the block that crosses the limit never reaches the disk; a
      // total exactly at the limit passes.
      unpacked_ += n;
      if (unpacked_ > limits_.maxUnpackedBytes) {
        Log::autoLog("package %s unpacks to more than %lld bytes; refused at %s", zipPath_.c_str(),
                     static_cast<long long>(limits_.maxUnpackedBytes), entry.c_str());
        return false;
      }
      if (std::fwrite(block, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
        Log::autoLog("can not write %s: %s", entry.c_str(), std::strerror(errno));
        return false;
      }
    }
  }

  // Every staged folder and file, checked against what is in place first
  // (a file where a folder must go, or the reverse, refuses the package
  // before anything moves), then moved with rename: each file is replaced
  // whole, never written over in place.
  bool moveIntoPlace() {
    // The directory walk yields a folder before its contents, and the second loop relies on that
    // order: each folder exists before files are renamed into it.
    std::vector<std::pair<std::string, bool>> staged;  // relative path, is folder
    std::error_code ec;
    fs::recursive_directory_iterator it(staging_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const std::string relative = it->path().lexically_relative(staging_).generic_string();
      const bool folder = it->is_directory(ec);
      if (ec) break;
      staged.emplace_back(relative, folder);
      const std::string target = storage_ + relative;
      std::error_code statError;
      // Does not follow links: a link in the storage root counts as a non-folder even when it
      // points to one, so it blocks a staged folder, while a staged file replaces the link itself.
      const fs::file_status status = fs::symlink_status(target, statError);
      if (fs::exists(status) && (folder != fs::is_directory(status))) {
        Log::autoLog("can not replace %s: a %s is in the way", target.c_str(), folder ? "file" : "folder");
        return false;
      }
    }
    // Catches errors from opening the staging folder, from is_directory and from increment, since
    // each of them ends the loop with ec set.
    if (ec) {
      Log::autoLog("can not read the staging folder %s: %s", staging_.c_str(), ec.message().c_str());
      return false;
    }
    for (const auto& [relative, folder] : staged) {
      const std::string target = storage_ + relative;
      if (folder) {
        // An existing folder is not an error here, so the package merges into it and files it does
        // not mention stay.
        fs::create_directory(target, ec);
      } else {
        // Staging lies below the storage root, which normally keeps both paths on one file system,
        // as rename requires.
        fs::rename(staging_ + relative, target, ec);
      }
      if (ec) {
        Log::autoLog("can not move %s into place: %s", target.c_str(), ec.message().c_str());
        return false;
      }
    }
    return true;
  }

  void removeStaging() {
    std::error_code ec;
    fs::remove_all(staging_, ec);
  }

  const std::string zipPath_;
  const std::string storage_;
  const std::string staging_;
  const PackageLimits limits_;
  // Not owned; the flag must outlive the call.
  const std::atomic<bool>* cancel_;
  unzFile zip_ = nullptr;
  // Runs across all entries, not per entry, because the limit is for the whole package.
  int64_t unpacked_ = 0;
};

}  // namespace

PackageUnpacker::Outcome PackageUnpacker::unpack(const std::string& zipPath, const std::string& storagePath,
                                                 const PackageLimits& limits,
                                                 const std::atomic<bool>* cancel) {
  Unpack unpack(zipPath, storagePath, limits, cancel);
  return unpack.run();
}
