#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Console.h"
#include "support/TestEnv.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
  engine::FileUtils::createDirectories(path.substr(0, path.rfind('/')));
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(FileUtils, FirstSearchPathHoldingTheFileWins) {
  auto* fu = engine::FileUtils::getInstance();
  std::string root = testenv::makeTempSubdir("fu");
  writeFile(root + "pkg/velto/a.txt", "packaged");
  writeFile(root + "pkg/velto/b.txt", "only packaged");
  writeFile(root + "store/velto/a.txt", "downloaded");
  fu->setDefaultResourceRootPath(root + "pkg");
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
  EXPECT_EQ(path.rfind(testenv::tempDir(), 0), 0u);
  EXPECT_TRUE(engine::FileUtils::isDirectory(path));
}
