// The life cycle of the configuration database: package asset -> working copy
// under the storage root -> in-memory database.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Data/DB/DBUtils.h"
#include "Data/DB/FixtureDB.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

// The root must end with a slash, since the relative path is appended as it is.
std::string workingCopy(const std::string& root) { return root + "velto/common/velto"; }

// getInstance() loads the database if none is open, so this call also triggers the copying that
// the tests observe. A failed load gives a null instance, and a missing row does not yield id 6,
// so both count as no answer.
bool answersLookups() {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  return db != nullptr && db->getRow("hero", "id", 6)["id"].asInt() == 6;
}

class DBLoad : public ::testing::Test {
 protected:
  void SetUp() override { root_ = fixture::freshStorageRoot(); }
  // The instance, storage path and search paths are global, so each is reset here; otherwise a
  // test that spoils them would affect the next one.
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
  // The working copy must equal the asset byte for byte, not merely answer the same lookup.
  EXPECT_EQ(fixture::readBytes(workingCopy(root_)), asset);
}

TEST_F(DBLoad, SecondRunOpensTheExistingWorkingCopyWithoutCopying) {
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(answersLookups());
  }
  // Destroying the instance drops the loaded database but leaves the file on disk, so the next
  // lookup has to start from the existing working copy.
  Utils::DBUtils::destroyInstance();
  engine::LogCapture capture;
  ASSERT_TRUE(answersLookups());
  EXPECT_FALSE(capture.contains("create db"));
  EXPECT_FALSE(capture.contains("asset velto path:"));
  EXPECT_TRUE(capture.contains("dbPath:" + workingCopy(root_)));
}

// A sound database in the working copy's place is used only when it is the
// game's configuration of this package, or content installed over a copy
// of this package (the resource update); anything else is replaced.
TEST_F(DBLoad, AWorkingCopyOfOtherContentIsReplacedAndOneInstalledOverThisPackageIsKept) {
  const std::string asset = fixture::readBytes(fixture::packagedAsset());
  std::string packageStamp;
  {
    engine::LogCapture quiet;
    ASSERT_TRUE(answersLookups());
    // The first load leaves a .stamp file beside the working copy. Its text is read here instead
    // of being written out, so the test still holds when the package's content changes.
    packageStamp = fixture::readBytes(workingCopy(root_) + ".stamp");
  }
  ASSERT_FALSE(packageStamp.empty());
  const std::string updated =
      "CREATE TABLE hero (id INTEGER, name TEXT); INSERT INTO hero VALUES (6, 'updated');"
      "PRAGMA application_id = 1447382100;";
  struct Case {
    const char* what;
    std::string sql;
    std::string stampFile;  // empty: none
    bool kept;
  };
  // A copy is kept only if it carries the game's application_id and its stamp file names this
  // package. In the third case the stamp describes the copy's own content, version 5, and not the
  // package, so it is replaced; the last case has the same content but the package's stamp and is
  // kept.
  const Case cases[] = {
      {"no game stamp", "CREATE TABLE hero (id INTEGER, name TEXT); INSERT INTO hero VALUES (6, 'updated');",
       packageStamp, false},
      {"another application", "CREATE TABLE hero (id INTEGER, name TEXT); PRAGMA application_id = 7;",
       packageStamp, false},
      {"content of another package", updated + "PRAGMA user_version = 5;", "1447382100:5", false},
      {"another content without a record", updated + "PRAGMA user_version = 5;", "", false},
      {"installed over this package's copy", updated + "PRAGMA user_version = 5;", packageStamp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The instance is dropped before the files change so that the next getInstance() has to judge
    // them afresh, and the old stamp file is removed so that it cannot vouch for the next case.
    Utils::DBUtils::destroyInstance();
    std::remove((workingCopy(root_) + ".stamp").c_str());
    ASSERT_TRUE(fixture::buildDatabase(workingCopy(root_), c.sql));
    if (!c.stampFile.empty()) fixture::writeBytes(workingCopy(root_) + ".stamp", c.stampFile);
    engine::LogCapture capture;
    ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
    const std::string name = Utils::DBUtils::getInstance()->getRow("hero", "id", 6)["name"].asString();
    if (c.kept) {
      EXPECT_EQ(name, "updated");
      EXPECT_FALSE(capture.contains("replacing it"));
    } else {
      EXPECT_NE(name, "updated");
      EXPECT_TRUE(capture.contains("replacing it from the package"));
      EXPECT_EQ(fixture::readBytes(workingCopy(root_)), asset);
      // A replacement must renew the stamp along with the database, or the fresh copy would be
      // judged by the old record on the next start.
      EXPECT_EQ(fixture::readBytes(workingCopy(root_) + ".stamp"), packageStamp);
    }
  }
}

TEST_F(DBLoad, ABrokenWorkingCopyIsReplacedOnceFromThePackage) {
  std::string asset = fixture::readBytes(fixture::packagedAsset());
  std::string damaged = asset;
  // Overwriting 8192 bytes from a third of the way in leaves the SQLite header intact, so this
  // damage cannot be noticed from the header alone.
  for (size_t i = asset.size() / 3; i < asset.size() / 3 + 8192 && i < damaged.size(); ++i)
    damaged[i] = '\x5a';
  // The first 100 bytes are the SQLite file header, which includes application_id, so this file
  // can look like the game's database although it has no content.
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
    // The folder does not exist before the first load, so it has to be made before the broken file
    // can be put there.
    engine::FileUtils::createDirectories(root_ + "velto/common");
    fixture::writeBytes(workingCopy(root_), c.bytes);
    engine::LogCapture capture;
    EXPECT_TRUE(answersLookups()) << c.what;
    // Files without the game's stamp are replaced before they are opened.
    EXPECT_TRUE(capture.contains("working copy is not a valid database") ||
                capture.contains("is not the game's configuration; replacing it from the package"))
        << c.what;
    // Exactly one copy per case shows that a broken file is repaired in a single attempt and not
    // over and over.
    EXPECT_EQ(capture.count("create db success!"), 1u) << c.what;
    EXPECT_EQ(fixture::readBytes(workingCopy(root_)), asset) << c.what;
  }
}

