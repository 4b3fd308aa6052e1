// Unpacks a downloaded resource package into the storage root. Every entry
// is checked before anything is written (PackageFormat::checkEntryName,
// regular files and folders only, no encryption), sizes are counted as the
// bytes come out (never trusted from the archive), each entry's CRC must
// match, and everything goes to a staging folder first: only when the whole
// package has unpacked are its files moved into place, so a refused or
// broken package leaves the previous content as it was. Runs on the
// updater's worker thread; keeps no state.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Caps on what one update may bring; settings of the updater.
struct PackageLimits {
  int64_t maxPackageBytes = 256ll << 20;    // the download
  int64_t maxUnpackedBytes = 1024ll << 20;  // all entries together, unpacked
  int64_t maxEntries = 20000;
};

class PackageUnpacker {
 public:
  enum class Result {
    Ok,
    CannotOpen,           // not a zip archive (or missing): download again
    CannotReadDirectory,  // its directory cannot be read: download again
    Failed,               // refused or broken content, or storage trouble
    Cancelled,
  };
  struct Outcome {
    Result result = Result::Failed;
    // The package replaced the configuration database (velto/common/velto).
    bool replacedConfigDatabase = false;
    size_t filesWritten = 0;
  };

  // Staging folder below the storage root, removed before and after.
  static constexpr const char* kStagingFolder = ".velto-staging";

  // `storagePath` ends in "/". `cancel` (may be null) stops between blocks.
  static Outcome unpack(const std::string& zipPath, const std::string& storagePath,
                        const PackageLimits& limits, const std::atomic<bool>* cancel);
};
