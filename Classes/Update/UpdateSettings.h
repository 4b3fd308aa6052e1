// Where the content server is and what one update may bring: read from the
// engine's settings store (the keys below, each with its default), so a
// deployment or a test points the client at its own content server. Read
// when the updater and the notice are created. Main thread.
#pragma once

#include <string>

#include "Update/PackageUnpacker.h"

struct UpdateSettings {
  static constexpr const char* kPackageUrlKey = "content_package_url";
  static constexpr const char* kNoticeUrlKey = "content_notice_url";
  static constexpr const char* kMaxPackageBytesKey = "update_max_package_bytes";
  static constexpr const char* kMaxUnpackedBytesKey = "update_max_unpacked_bytes";
  static constexpr const char* kMaxEntriesKey = "update_max_entries";
  static constexpr const char* kLowSpeedSecondsKey = "update_low_speed_seconds";
  static constexpr const char* kConnectTimeoutKey = "update_connect_timeout";

  // The package directory, ending in "/velto/".
  std::string packageUrl;
  std::string noticeUrl;
  PackageLimits limits;
  int lowSpeedSeconds = 5;
  int connectTimeoutSeconds = 0;  // 0: the HTTP client's default

  // Values outside their range (a cap of 0 or less, an empty URL) fall back
  // to the default, logged.
  static UpdateSettings load();

  std::string versionFileUrl() const { return packageUrl + "version.txt"; }
  std::string partVersionFileUrl() const;
};
