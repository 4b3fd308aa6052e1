// The updater against the reference content server: version bookkeeping,
// failed fetches and transfers, the package caps, the redownload of a
// corrupt package, what the rest of the client sees after an update, and
// that every report and settings write happens on the main thread.
#include "Update/AssetsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "App/AppDelegate.h"
#include "Data/DB/DBUtils.h"
#include "Logic/LogicHelper.h"
#include "Update/PackageFormat.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LayoutReader.h"
#include "support/TestEnv.h"
#include "support/game/ContentFixture.h"

namespace {

// Everything the updater reported, with the thread it was reported on.
struct Reports {
  // The two vectors grow together, so the entry at one index is the event and the thread it came
  // in on.
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  void add(const std::string& event) {
    events.push_back(event);
    threads.push_back(std::this_thread::get_id());
  }
  // Matches at the start of the event only, so "error" counts "error 1" as well as "error 3", and
  // "progress" counts them at whatever percent.
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  std::string last() const { return events.empty() ? std::string() : events.back(); }
};

class AssetsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Begins with a fresh director, then sets the search paths the app itself uses, so that
    // content in the storage is found the way the client finds it.
    engine::Director::getInstance()->reset();
    AppDelegate::setupSearchPaths();
  }

  // The callbacks keep a reference to `reports`, so it has to outlive the updater. The tests
  // declare it first for that reason.
  static engine::RefPtr<AssetsManager> makeUpdater(ContentFixture& content, Reports& reports) {
    AssetsManager* m = AssetsManager::create(
        content.packageUrl(), content.packageUrl() + "version.txt", content.storage(),
        [&reports](int code) { reports.add("error " + std::to_string(code)); },
        [&reports](int percent) { reports.add("progress " + std::to_string(percent)); },
        [&reports] { reports.add("success"); });
    m->setPartVersionFileUrl(content.packageUrl() + "part_version.txt");
    m->setPartPackageUrl(content.packageUrl());
    // One second without enough data counts as a failed transfer, which keeps the stalled-server
    // cases short.
    m->setLowSpeedSeconds(1);
    // create() returns an autoreleased object, so the RefPtr keeps it alive once the main loop has
    // emptied the pool.
    return engine::RefPtr<AssetsManager>(m);
  }

  // Check, update when newer, and run frames until the worker has ended and
  // everything it posted has been delivered.
  static void runUpdate(AssetsManager* m, Reports& reports) {
    // A false result covers both "nothing newer" and a failed fetch. No worker is started then,
    // but a report is still expected, as the last check here demands.
    if (m->checkPartUpdate()) m->update();
    // A failed wait returns from this helper only, so the caller's checks still run. The count is
    // not tied to `m`; a worker left over from another updater would hold it up too.
    ASSERT_TRUE(testenv::runFramesUntil([&] { return AssetsManager::activeWorkerCount() == 0; }, 20000));
    engine::Director::getInstance()->mainLoop();  // what the worker posted last
    EXPECT_FALSE(m->isDownloading());
    EXPECT_FALSE(reports.events.empty());
  }

  static void setStored(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(key, value);
  }
};

