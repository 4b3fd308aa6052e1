/*
 * Checks how file names resolve through the search paths, how missing files are reported and when
 * cached content is read again. The file utilities are one shared object, so tests that set paths
 * on it reset it when done.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Console.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "support/TestEnv.h"

namespace {

using testenv::writeFile;

}  // namespace

TEST(FileUtils, FirstSearchPathHoldingTheFileWins) {
  auto* fu = engine::FileUtils::getInstance();
  std::string root = testenv::makeTempSubdir("fu");
  writeFile(root + "pkg/velto/a.txt", "packaged");
  writeFile(root + "pkg/velto/b.txt", "only packaged");
  writeFile(root + "store/velto/a.txt", "downloaded");
  fu->setDefaultResourceRootPath(root + "pkg");
  // An absolute entry is used as it stands, while "velto" is looked up under the resource root.
  // The order decides: a.txt exists in both and comes from the store, b.txt falls through to the
  // package.
  fu->setSearchPaths({root + "store/velto", "velto"});

  EXPECT_EQ(fu->fullPathForFilename("a.txt"), root + "store/velto/a.txt");
  EXPECT_EQ(fu->fullPathForFilename("b.txt"), root + "pkg/velto/b.txt");
  EXPECT_EQ(fu->getStringFromFile("b.txt").value_or(""), "only packaged");
  EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");
  EXPECT_FALSE(fu->isFileExist("missing.txt"));
  fu->reset();
}

TEST(FileUtils, MissingFileIsLoggedAndGivesNothing) {
  engine::LogCapture capture;
  EXPECT_FALSE(engine::FileUtils::getInstance()->getStringFromFile("no/such/file.json").has_value());
  EXPECT_TRUE(capture.contains("no/such/file.json"));
}

TEST(FileUtils, WritablePathComesFromTheEnvironmentAndExists) {
  std::string path = engine::FileUtils::getInstance()->getWritablePath();
  EXPECT_EQ(path.back(), '/');
  // A prefix test: the path must start with the temporary folder of the test environment.
  EXPECT_EQ(path.rfind(testenv::tempDir(), 0), 0u);
  EXPECT_TRUE(engine::FileUtils::isDirectory(path));
}

TEST(FileUtils, PurgingMakesTheContentCachesReadReplacedFilesAgain) {
  auto* fu = engine::FileUtils::getInstance();
  const std::string root = testenv::makeTempSubdir("purge");
  fu->setSearchPaths({root});
  auto layout = [](const char* name) {
    return std::string("{\"root\": {\"type\": \"Layout\", \"name\": \"") + name + "\"}}";
  };
  auto* reader = engine::ui::LayoutReader::getInstance();
  writeFile(root + "window.json", layout("old_root"));
  ASSERT_NE(reader->getLayoutData("window.json"), nullptr);
  EXPECT_EQ(reader->getLayoutData("window.json")->root.name, "old_root");

  // A resource update replaces the file at the same path.
  writeFile(root + "window.json", layout("new_root"));
  // The reader answers from its cache without looking at the file, so replacing a file has no
  // effect until the purge below.
  EXPECT_EQ(reader->getLayoutData("window.json")->root.name, "old_root") << "parsed once and kept";
  // The purge is made on the file utilities, yet it also empties the layout reader's cache, so a
  // resource update needs only this one call.
  fu->purgeCachedEntries();
  EXPECT_EQ(reader->getLayoutData("window.json")->root.name, "new_root");
  fu->reset();
}
