// The package builder: a folder of content becomes a package that the
// updater unpacks to the same tree; what the updater would refuse is
// refused when building.
#include "PackageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Update/PackageFormat.h"
#include "Update/PackageUnpacker.h"
#include "engine/base/Console.h"
#include "support/ChildProcess.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using testenv::readFile;
using testenv::writeFile;

// Makes a new folder on each call, so a test may spoil its copy. It covers a file at the top,
// files in nested folders, binary content and a folder with nothing in it.
std::string contentFolder() {
  const std::string folder = testenv::makeTempSubdir("folder");
  writeFile(folder + "loading.json", "{\"root\": {}}");
  // The length is given because the text holds zero bytes: without it the string would end at the
  // first one and keep 8 of the 10 bytes.
  writeFile(folder + "GUI/icons/hero_1.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  writeFile(folder + "common/velto", "SQLite format 3");
  fs::create_directories(folder + "sound/empty");
  return folder;
}

TEST(PackageWriter, BuildsAPackageThatUnpacksToTheSameTree) {
  const std::string folder = contentFolder();
  const std::string dir = testenv::makeTempSubdir("built");
  std::string error;
  ASSERT_TRUE(buildPackage(folder, dir + "a.zip", &error)) << error;
  // Builds the same folder twice and compares the bytes, so nothing that varies between runs, such
  // as the time of building, may get into the package.
  ASSERT_TRUE(buildPackage(folder, dir + "b.zip", &error)) << error;
  EXPECT_EQ(readFile(dir + "a.zip"), readFile(dir + "b.zip")) << "the same folder gives the same package";

  engine::LogCapture capture;
  const std::string storage = dir + "storage/";
  fs::create_directories(storage);
  PackageUnpacker::Outcome out = PackageUnpacker::unpack(dir + "a.zip", storage, PackageLimits(), nullptr);
  ASSERT_EQ(out.result, PackageUnpacker::Result::Ok);
  // Follows from common/velto being among the content.
  EXPECT_TRUE(out.replacedConfigDatabase);
  for (const char* file : {"loading.json", "GUI/icons/hero_1.png", "common/velto"}) {
    EXPECT_EQ(readFile(storage + "velto/" + file), readFile(folder + file)) << file;
  }
  // No file leads to this folder, so it survives only if the package records folders themselves.
  EXPECT_TRUE(fs::is_directory(storage + "velto/sound/empty"));
}

// Each case adds one bad entry to an otherwise good folder, so the refusal can only come from that
// entry.
TEST(PackageWriter, RefusesWhatTheUpdaterWouldRefuse) {
  struct Case {
    const char* what;
    void (*arrange)(const std::string& folder);
    const char* error;
  };
  // In the last case both names have 255 bytes, which common file systems accept, but the joined
  // path has 255 + 1 + 255 = 511.
  const Case cases[] = {
      {"a link", [](const std::string& f) { fs::create_symlink("/etc/passwd", f + "passwd"); },
       "neither a file nor a folder"},
      {"a backslash", [](const std::string& f) { writeFile(f + "a\\b.png", "x"); }, "backslash"},
      {"a name too long",
       [](const std::string& f) { writeFile(f + std::string(255, 'n') + "/" + std::string(255, 'm'), "x"); },
       "bytes"},
  };
  for (const Case& c : cases) {
    const std::string folder = contentFolder();
    c.arrange(folder);
    std::string error;
    EXPECT_FALSE(buildPackage(folder, testenv::makeTempSubdir("refused") + "p.zip", &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PackageWriter, PublishesThePackageThenAnnouncesItsVersionByteForByte) {
  const std::string root = testenv::makeTempSubdir("server");
  std::string error;
  // The line break belongs to the version: it must reach part_version.txt unchanged, and the
  // package's file name is derived from the same text.
  ASSERT_TRUE(publishPackage(contentFolder(), root, "7\n", &error)) << error;
  EXPECT_EQ(readFile(root + "velto/part_version.txt"), "7\n");
  EXPECT_TRUE(fs::exists(root + "velto/" + PackageFormat::packageFileName("7\n")));
  // This version would step out of the folder if used as a path. It is refused, and the
  // announcement still reads 7.
  EXPECT_FALSE(publishPackage(contentFolder(), root, "../8", &error));
  EXPECT_EQ(readFile(root + "velto/part_version.txt"), "7\n") << "a refused version announces nothing";
}

TEST(PackageWriter, TheCommandWantsAnOutputOrAPublication) {
  const std::string tool = testenv::builtProgram("tools/make-package/velto-make-package");
  const std::string folder = contentFolder();
  // Only a call with neither output nor publication is held to status 2; the two failures after it
  // may give any status but 0.
  EXPECT_EQ(testenv::runProgram(tool, {folder}).exitCode, 2);
  EXPECT_NE(testenv::runProgram(tool, {folder, "--publish", "/tmp"}).exitCode, 0)
      << "--publish needs --version";
  EXPECT_NE(testenv::runProgram(tool, {"/no/such/folder", "--out", "x.zip"}).exitCode, 0);
  const std::string out = testenv::makeTempSubdir("cli") + "p.zip";
  auto r = testenv::runProgram(tool, {folder, "--out", out});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
