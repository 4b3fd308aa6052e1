/*
 * Reads the update settings from the engine's UserDefault store and replaces unusable values by
 * defaults, so that callers get non-empty URLs and positive caps. load() does the reading through
 * two helpers, one for URLs and one for numbers; the version file addresses are derived from
 * packageUrl afterwards.
 */
#include "Update/UpdateSettings.h"

#include "App/Log.h"
#include "Update/PackageFormat.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string defaultHost() { return "http://127.0.0.1:" + std::to_string(PackageFormat::kDefaultContentPort); }

std::string readUrl(const char* key, const std::string& fallback) {
  std::string url = engine::UserDefault::getInstance()->getStringForKey(key, fallback);
  if (url.empty()) {
    Log::autoLog("update settings: %s is empty, using %s", key, fallback.c_str());
    return fallback;
  }
  return url;
}

// An absent key gives the fallback without a log line; a stored 0 or -3 is logged and replaced.
int64_t readPositive(const char* key, int64_t fallback) {
  auto* settings = engine::UserDefault::getInstance();
  if (!settings->hasKey(key)) return fallback;
  const int value = settings->getIntegerForKey(key, 0);
  if (value <= 0) {
    Log::autoLog("update settings: %s = %d is out of range, using %lld", key, value,
                 static_cast<long long>(fallback));
    return fallback;
  }
  return value;
}

}  // namespace

UpdateSettings UpdateSettings::load() {
  UpdateSettings s;
  s.packageUrl = readUrl(kPackageUrlKey, defaultHost() + "/velto/");
  // File names are appended directly to this URL: without the slash, "/velto" would give
  // "/veltoversion.txt".
  if (s.packageUrl.back() != '/') s.packageUrl += "/";
  s.noticeUrl = readUrl(kNoticeUrlKey, defaultHost() + "/veltoNotice/Notice.txt");
  const PackageLimits defaults;
  s.limits.maxPackageBytes = readPositive(kMaxPackageBytesKey, defaults.maxPackageBytes);
  s.limits.maxUnpackedBytes = readPositive(kMaxUnpackedBytesKey, defaults.maxUnpackedBytes);
  s.limits.maxEntries = readPositive(kMaxEntriesKey, defaults.maxEntries);
  s.lowSpeedSeconds = static_cast<int>(readPositive(kLowSpeedSecondsKey, s.lowSpeedSeconds));
  auto* settings = engine::UserDefault::getInstance();
  // Not read through readPositive, because 0 is a valid value here; a negative one becomes 0.
  s.connectTimeoutSeconds = settings->getIntegerForKey(kConnectTimeoutKey, 0);
  if (s.connectTimeoutSeconds < 0) s.connectTimeoutSeconds = 0;
  return s;
}

std::string UpdateSettings::partVersionFileUrl() const {
  return packageUrl + PackageFormat::kPartVersionFile;
}
