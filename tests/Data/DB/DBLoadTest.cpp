// The life cycle of the configuration database: package asset -> working copy
// under the storage root -> in-memory database.
#include <gtest/gtest.h>

#include <string>

#include "Data/DB/DBUtils.h"
#include "Data/DB/FixtureDB.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string workingCopy(const std::string& root) { return root + "velto/common/velto"; }

bool answersLookups() {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  return db != nullptr && db->getRow("hero", "id", 6)["id"].asInt() == 6;
}

class DBLoad : public ::testing::Test {
 protected:
  void SetUp() override { root_ = fixture::freshStorageRoot(); }
  void TearDown() override {
    Utils::DBUtils::destroyInstance();
    Utils::DBUtils::setStoragePath("");
    engine::FileUtils::getInstance()->reset();
  }
  std::string root_;
};

}  // namespace

TEST_F(DBLoad, FirstRunCopiesTheAssetAndLogsItsSize) {
  std::string asset = fixture::readBytes(fixture::packagedAsset());
  ASSERT_FALSE(asset.empty());
  engine::LogCapture capture;
  ASSERT_TRUE(answersLookups());
  EXPECT_TRUE(capture.contains("velto path:" + workingCopy(root_)));
  EXPECT_TRUE(capture.contains("asset velto path:"));
  EXPECT_TRUE(capture.contains("create db success! size:" + std::to_string(asset.size())));
  EXPECT_TRUE(capture.contains("dbPath:" + workingCopy(root_)));
  EXPECT_EQ(fixture::readBytes(workingCopy(root_)), asset);
}

TEST_F(DBLoad, SecondRunOpensTheExistingWorkingCopyWithoutCopying) {
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(answersLookups());
  }
  Utils::DBUtils::destroyInstance();
  engine::LogCapture capture;
  ASSERT_TRUE(answersLookups());
  EXPECT_FALSE(capture.contains("create db"));
  EXPECT_FALSE(capture.contains("asset velto path:"));
  EXPECT_TRUE(capture.contains("dbPath:" + workingCopy(root_)));
}

TEST_F(DBLoad, AnExistingSoundWorkingCopyIsUsedUnchanged) {
  engine::FileUtils::createDirectories(root_ + "velto/common");
  ASSERT_TRUE(fixture::buildDatabase(workingCopy(root_),
                                     "CREATE TABLE hero (id INTEGER, name TEXT);"
                                     "INSERT INTO hero VALUES (6, 'updated');"));
  engine::LogCapture quiet;
  ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
  EXPECT_EQ(Utils::DBUtils::getInstance()->getRow("hero", "id", 6)["name"].asString(), "updated");
}

TEST_F(DBLoad, ABrokenWorkingCopyIsReplacedOnceFromThePackage) {
  std::string asset = fixture::readBytes(fixture::packagedAsset());
  std::string damaged = asset;
  for (size_t i = asset.size() / 3; i < asset.size() / 3 + 8192 && i < damaged.size(); ++i)
    damaged[i] = '\x5a';
  std::string headerOnly = asset.substr(0, 100);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated", asset.substr(0, asset.size() / 2)},
      {"header only", headerOnly},
      {"damaged pages", damaged},
      {"empty", ""},
      {"not sqlite", "PK\x03\x04 this is a zip file, not a database"},
  };
  for (const auto& c : cases) {
    Utils::DBUtils::destroyInstance();
    engine::FileUtils::createDirectories(root_ + "velto/common");
    fixture::writeBytes(workingCopy(root_), c.bytes);
    engine::LogCapture capture;
    EXPECT_TRUE(answersLookups()) << c.what;
    EXPECT_TRUE(capture.contains("working copy is not a valid database")) << c.what;
    EXPECT_EQ(capture.count("create db success!"), 1u) << c.what;
    EXPECT_EQ(fixture::readBytes(workingCopy(root_)), asset) << c.what;
  }
}

TEST_F(DBLoad, FailsWithoutAnAssetAndTriesAgainOnTheNextCall) {
  engine::FileUtils::getInstance()->setSearchPaths({root_ + "velto"});
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(testenv::makeTempSubdir("no-package"));
  {
    engine::LogCapture capture;
    EXPECT_EQ(Utils::DBUtils::getInstance(), nullptr);
    EXPECT_TRUE(capture.contains("create db failed!"));
    EXPECT_FALSE(engine::FileUtils::exists(workingCopy(root_)));
  }
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(testenv::packageDir());
  engine::FileUtils::getInstance()->setSearchPaths({root_ + "velto", "velto"});
  engine::LogCapture capture;
  EXPECT_TRUE(answersLookups());
  EXPECT_TRUE(capture.contains("create db success!"));
}

TEST_F(DBLoad, FailsWhenTheStorageDirectoryCannotBeCreated) {
  std::string blocker = root_ + "not-a-dir";
  fixture::writeBytes(blocker, "x");
  Utils::DBUtils::setStoragePath(blocker);
  engine::LogCapture capture;
  EXPECT_EQ(Utils::DBUtils::getInstance(), nullptr);
  EXPECT_TRUE(capture.contains("createDirectory failed!!! path:" + blocker + "/velto"));
}

TEST_F(DBLoad, FindsThePackagedAssetWithoutSearchPaths) {
  engine::FileUtils::getInstance()->setSearchPaths({});
  engine::LogCapture quiet;
  EXPECT_TRUE(answersLookups());
}

TEST_F(DBLoad, DefaultStorageRootIsTheWritablePath) {
  Utils::DBUtils::setStoragePath("");
  EXPECT_EQ(Utils::DBUtils::getStoragePath(), engine::FileUtils::getInstance()->getWritablePath());
}
