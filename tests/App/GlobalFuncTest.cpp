/*
 * Exercises the helpers for storage paths, directories, text and icon lookup against real
 * temporary directories. The icon tests first point the global search paths at a fresh directory,
 * then compare the returned path with the file or the placeholder. Log captures separate a missing
 * file, which gives the placeholder without a "bad format" message, from a wrong format string,
 * which logs one.
 */
#include "App/GlobalFunc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "Platform/HostBridge.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

// Stands in for a device with external storage: it confirms only the card query and gives the same
// path for every string call.
class SdCardBridge : public DesktopJavaBridge {
 public:
  bool callStaticBoolean(const std::string&, const std::string& method, const std::string&) override {
    return method == "isSDCardExist";
  }
  std::string callStaticString(const std::string&, const std::string&, const std::string&) override {
    return "/mnt/sdcard/";
  }
};

// Search paths pointing at a fresh directory holding `files`.
std::string searchDirWith(const std::vector<std::string>& files) {
  // Directory and name are joined with nothing between, so the directory has to end in a slash.
  // The files are not real images; only their existence matters.
  std::string dir = testenv::makeTempSubdir("icons");
  for (const auto& f : files) {
    std::string full = dir + f;
    engine::FileUtils::createDirectories(full.substr(0, full.rfind('/')));
    std::ofstream(full) << "png";
  }
  engine::FileUtils::getInstance()->setSearchPaths({dir});
  return dir;
}

}  // namespace

TEST(GlobalFunc, GameVersionIsFixed) { EXPECT_EQ(GlobalFunc::getGameVersion(), "1.2729"); }

TEST(GlobalFunc, StorageRootIsExternalStorageWhenPresentElseWritablePath) {
  EXPECT_EQ(GlobalFunc::getStoragePath(), engine::FileUtils::getInstance()->getWritablePath());
  HostBridge::setJavaBridge(std::make_unique<SdCardBridge>());
  EXPECT_EQ(GlobalFunc::getStoragePath(), "/mnt/sdcard/");
  // The bridge is global, so the fake one is removed before other tests run.
  HostBridge::setJavaBridge(nullptr);
}

TEST(GlobalFunc, CreateDirectoryIgnoresUmaskAndAcceptsAnExistingDirectory) {
  std::string base = testenv::makeTempSubdir("mkdir");
  // Under this mask a plain mkdir with 0777 would give 0755, so the 0777 expected below shows that
  // the mask was overcome.
  mode_t old = ::umask(022);
  std::string dir = base + "data";
  EXPECT_TRUE(GlobalFunc::createDirectory(dir));
  // umask returns the mask it replaces, so this one call checks for 022 and also restores the
  // original.
  EXPECT_EQ(::umask(old), 022) << "the caller's umask is restored";
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777u);
  EXPECT_TRUE(GlobalFunc::createDirectory(dir));

  engine::LogCapture capture;
  std::ofstream(base + "file") << "x";
  EXPECT_FALSE(GlobalFunc::createDirectory(base + "file"));
  EXPECT_FALSE(GlobalFunc::createDirectory(base + "missing/child"));
  EXPECT_TRUE(capture.contains("createDirectory"));
}

TEST(GlobalFunc, TrimStringRemovesEverySpaceAndTab) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {" \tab c\t d  ", "abcd"}, {"    ", ""}, {"", ""}, {"玩家 一号", "玩家一号"}, {"a\nb", "a\nb"}};
  for (const auto& c : cases) {
    std::string text = c.in;
    // The result is both returned and written into the argument, so both are compared. Inner
    // blanks go too, while a newline stays.
    EXPECT_EQ(GlobalFunc::trimString(text, 0), c.out) << c.in;
    EXPECT_EQ(text, c.out) << "in place: " << c.in;
  }
}

TEST(GlobalFunc, IconPathsFallBackToThePlaceholderWhenTheFileIsMissing) {
  searchDirWith({"hero/hero_06.png", "common/color_3.png"});
  engine::LogCapture capture;
  struct Case {
    std::string got, expected;
  };
  // The calls run while this array is built, after the capture has started. An empty name formats
  // to "hero/", an existing directory, and must still give the placeholder.
  const Case cases[] = {
      {GlobalFunc::getFormatIconPath_String("hero/%s", "hero_06.png"), "hero/hero_06.png"},
      {GlobalFunc::getFormatIconPath_String("hero/%s", "hero_99.png"), "GUI/image.png"},
      {GlobalFunc::getFormatIconPath_String("hero/%s", ""), "GUI/image.png"},
      {GlobalFunc::getFormatIconPath_Int("common/color_%d.png", 3), "common/color_3.png"},
      {GlobalFunc::getFormatIconPath_Int("common/color_%d.png", 4), "GUI/image.png"},
      {GlobalFunc::getAutoIconPath("hero/hero_06.png"), "hero/hero_06.png"},
      {GlobalFunc::getAutoIconPath("hero/none.png"), "GUI/image.png"},
      {GlobalFunc::getAutoIconPath(""), "GUI/image.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_FALSE(capture.contains("bad format"));
}

TEST(GlobalFunc, IconFormatsWithTheWrongConversionsGiveThePlaceholder) {
  searchDirWith({"hero/a.png"});
  engine::LogCapture capture;
  EXPECT_EQ(GlobalFunc::getFormatIconPath_String("hero/%s%s", "a.png"), "GUI/image.png");
  EXPECT_EQ(GlobalFunc::getFormatIconPath_String("hero/%d", "a.png"), "GUI/image.png");
  EXPECT_EQ(GlobalFunc::getFormatIconPath_Int("hero/%s", 1), "GUI/image.png");
  EXPECT_EQ(GlobalFunc::getFormatIconPath_Int("hero/%n", 1), "GUI/image.png");
  EXPECT_EQ(capture.count("bad format"), 4u);
  // A doubled percent sign is no conversion, so this format is valid and gives "100%_07.png". Only
  // the file is missing, and the count stays at 4.
  EXPECT_EQ(GlobalFunc::getFormatIconPath_Int("100%%_%02d.png", 7), "GUI/image.png");
  EXPECT_EQ(capture.count("bad format"), 4u);
}

TEST(GlobalFunc, IntegerToText) {
  EXPECT_EQ(GlobalFunc::to_string_platform(0), "0");
  // Written as a subtraction because 2147483648 does not fit an int before the minus sign applies.
  EXPECT_EQ(GlobalFunc::to_string_platform(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(GlobalFunc::to_string_platform(1100100), "1100100");
}