// Each row gives the stored current and downloaded versions and the one on the server. In the
// third row the downloaded version equals the fetched one and the package is on disk, so it is
// unpacked with no request. In the last row the third character decides: '9' is above '1', so
// "1.10" does not count as newer than "1.9".
TEST_F(AssetsManagerTest, VersionBookkeepingDecidesWhatIsDownloadedAndUnpacked) {
  struct Case {
    std::string current, downloaded, fetched;
    bool packageAlreadyHere;  // a finished download the last run did not unpack
    int downloads;
    bool unpacked;
    std::string lastReport;
  };
  const std::vector<Case> cases = {
      {"", "", "2", false, 1, true, "success"},         // first start
      {"2", "", "2", false, 0, false, "error 2"},       // up to date
      {"1", "2", "2", true, 0, true, "success"},        // restart after a finished download
      {"1.9", "", "1.10", false, 0, false, "error 2"},  // bytes, not numbers: "1.9" > "1.10"
  };
  for (const Case& c : cases) {
    const std::string row = "(" + c.current + ", " + c.downloaded + ", " + c.fetched + ")";
    engine::LogCapture capture;
    ContentFixture content;
    const ContentFixture::Files files = {{"velto/marker.txt", "v" + c.fetched}};
    content.publish(c.fetched, files);
    std::error_code ec;
    // A marker left by an earlier row would look like an unpacked package in the rows that expect
    // none. The error code overload keeps a missing file from throwing.
    std::filesystem::remove(content.storage() + "velto/marker.txt", ec);
    if (c.packageAlreadyHere) content.store(AssetsManager::kPackageFileName, ContentFixture::zipOf(files));
    // The stored versions are kept under the key followed by the package address, so they have to
    // be set with the same address the updater is given.
    setStored(AssetsManager::kCurrentVersionKey + content.packageUrl(), c.current);
    setStored(AssetsManager::kDownloadedVersionKey + content.packageUrl(), c.downloaded);

    Reports reports;
    auto m = makeUpdater(content, reports);
    runUpdate(m.get(), reports);
    EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath(c.fetched)), c.downloads) << row;
    EXPECT_EQ(content.isStored("velto/marker.txt"), c.unpacked) << row;
    EXPECT_EQ(reports.last(), c.lastReport) << row;
    // The current version moves only when the package has been unpacked; in the other rows it must
    // still be what was stored before.
    EXPECT_EQ(m->getStoredCurrentVersion(), c.unpacked ? c.fetched : c.current) << row;
    if (c.unpacked) {
      // The downloaded version and the package file together mean "finished but not unpacked".
      // Both have to go after the unpacking, or the next start would take the package for pending
      // work.
      EXPECT_EQ(m->getStoredDownloadedVersion(), "") << row;
      EXPECT_FALSE(content.isStored(AssetsManager::kPackageFileName)) << row << ": the package is removed";
    }
  }
}

TEST_F(AssetsManagerTest, EveryReportAndSettingsWriteHappensOnTheMainThread) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("2", {{"velto/marker.txt", "v2"}});
  Reports reports;
  auto m = makeUpdater(content, reports);
  ASSERT_TRUE(m->checkPartUpdate());
  m->update();
  // Blocks without running frames, unlike runUpdate(). This holds the moment when the worker is
  // done but its messages still wait for the main thread.
  ASSERT_TRUE(AssetsManager::waitForWorkers(10000));
  EXPECT_TRUE(content.isStored("velto/marker.txt")) << "the worker has unpacked";
  // Until the main thread runs a frame, nothing was reported or stored.
  EXPECT_TRUE(reports.events.empty());
  EXPECT_EQ(m->getStoredCurrentVersion(), "");
  EXPECT_EQ(m->getStoredDownloadedVersion(), "");

  engine::Director::getInstance()->mainLoop();
  EXPECT_EQ(reports.last(), "success");
  EXPECT_EQ(m->getStoredCurrentVersion(), "2");
  // Covers the progress reports as well as the final success.
  for (const auto& id : reports.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // And the store was flushed: a restarted process reads the version.
  engine::UserDefault::getInstance()->reload();
  EXPECT_EQ(m->getStoredCurrentVersion(), "2");
}

TEST_F(AssetsManagerTest, AVersionFileThatCannotBeFetchedIsANetworkError) {
  const vserver::ContentFailure modes[] = {
      vserver::ContentFailure::NotFound, vserver::ContentFailure::ServerError, vserver::ContentFailure::Stall,
      vserver::ContentFailure::CutOff, vserver::ContentFailure::Endless};
  for (auto mode : modes) {
    engine::LogCapture capture;
    ContentFixture content;
    content.publish("2", {{"velto/marker.txt", "v2"}});
    // Only the version file fails; the package itself could be fetched. The check alone must
    // report the error, as update() is not called here.
    content.server().setFailure("/velto/part_version.txt", mode);
    Reports reports;
    auto m = makeUpdater(content, reports);
    EXPECT_FALSE(m->checkPartUpdate()) << static_cast<int>(mode);
    EXPECT_EQ(m->getVersion(), "") << "an error page is not a version";
    engine::Director::getInstance()->mainLoop();
    // Compares the whole list, so a second error or a stray progress report would fail as well.
    EXPECT_EQ(reports.events, std::vector<std::string>{"error 1"}) << static_cast<int>(mode);
    EXPECT_TRUE(capture.contains("can not get version file content")) << static_cast<int>(mode);
  }
}

