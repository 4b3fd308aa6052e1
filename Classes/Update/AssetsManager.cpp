/*
 * Checks for a newer package, downloads it, unpacks it into the storage path and records the
 * installed version. checkPartUpdate sets the version and URL on the main thread; update then
 * copies all the settings into a Job and starts a detached worker. The worker never touches the
 * node: it reports through functions posted to the main thread, which run only while the updater
 * is alive. Two stored versions steer the flow: the downloaded one lets a later run skip the
 * download, the current one decides whether a package is new.
 */
#include "Update/AssetsManager.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "App/Log.h"
#include "Data/DB/DBUtils.h"
#include "Update/PackageFormat.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::network::HttpClient;
using engine::network::HttpDownload;
using engine::network::HttpRequest;

// What the worker and the main thread share. The flags are atomic; the
// rest is touched on the main thread only (in posted functions).
struct AssetsManager::Shared {
  // Claimed by update() and cleared by the worker on each way out, so one updater runs one worker
  // at a time.
  std::atomic<bool> downloading{false};
  // Set by the destructor. The worker also reads it after a failure, to tell a cancelled run from
  // a real error.
  std::atomic<bool> cancel{false};
  // Needs no atomic: the destructor writes it and posted functions read it, both on the main
  // thread.
  bool alive = true;
  ErrorCallback onError;
  ProgressCallback onProgress;
  SuccessCallback onSuccess;
  std::string currentKey;
  std::string downloadedKey;
};

// The worker's own copies: it never reads the node.
struct AssetsManager::Job {
  std::string storagePath;
  std::string packagePath;
  std::string version;
  std::string downloadUrl;
  std::string downloadedVersion;
  PackageLimits limits;
  int lowSpeedSeconds = 5;
  int connectTimeout = 0;
};

namespace {

// Counts the workers of all updaters, including those whose updater is already destroyed.
std::atomic<int> g_workers{0};

using Shared = AssetsManager::Shared;
using Job = AssetsManager::Job;

// Runs `fn` on the main thread, unless the updater is gone by then.
void post(const std::shared_ptr<Shared>& shared, std::function<void(Shared&)> fn) {
  // The captured shared_ptr keeps the state valid even when the updater is destroyed before the
  // function runs.
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([shared, fn = std::move(fn)] {
    if (shared->alive) fn(*shared);
  });
}

void postError(const std::shared_ptr<Shared>& shared, int code) {
  post(shared, [code](Shared& s) {
    if (s.onError) s.onError(code);
  });
}

HttpRequest transferRequest(const std::string& url, int lowSpeedSeconds, int connectTimeout) {
  HttpRequest request;
  request.url = url;
  request.followRedirects = true;
  request.lowSpeedBytes = 1;
  request.lowSpeedSeconds = lowSpeedSeconds;
  // A large package may take long, so there is no overall limit; the low-speed and connect
  // settings are there to end a stalled transfer.
  request.timeoutSeconds = HttpRequest::kNoOverallTimeout;
  request.connectTimeoutSeconds = connectTimeout;
  request.requireSuccessStatus = true;
  return request;
}

bool download(const std::shared_ptr<Shared>& shared, const Job& job) {
  Log::autoLog("download url %s", job.downloadUrl.c_str());
  HttpRequest request = transferRequest(job.downloadUrl, job.lowSpeedSeconds, job.connectTimeout);
  request.maxBodyBytes = job.limits.maxPackageBytes;
  // Points into the shared state, which this worker's shared_ptr keeps alive for the whole
  // transfer.
  request.cancel = &shared->cancel;
  int lastPercent = -1;
  request.onProgress = [&](int64_t now, int64_t total) {
    // Without an announced length there is nothing to divide by.
    if (total <= 0) return;
    // Multiplied before dividing, in 64 bits: 3 of 8 bytes gives 300 / 8 = 37. Dividing first
    // would give 0 until the end.
    int percent = static_cast<int>(now * 100 / total);
    if (percent > 100) percent = 100;
    // Posts only when the whole percent changes, so many small chunks do not flood the main
    // thread.
    if (percent == lastPercent) return;
    lastPercent = percent;
    post(shared, [percent](Shared& s) {
      if (s.onProgress) s.onProgress(percent);
    });
    Log::autoLog("downloading... %d%%, totalToDownload:%f MB", percent,
                 static_cast<double>(total) / 1024 / 1024);
  };
  HttpDownload result = HttpClient::getInstance()->downloadToFile(request, job.packagePath);
  if (result.status == HttpDownload::Status::CannotCreateFile) {
    postError(shared, AssetsManager::kErrorCreateFile);
    Log::autoLog("can not create file %s", job.packagePath.c_str());
    return false;
  }
  if (!result.ok()) {
    // A cancelled transfer is not reported as a network error, because the updater that would hear
    // of it is gone.
    if (shared->cancel.load()) return false;
    postError(shared, AssetsManager::kErrorNetwork);
    Log::autoLog("error when download package (%s)", result.response.errorBuffer.c_str());
    return false;
  }
  Log::autoLog("succeed downloading package");
  const std::string version = job.version;
  // Stored once the file is complete. If the game stops before unpacking, the next update for this
  // version finds it equal and goes straight to unpacking.
  post(shared, [version](Shared& s) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(s.downloadedKey, version);
    settings->flush();
  });
  return true;
}

