// Where the content server is and the update's caps come from the settings
// store; a missing or unusable value gives the default.
#include "Update/UpdateSettings.h"

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/platform/UserDefault.h"

// Loads the settings three times from one store: as found, with usable values, and with unusable
// ones. UpdateSettings::load() reads the store anew on each call, so changes made between calls
// take effect, while the first result stays as it was and serves as the reference for the last.
// The first block needs a store without update settings in it.
TEST(UpdateSettings, ReadsTheStoreAndFallsBackToTheDefaultsForUnusableValues) {
  auto* store = engine::UserDefault::getInstance();
  const UpdateSettings defaults = UpdateSettings::load();
  EXPECT_EQ(defaults.packageUrl, "http://127.0.0.1:43258/velto/");
  EXPECT_EQ(defaults.partVersionFileUrl(), "http://127.0.0.1:43258/velto/part_version.txt");
  EXPECT_EQ(defaults.versionFileUrl(), "http://127.0.0.1:43258/velto/version.txt");
  EXPECT_EQ(defaults.noticeUrl, "http://127.0.0.1:43258/veltoNotice/Notice.txt");
  // 256ll << 20 is 268435456 bytes, or 256 MiB.
  EXPECT_EQ(defaults.limits.maxPackageBytes, 256ll << 20);
  EXPECT_EQ(defaults.lowSpeedSeconds, 5);

  store->setStringForKey(UpdateSettings::kPackageUrlKey, "http://content.example:8080/velto");
  store->setIntegerForKey(UpdateSettings::kMaxPackageBytesKey, 1000);
  store->setIntegerForKey(UpdateSettings::kMaxUnpackedBytesKey, 5000);
  store->setIntegerForKey(UpdateSettings::kMaxEntriesKey, 7);
  store->setIntegerForKey(UpdateSettings::kLowSpeedSecondsKey, 2);
  UpdateSettings set = UpdateSettings::load();
  EXPECT_EQ(set.packageUrl, "http://content.example:8080/velto/") << "the trailing / is added";
  EXPECT_EQ(set.limits.maxPackageBytes, 1000);
  EXPECT_EQ(set.limits.maxUnpackedBytes, 5000);
  EXPECT_EQ(set.limits.maxEntries, 7);
  EXPECT_EQ(set.lowSpeedSeconds, 2);

  // Starts after the first two loads, so the log line checked below can come only from the last
  // one.
  engine::LogCapture capture;
  // Three kinds of unusable value: an empty text, a zero and a negative number. The keys not
  // rewritten here still hold 5000 and 2 from above, so those two settings are not compared with
  // the defaults.
  store->setStringForKey(UpdateSettings::kPackageUrlKey, "");
  store->setIntegerForKey(UpdateSettings::kMaxPackageBytesKey, 0);
  store->setIntegerForKey(UpdateSettings::kMaxEntriesKey, -3);
  UpdateSettings bad = UpdateSettings::load();
  EXPECT_EQ(bad.packageUrl, defaults.packageUrl);
  EXPECT_EQ(bad.limits.maxPackageBytes, defaults.limits.maxPackageBytes);
  EXPECT_EQ(bad.limits.maxEntries, defaults.limits.maxEntries);
  EXPECT_TRUE(capture.contains("update_max_entries = -3 is out of range"));
}