TEST_F(AssetsManagerTest, AFailedDownloadStoresNothingAndLeavesTheContentAsItWas) {
  const vserver::ContentFailure modes[] = {
      vserver::ContentFailure::NotFound, vserver::ContentFailure::ServerError,
      vserver::ContentFailure::CutOff, vserver::ContentFailure::Stall, vserver::ContentFailure::Endless};
  for (auto mode : modes) {
    engine::LogCapture capture;
    ContentFixture content;
    content.store("velto/marker.txt", "v1");
    content.publish("2", {{"velto/marker.txt", "v2"}});
    content.server().setFailure(ContentFixture::packagePath("2"), mode);
    Reports reports;
    auto m = makeUpdater(content, reports);
    PackageLimits limits;
    limits.maxPackageBytes = 1 << 20;  // the endless body stops here
    m->setLimits(limits);
    runUpdate(m.get(), reports);
    EXPECT_EQ(reports.last(), "error 1") << static_cast<int>(mode);
    EXPECT_EQ(reports.count("success"), 0) << static_cast<int>(mode);
    // With no downloaded version stored, the next start cannot mistake a broken transfer for a
    // finished one.
    EXPECT_EQ(m->getStoredDownloadedVersion(), "") << static_cast<int>(mode);
    EXPECT_EQ(m->getStoredCurrentVersion(), "") << static_cast<int>(mode);
    // Not even the part that did arrive may be left under the package's name, where a later run
    // would look for it.
    EXPECT_FALSE(content.isStored(AssetsManager::kPackageFileName)) << static_cast<int>(mode);
    EXPECT_EQ(content.readStored("velto/marker.txt"), "v1") << static_cast<int>(mode);
    EXPECT_TRUE(capture.contains("error when download package")) << static_cast<int>(mode);
  }
}

// The first updater is gone before the second is made, so the two share only the storage and the
// settings, as two starts of the game would.
TEST_F(AssetsManagerTest, AnInterruptedDownloadIsDownloadedAgainOnTheNextStart) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("2", {{"velto/marker.txt", "v2"}});
  content.server().setFailure(ContentFixture::packagePath("2"), vserver::ContentFailure::CutOff);
  {
    Reports reports;
    auto m = makeUpdater(content, reports);
    runUpdate(m.get(), reports);
    EXPECT_EQ(reports.last(), "error 1");
  }
  content.server().clearFailures();
  Reports reports;
  auto m = makeUpdater(content, reports);
  runUpdate(m.get(), reports);
  EXPECT_EQ(reports.last(), "success");
  // One request was cut off and one complete: the second start asks for the package again instead
  // of unpacking what is left of the first.
  EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("2")), 2);
  EXPECT_EQ(content.readStored("velto/marker.txt"), "v2");
  EXPECT_EQ(m->getStoredCurrentVersion(), "2");
}

TEST_F(AssetsManagerTest, ACorruptPackageIsDownloadedExactlyOnceMoreThenFails) {
  engine::LogCapture capture;
  ContentFixture content;
  content.store("velto/marker.txt", "v1");
  // The version and the file are put in place separately, because publish() takes a list of files
  // and the server has to offer a damaged archive here.
  content.setPartVersion("2");
  std::string zip = ContentFixture::zipOf({{"velto/marker.txt", "v2"}});
  zip.resize(zip.size() / 2);  // no central directory: not readable as an archive
  testenv::writeFile(content.root() + ContentFixture::packagePath("2"), zip);
  Reports reports;
  auto m = makeUpdater(content, reports);
  runUpdate(m.get(), reports);
  // The first copy cannot be opened, so it is fetched once more. The second is just as short, and
  // the update then ends with "error 3" instead of trying on.
  EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("2")), 2);
  EXPECT_EQ(reports.last(), "error 3");
  EXPECT_TRUE(capture.contains("redownload zip file success!"));
  EXPECT_EQ(content.readStored("velto/marker.txt"), "v1");
  EXPECT_EQ(m->getStoredCurrentVersion(), "");
  // The bad package is not kept: the next start downloads it afresh.
  EXPECT_EQ(m->getStoredDownloadedVersion(), "");
  EXPECT_FALSE(content.isStored(AssetsManager::kPackageFileName));
}

