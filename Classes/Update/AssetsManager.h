// The resource updater: checks the content server's part version file
// against the version unpacked in the storage root, downloads the package
// of a newer version and unpacks it there (PackageUnpacker), keeping the
// versions in the engine's settings store so an interrupted update resumes:
// a finished download is recorded before unpacking, so the next start
// unpacks without downloading again.
//
// Threads: checkPartUpdate and update are called on the main thread (the
// check blocks it); the download and the unpacking run on one detached
// worker. The worker never touches this node: it works on copies and posts
// every result (callbacks, settings writes) to the main thread, where a
// result for an updater that is gone is dropped. Destroying the updater
// also cancels its transfer and unpacking.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Update/PackageUnpacker.h"
#include "engine/core/Node.h"

class AssetsManager : public engine::Node {
 public:
  enum ErrorCode {
    kErrorCreateFile = 0,    // the package file cannot be created
    kErrorNetwork = 1,       // version file or package could not be fetched
    kErrorNoNewVersion = 2,  // nothing newer than what is unpacked
    kErrorUncompress = 3,    // the package could not be unpacked
  };
  using ErrorCallback = std::function<void(int code)>;
  using ProgressCallback = std::function<void(int percent)>;
  using SuccessCallback = std::function<void()>;

  // Settings-store keys; each is followed by the package base URL.
  static constexpr const char* kCurrentVersionKey = "current-version-code";
  static constexpr const char* kDownloadedVersionKey = "downloaded-version-code";
  // The package file while it is downloaded and until it is unpacked, in
  // the storage root.
  static constexpr const char* kPackageFileName = "velto-package.zip";
  // A version file longer than this is not a version.
  static constexpr int64_t kMaxVersionBytes = 256;

  // `storagePath` gets a trailing "/" when it lacks one.
  static AssetsManager* create(const std::string& packageUrl, const std::string& versionFileUrl,
                               const std::string& storagePath, ErrorCallback onError,
                               ProgressCallback onProgress, SuccessCallback onSuccess);
  ~AssetsManager() override;

  // Fetches the part version file (blocking) and compares it byte-wise with
  // the stored current version: true when it is larger, with the download
  // URL set. Otherwise posts error 1 (fetch failed) or 2 (not newer).
  bool checkPartUpdate();
  // Starts the download (unless that version's package is already here)
  // and the unpacking on a worker. Ignored while one is running.
  void update();
  using engine::Node::update;  // the per-frame update, unused here

  void setPartVersionFileUrl(const std::string& url) { partVersionFileUrl_ = url; }
  void setPartPackageUrl(const std::string& url) { partPackageUrl_ = url; }
  // Seconds; 0 leaves the HTTP client's default.
  void setConnectionTimeout(int seconds) { connectionTimeout_ = seconds; }
  void setLimits(const PackageLimits& limits) { limits_ = limits; }
  // A transfer slower than 1 byte/s for this long is abandoned (default 5).
  void setLowSpeedSeconds(int seconds) { lowSpeedSeconds_ = seconds > 0 ? seconds : 1; }

  const std::string& getStoragePath() const { return storagePath_; }
  const std::string& getVersion() const { return version_; }
  const std::string& getDownloadUrl() const { return downloadUrl_; }
  const std::string& getPackageUrl() const { return packageUrl_; }
  bool isDownloading() const;

  // The stored versions (main thread).
  std::string getStoredCurrentVersion() const;
  std::string getStoredDownloadedVersion() const;

  // Update workers still running, of every updater in the process; they end
  // by themselves (the transfers have low-speed limits) or when cancelled.
  static int activeWorkerCount();
  // Waits up to `timeoutMs`; true when none is left.
  static bool waitForWorkers(int timeoutMs);

  struct Shared;
  struct Job;

 private:
  AssetsManager(const std::string& packageUrl, const std::string& versionFileUrl,
                const std::string& storagePath);

  std::string storagePath_;
  std::string version_;
  std::string packageUrl_;
  std::string versionFileUrl_;
  std::string partPackageUrl_;
  std::string partVersionFileUrl_;
  std::string downloadUrl_;
  std::string downloadedVersion_;
  int connectionTimeout_ = 0;
  int lowSpeedSeconds_ = 5;
  PackageLimits limits_;
  std::shared_ptr<Shared> shared_;
};