TEST_F(DBLoad, FailsWithoutAnAssetAndTriesAgainOnTheNextCall) {
  // Both the search paths and the default resource root are pointed away from the package so that
  // the asset cannot be found by either route.
  engine::FileUtils::getInstance()->setSearchPaths({root_ + "velto"});
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(testenv::makeTempSubdir("no-package"));
  {
    engine::LogCapture capture;
    EXPECT_EQ(Utils::DBUtils::getInstance(), nullptr);
    EXPECT_TRUE(capture.contains("create db failed!"));
    // A failed load must not leave a file behind that the next start would take for a working
    // copy.
    EXPECT_FALSE(engine::FileUtils::exists(workingCopy(root_)));
  }
  engine::FileUtils::getInstance()->setDefaultResourceRootPath(testenv::packageDir());
  engine::FileUtils::getInstance()->setSearchPaths({root_ + "velto", "velto"});
  engine::LogCapture capture;
  // A failed load is not remembered: once the package can be reached again, the next getInstance()
  // copies the asset and succeeds.
  EXPECT_TRUE(answersLookups());
  EXPECT_TRUE(capture.contains("create db success!"));
}

// Storage that cannot hold the working copy: the intact packaged copy is
// read in place, said once, and every lookup answers.
TEST_F(DBLoad, UnusableStorageFallsBackToThePackagedCopyReadOnly) {
  std::string blocker = root_ + "not-a-dir";
  fixture::writeBytes(blocker, "x");
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // The lambdas capture by reference, so each uses the root_ and blocker set in the loop below and
  // not the values from when the table was built.
  const Case cases[] = {
      {"storage root is a file", [&] { Utils::DBUtils::setStoragePath(blocker); }},
      {"working copy folder is a file",
       [&] {
         engine::FileUtils::createDirectories(root_ + "velto");
         fixture::writeBytes(root_ + "velto/common", "x");
       }},
      {"stale working copy that cannot be replaced",
       [&] {
         engine::FileUtils::createDirectories(root_ + "velto/common");
         // The table lacks the game's application_id, so this copy must be replaced, and the
         // blocked replacement then forces the fallback. A failing ASSERT here leaves only the
         // lambda, not the whole test.
         ASSERT_TRUE(
             fixture::buildDatabase(workingCopy(root_), "CREATE TABLE hero (id INTEGER, name TEXT);"));
         // The copy goes through "<copy>.tmp": a folder there makes it fail
         // as a full or read-only storage would.
         engine::FileUtils::createDirectories(workingCopy(root_) + ".tmp");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Utils::DBUtils::destroyInstance();
    root_ = fixture::freshStorageRoot();
    blocker = root_ + "not-a-dir";
    fixture::writeBytes(blocker, "x");
    c.spoil();
    engine::LogCapture capture;
    EXPECT_TRUE(answersLookups());
    EXPECT_EQ(capture.count("reading the packaged configuration"), 1u);
    EXPECT_TRUE(answersLookups());
    // The second lookup reuses the open instance, so the fallback is neither repeated nor logged
    // again.
    EXPECT_EQ(capture.count("reading the packaged configuration"), 1u) << "logged once";
  }
}

TEST_F(DBLoad, FindsThePackagedAssetWithoutSearchPaths) {
  // With an empty search list, loading has to find the asset without help from any configured
  // folder.
  engine::FileUtils::getInstance()->setSearchPaths({});
  engine::LogCapture quiet;
  EXPECT_TRUE(answersLookups());
}

TEST_F(DBLoad, DefaultStorageRootIsTheWritablePath) {
  // An empty path selects the default root, which is why TearDown uses it to undo a test's own
  // path.
  Utils::DBUtils::setStoragePath("");
  EXPECT_EQ(Utils::DBUtils::getStoragePath(), engine::FileUtils::getInstance()->getWritablePath());
}