// These archives can be read, but hold an entry that must be refused: a path that climbs out of
// the storage, an absolute path, a file outside velto/, or too much unpacked data.
TEST_F(AssetsManagerTest, AHostilePackageIsRefusedWithThePreviousContentIntact) {
  struct Case {
    const char* what;
    ContentFixture::Files files;
  };
  // Each package also carries a proper new marker ahead of the refused entry. Finding "v1"
  // afterwards shows that one bad entry keeps the good ones from being installed too.
  const Case cases[] = {
      {"traversal", {{"velto/marker.txt", "v2"}, {"velto/../../x", "pwned"}}},
      {"absolute", {{"velto/marker.txt", "v2"}, {testenv::tempDir() + "absolute-entry", "pwned"}}},
      {"outside velto/", {{"velto/marker.txt", "v2"}, {"UserDefault.json", "{}"}}},
      {"bomb", {{"velto/marker.txt", "v2"}, {"velto/zeros.bin", std::string(2 << 20, '\0')}}},
  };
  for (const Case& c : cases) {
    engine::LogCapture capture;
    ContentFixture content;
    content.store("velto/marker.txt", "v1");
    // This is where "velto/../../x" would end up: velto/.. leads back to the storage and the
    // second step to the folder above it. The known text shows whether something wrote there.
    const std::string sentinel = content.storage() + "../x";
    testenv::writeFile(sentinel, "sentinel");
    setStored(AssetsManager::kCurrentVersionKey + content.packageUrl(), "1");
    content.publish("2", c.files);
    Reports reports;
    auto m = makeUpdater(content, reports);
    PackageLimits limits;
    // The cap is 1,048,576 bytes. The last package unpacks to 2,097,152 zero bytes and more,
    // although they take up very little room in the archive.
    limits.maxUnpackedBytes = 1 << 20;
    m->setLimits(limits);
    runUpdate(m.get(), reports);
    EXPECT_EQ(reports.last(), "error 3") << c.what;
    EXPECT_EQ(content.readStored("velto/marker.txt"), "v1") << c.what;
    EXPECT_EQ(testenv::readFile(sentinel), "sentinel") << c.what;
    EXPECT_FALSE(std::filesystem::exists(testenv::tempDir() + "absolute-entry")) << c.what;
    EXPECT_FALSE(content.isStored("velto/zeros.bin")) << c.what;
    EXPECT_EQ(m->getStoredCurrentVersion(), "1") << c.what;
    // A refused package differs from a damaged one: fetching it again would give the same entries,
    // so there is one request here against two for the corrupt package.
    EXPECT_EQ(content.server().requestCount(ContentFixture::packagePath("2")), 1)
        << c.what << ": no redownload";
  }
}

TEST_F(AssetsManagerTest, ProgressIsReportedOnlyWhenTheLengthIsKnown) {
  struct Case {
    vserver::ContentFailure mode;
    bool progress;
  };
  for (const Case& c :
       {Case{vserver::ContentFailure::None, true}, Case{vserver::ContentFailure::NoLength, false}}) {
    engine::LogCapture capture;
    ContentFixture content;
    // Incompressible enough to span several progress steps.
    std::string big;
    // A fixed start value makes the bytes the same on every run. The top byte of each step is used
    // because the low bits of such a generator repeat after a short cycle. The first step gives x
    // = 1015568748, whose top byte is 60.
    uint32_t x = 1;
    for (int i = 0; i < 300000; ++i) {
      x = x * 1664525u + 1013904223u;
      big.push_back(static_cast<char>(x >> 24));
    }
    content.publish("2", {{"velto/big.bin", big}});
    content.server().setFailure(ContentFixture::packagePath("2"), c.mode);
    Reports reports;
    auto m = makeUpdater(content, reports);
    runUpdate(m.get(), reports);
    EXPECT_EQ(reports.last(), "success");
    // The content has to arrive whole in both rows; an unknown length costs the progress reports
    // but not the update.
    EXPECT_EQ(content.readStored("velto/big.bin"), big);
    if (!c.progress) {
      EXPECT_EQ(reports.count("progress"), 0) << "no length, nothing to divide by";
      continue;
    }
    // Starting at -1 lets a first report of 0 percent pass the strict comparison.
    int previous = -1;
    for (const auto& e : reports.events) {
      if (e.rfind("progress ", 0) != 0) continue;
      // Nine characters is the length of "progress " with its space, so only the number is left to
      // convert.
      const int percent = std::stoi(e.substr(9));
      EXPECT_GT(percent, previous) << "each percent once, rising";
      previous = percent;
    }
    // Rising numbers alone could stop early, so the last one must be 100.
    EXPECT_EQ(previous, 100);
  }
}