// Unpacks the package; an archive that cannot be read is downloaded once
// more and tried again.
bool uncompress(const std::shared_ptr<Shared>& shared, const Job& job, PackageUnpacker::Outcome* outcome) {
  // At most two unpacks with one download between them: attempt 0 fails, the package is fetched
  // again, and attempt 1 decides.
  for (int attempt = 0;; ++attempt) {
    *outcome = PackageUnpacker::unpack(job.packagePath, job.storagePath, job.limits, &shared->cancel);
    const PackageUnpacker::Result result = outcome->result;
    if (result == PackageUnpacker::Result::Ok) return true;
    // These two results are final; the others that reach the code below lead to another download
    // on the first attempt.
    if (result == PackageUnpacker::Result::Failed || result == PackageUnpacker::Result::Cancelled)
      return false;
    if (result == PackageUnpacker::Result::CannotReadDirectory && std::remove(job.packagePath.c_str()) != 0) {
      Log::autoLog("remove downloaded zip file %s failed!", job.packagePath.c_str());
    }
    if (attempt > 0) return false;  // still unreadable after the second download
    if (!download(shared, job)) {
      Log::autoLog(result == PackageUnpacker::Result::CannotOpen ? "First redownload zip file failed!"
                                                                 : "redownload zip file failed!");
      return false;
    }
    Log::autoLog("redownload zip file success!");
  }
}

void work(std::shared_ptr<Shared> shared, Job job) {
  // Equal versions mean that the package was already downloaded by an earlier run, so only
  // unpacking is left.
  if (job.downloadedVersion != job.version) {
    Log::autoLog("_downloadedVersion != _version, %s, %s", job.downloadedVersion.c_str(),
                 job.version.c_str());
    if (!download(shared, job)) {
      shared->downloading.store(false);
      g_workers.fetch_sub(1);
      return;
    }
  }
  Log::autoLog("uncompress");
  PackageUnpacker::Outcome outcome;
  if (!uncompress(shared, job, &outcome)) {
    // After a cancel nothing is removed or reported here.
    if (!shared->cancel.load()) {
      // The package that failed is not kept for the next start: a fresh
      // download is its only chance to be different.
      std::remove(job.packagePath.c_str());
      post(shared, [](Shared& s) {
        auto* settings = engine::UserDefault::getInstance();
        // With the stored version cleared, the next update no longer matches it and downloads
        // again.
        settings->setStringForKey(s.downloadedKey, "");
        settings->flush();
        if (s.onError) s.onError(AssetsManager::kErrorUncompress);
      });
    }
    shared->downloading.store(false);
    g_workers.fetch_sub(1);
    return;
  }
  // Cleared before success is posted: the check that success triggers may
  // announce a further package, and update() must not ignore it.
  shared->downloading.store(false);
  const bool replacedDatabase = outcome.replacedConfigDatabase;
  // `job` is captured by value because the worker may have ended by the time this runs.
  post(shared, [job, replacedDatabase](Shared& s) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(s.currentKey, job.version);
    settings->setStringForKey(s.downloadedKey, "");
    settings->flush();
    if (std::remove(job.packagePath.c_str()) != 0) {
      Log::autoLog("can not remove downloaded zip file %s", job.packagePath.c_str());
    }
    // Lookups from now on see the unpacked files, and the configuration is
    // loaded again from the package's database on the next lookup.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // Done before onSuccess, so that lookups made in the callback already use the new database.
    if (replacedDatabase) Utils::DBUtils::destroyInstance();
    if (s.onSuccess) s.onSuccess();
  });
  // Dropped after the last post, so once the count is zero no worker has anything left to write or
  // post.
  g_workers.fetch_sub(1);
}

}  // namespace

AssetsManager* AssetsManager::create(const std::string& packageUrl, const std::string& versionFileUrl,
                                     const std::string& storagePath, ErrorCallback onError,
                                     ProgressCallback onProgress, SuccessCallback onSuccess) {
  AssetsManager* manager =
      engine::finishCreate(new AssetsManager(packageUrl, versionFileUrl, storagePath), &AssetsManager::init);
  if (!manager) return nullptr;
  // The callbacks can be set after init because work starts only with a later checkPartUpdate or
  // update call.
  manager->shared_->onError = std::move(onError);
  manager->shared_->onProgress = std::move(onProgress);
  manager->shared_->onSuccess = std::move(onSuccess);
  return manager;
}