TEST_F(AssetsManagerTest, ATrailingLineBreakIsPartOfTheVersionAndThePackageName) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("2\n", {{"velto/marker.txt", "v2"}});
  Reports reports;
  auto m = makeUpdater(content, reports);
  runUpdate(m.get(), reports);
  EXPECT_EQ(reports.last(), "success");
  EXPECT_EQ(content.server().requestCount("/velto/2\n_velto.zip"), 1);
  // Reads the settings back from the store, so the line break has to survive being written and
  // loaded.
  engine::UserDefault::getInstance()->reload();
  EXPECT_EQ(m->getStoredCurrentVersion(), "2\n");
  // Stored and fetched text must be treated alike. If only the stored one were trimmed, "2\n"
  // would sort after "2", and the same package would seem newer at each check.
  EXPECT_FALSE(m->checkPartUpdate()) << "the same bytes again: nothing newer";
}

TEST_F(AssetsManagerTest, AnUpdaterThatGoesAwayEndsItsWorkAndReportsNothing) {
  engine::LogCapture capture;
  ContentFixture content;
  content.publish("2", {{"velto/marker.txt", "v2"}});
  content.server().setFailure(ContentFixture::packagePath("2"), vserver::ContentFailure::Stall);
  Reports reports;
  // Progress may be reported while the updater still exists, so the test notes the count then and
  // only rules out reports that come later.
  size_t reportedWhileThere = 0;
  {
    auto m = makeUpdater(content, reports);
    m->setLowSpeedSeconds(30);  // only the cancellation can end it quickly
    ASSERT_TRUE(m->checkPartUpdate());
    m->update();
    // Gives the worker time to get into the stalled transfer, so that the cancellation meets a
    // download that is under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    engine::Director::getInstance()->mainLoop();  // the autorelease pool lets go of it
    reportedWhileThere = reports.events.size();
  }
  // The updater's last reference went with the block. The wait of 5 seconds is well below the 30
  // second limit set above, so ending in time means the worker was told to stop.
  EXPECT_TRUE(AssetsManager::waitForWorkers(5000));
  // Runs whatever the worker had already posted. These messages find their updater gone and must
  // neither report nor store anything.
  engine::Director::getInstance()->mainLoop();
  EXPECT_EQ(reports.events.size(), reportedWhileThere);
  EXPECT_EQ(reports.count("error"), 0);
  // Read straight from the settings, since there is no updater left to ask.
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(AssetsManager::kDownloadedVersionKey +
                                                                content.packageUrl()),
            "");
}

TEST_F(AssetsManagerTest, AfterAnUpdateTheFileSearchAndTheDatabaseGiveThePackagesContent) {
  engine::LogCapture capture;
  ContentFixture content;
  const auto layout = [](const char* name) {
    return std::string("{\"root\": {\"type\": \"Layout\", \"name\": \"") + name + "\"}}";
  };
  content.store("velto/probe.json", layout("probe_v1"));
  auto* reader = engine::ui::LayoutReader::getInstance();
  // The layout and the prompt are read before the update on purpose. What the client keeps in
  // memory from the first read must give way to the new files, and a first read after the update
  // would not show that.
  ASSERT_NE(reader->getLayoutData("probe.json"), nullptr);
  EXPECT_EQ(reader->getLayoutData("probe.json")->root.name, "probe_v1");
  const std::string packaged = LogicHelper::getInstance()->getSystemPromp(35);
  ASSERT_FALSE(packaged.empty());

  content.publish("2", {{"velto/probe.json", layout("probe_v2")},
                        {PackageFormat::kConfigDatabaseEntry,
                         ContentFixture::databaseWithPrompt(35, "正在加载新资源……")}});
  Reports reports;
  auto m = makeUpdater(content, reports);
  runUpdate(m.get(), reports);
  ASSERT_EQ(reports.last(), "success");
  EXPECT_EQ(reader->getLayoutData("probe.json")->root.name, "probe_v2");
  // The new database replaces the one that was already queried above. Prompt 35 is the text
  // changed in the package, and 37 shows that the other entries came along with it.
  EXPECT_EQ(LogicHelper::getInstance()->getSystemPromp(35), "正在加载新资源……");
  EXPECT_EQ(LogicHelper::getInstance()->getSystemPromp(37), "正在进入游戏……")
      << "the rest of the new database";
}

}  // namespace