AssetsManager::AssetsManager(const std::string& packageUrl, const std::string& versionFileUrl,
                             const std::string& storagePath)
    : storagePath_(storagePath),
      packageUrl_(packageUrl),
      versionFileUrl_(versionFileUrl),
      shared_(std::make_shared<Shared>()) {
  // Guarantees a final slash, since file paths are made by plain concatenation: "dl" becomes
  // "dl/".
  if (storagePath_.empty() || storagePath_.back() != '/') storagePath_ += "/";
  // The package URL is part of both keys, so updaters for different packages keep separate
  // versions.
  shared_->currentKey = std::string(kCurrentVersionKey) + packageUrl_;
  shared_->downloadedKey = std::string(kDownloadedVersionKey) + packageUrl_;
}

AssetsManager::~AssetsManager() {
  // Does not wait for the worker: functions already posted turn into no-ops, and the worker stops
  // when it next sees the cancel flag.
  shared_->alive = false;
  shared_->cancel.store(true);
}

bool AssetsManager::isDownloading() const { return shared_->downloading.load(); }

std::string AssetsManager::getStoredCurrentVersion() const {
  return engine::UserDefault::getInstance()->getStringForKey(shared_->currentKey);
}

std::string AssetsManager::getStoredDownloadedVersion() const {
  return engine::UserDefault::getInstance()->getStringForKey(shared_->downloadedKey);
}

// Blocks the caller until the version file has arrived. The return value is immediate, but errors
// reach onError later through the main loop. An empty URL returns false without any error.
bool AssetsManager::checkPartUpdate() {
  if (partVersionFileUrl_.empty()) return false;
  version_.clear();
  HttpRequest request = transferRequest(partVersionFileUrl_, lowSpeedSeconds_, connectionTimeout_);
  request.maxBodyBytes = kMaxVersionBytes;
  const auto response = HttpClient::getInstance()->sendImmediate(request);
  if (!response.succeed) {
    postError(shared_, kErrorNetwork);
    Log::autoLog("can not get version file content, error code is %ld (%s)", response.responseCode,
                 response.errorBuffer.c_str());
    return false;
  }
  // Byte for byte: a trailing line break is part of the version.
  version_ = response.body;
  // Compared as bytes, not as numbers: "1.10" is not newer than "1.9".
  if (getStoredCurrentVersion().compare(version_) < 0) {
    // Only the file name is escaped; the base URL is used as it stands and must already end where
    // the name can follow.
    downloadUrl_ = partPackageUrl_ + HttpClient::escape(PackageFormat::packageFileName(version_));
    Log::autoLog("there is a new version: %s", version_.c_str());
    return true;
  }
  // An equal version ends here too, so onError also receives this code when the game is simply up
  // to date.
  postError(shared_, kErrorNoNewVersion);
  Log::autoLog("there is not new version");
  return false;
}

void AssetsManager::update() {
  // Tests and claims the flag in one step; a call during a running update returns without changing
  // anything.
  if (shared_->downloading.exchange(true)) return;
  // ".zip" may stand anywhere in the URL, so a query after the file name is accepted.
  if (downloadUrl_.empty() || downloadUrl_.find(".zip") == std::string::npos) {
    Log::autoLog("no version file url, or no package url, or the package is not a zip file");
    shared_->downloading.store(false);
    return;
  }
  // Read here because the worker must not use the settings itself; it gets this copy in the Job.
  downloadedVersion_ = getStoredDownloadedVersion();
  Log::autoLog("downloadAndUncompress");
  Job job;
  job.storagePath = storagePath_;
  job.packagePath = storagePath_ + kPackageFileName;
  job.version = version_;
  job.downloadUrl = downloadUrl_;
  job.downloadedVersion = downloadedVersion_;
  job.limits = limits_;
  job.lowSpeedSeconds = lowSpeedSeconds_;
  job.connectTimeout = connectionTimeout_;
  // Raised before the thread starts, so waitForWorkers cannot miss a worker that has not begun to
  // run.
  g_workers.fetch_add(1);
  std::thread(work, shared_, std::move(job)).detach();
}

int AssetsManager::activeWorkerCount() { return g_workers.load(); }

// Blocks the calling thread, so on the main thread posted functions do not run meanwhile: true
// means that the workers ended, not that onSuccess was called. With a timeout of 0 it only checks
// once.
bool AssetsManager::waitForWorkers(int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (g_workers.load() > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h):
// dropping the scenes dropped any updater, which cancels its worker; it must
// end before the storage it writes into is emptied.
namespace {
const engine::ProcessReset::Registrar kResetAssetsManager(
    "AssetsManager", engine::ProcessReset::Stage::Dispatch, [] {
      // Running out of time is only logged, and the reset then goes on.
      if (!AssetsManager::waitForWorkers(10000)) Log::autoLog("AssetsManager: an update worker did not end");
    });
}  // namespace
