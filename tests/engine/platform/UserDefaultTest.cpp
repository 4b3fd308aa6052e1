/*
 * Exercises the settings store through real files. A test changes values in memory, writes them
 * out with flush and reads the file back with reload, so what it then sees has been through the
 * disk. Beyond plain round trips it covers files that cannot be parsed, a path that cannot be
 * written and a process killed in the middle of a save. The store is a single shared instance, so
 * the fixture gives it a new path before a test and takes that path away afterwards.
 */
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::UserDefault;

// Bare names in the order the directory yields them, which is unspecified. Comparing two results
// directly is sound here because the lists compared hold one name.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::makeTempSubdir("settings");
    // The file name is appended directly, so dir_ has to end in a slash; filesIn(dir_) would
    // otherwise look in a different place from the store.
    path_ = dir_ + "UserDefault.json";
    store()->setFilePath(path_);
  }
  // The store outlives the fixture, so it must not keep pointing into this test's directory.
  void TearDown() override { store()->setFilePath(""); }
  UserDefault* store() { return UserDefault::getInstance(); }
  std::string dir_;
  std::string path_;
};

TEST_F(Settings, MissingKeysGiveTheDefaults) {
  EXPECT_FALSE(store()->getBoolForKey("none"));
  EXPECT_TRUE(store()->getBoolForKey("none", true));
  EXPECT_EQ(store()->getIntegerForKey("none"), 0);
  EXPECT_EQ(store()->getIntegerForKey("none", -1), -1);
  EXPECT_EQ(store()->getFloatForKey("none"), 0.f);
  EXPECT_EQ(store()->getDoubleForKey("none", 2.5), 2.5);
  EXPECT_EQ(store()->getStringForKey("none"), "");
  EXPECT_TRUE(store()->getDataForKey("none").empty());
  // The reads above passed defaults for this key; none of them may have stored it.
  EXPECT_FALSE(store()->hasKey("none"));
}

TEST_F(Settings, EveryTypeSurvivesAFlushAndAReload) {
  // The zero byte would cut the data short if it were handled as a C string, and 0xff and 0x80 are
  // not valid UTF-8 text.
  UserDefault::Data blob = {0, 1, 2, 0xff, 0x80, 'a'};
  store()->setBoolForKey("b", true);
  store()->setIntegerForKey("i", -123456);
  store()->setFloatForKey("f", 0.25f);
  // One third has no finite decimal or binary form, so exact equality after the reload needs
  // enough digits in the file to restore the same double.
  store()->setDoubleForKey("d", 1.0 / 3.0);
  store()->setStringForKey("s", "玩家 100% \"quoted\"\n");
  store()->setDataForKey("blob", blob);
  // An empty value is still a stored value. The check below uses hasKey because getDataForKey
  // returns empty data for a missing key too.
  store()->setDataForKey("empty", {});
  store()->setStringForKey("gone", "x");
  store()->deleteValueForKey("gone");
  ASSERT_TRUE(store()->flush());
  // Discards the values in memory, so the expectations below see what flush wrote.
  store()->reload();
  EXPECT_TRUE(store()->getBoolForKey("b"));
  EXPECT_EQ(store()->getIntegerForKey("i"), -123456);
  EXPECT_EQ(store()->getFloatForKey("f"), 0.25f);
  EXPECT_EQ(store()->getDoubleForKey("d"), 1.0 / 3.0);
  EXPECT_EQ(store()->getStringForKey("s"), "玩家 100% \"quoted\"\n");
  EXPECT_EQ(store()->getDataForKey("blob"), blob);
  EXPECT_TRUE(store()->hasKey("empty"));
  EXPECT_FALSE(store()->hasKey("gone"));
}

TEST_F(Settings, ValuesConvertWhenReadAsAnotherType) {
  store()->setIntegerForKey("n", 42);
  store()->setStringForKey("text", "17");
  store()->setStringForKey("word", "abc");
  EXPECT_EQ(store()->getStringForKey("n"), "42");
  EXPECT_EQ(store()->getDoubleForKey("n"), 42.0);
  EXPECT_TRUE(store()->getBoolForKey("n"));
  EXPECT_EQ(store()->getIntegerForKey("text"), 17);
  // Text that is not a number gives the caller's default rather than 0.
  EXPECT_EQ(store()->getIntegerForKey("word", -1), -1);
}

TEST_F(Settings, UnflushedChangesAreLostOnReload) {
  store()->setIntegerForKey("kept", 1);
  ASSERT_TRUE(store()->flush());
  store()->setIntegerForKey("lost", 2);
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("kept"), 1);
  // A reload replaces the values in memory; it does not merge the file into them.
  EXPECT_FALSE(store()->hasKey("lost"));
}

TEST_F(Settings, BrokenFilesAreKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    // A std::string rather than a pointer because the garbage case starts with a zero byte; its
    // explicit length of 10 covers three raw bytes and the seven characters of " binary".
    std::string contents;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", "{\"format\":\"velto-settings\",\"version\":1,\"values\":{\"a\":1"},
      {"garbage", std::string("\x00\x01\xff binary", 10)},
      {"other json", "[1,2,3]"},
      {"wrong format", "{\"values\":{\"a\":1}}"},
      {"nested past the JSON reader's limit", std::string(5000, '[')},
      {"junk after the settings", "{\"format\":\"velto-settings\",\"version\":1,\"values\":{\"a\":1}}junk"},
      {"a trailing comma", "{\"format\":\"velto-settings\",\"version\":1,\"values\":{\"a\":1,}}"},
      {"a comment", "// saved\n{\"format\":\"velto-settings\",\"version\":1,\"values\":{\"a\":1}}"},
  };
  for (const auto& c : cases) {
    // A directory for each case, so the listing below shows what this case alone left behind.
    std::string dir = testenv::makeTempSubdir("broken");
    std::string path = dir + "UserDefault.json";
    std::ofstream(path, std::ios::binary) << c.contents;
    engine::LogCapture capture;
    // No reload is called: pointing the store at the path must be enough to have the file
    // examined.
    store()->setFilePath(path);
    // Several cases contain a readable "a":1 before or around the damage; a damaged file must not
    // be used in part.
    EXPECT_FALSE(store()->hasKey("a")) << c.what;
    EXPECT_TRUE(capture.contains("corrupt settings file")) << c.what;
    EXPECT_FALSE(engine::FileUtils::exists(path)) << c.what;
    // The old bytes are still there, under another name.
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u) << c.what;
    EXPECT_EQ(files[0].find("UserDefault.json.corrupt-"), 0u) << files[0];
    // The "?" fallback keeps an unreadable file from passing as the empty case, whose contents are
    // "".
    EXPECT_EQ(engine::FileUtils::readFile(dir + files[0]).value_or("?"), c.contents) << c.what;
    // And the store works again.
    store()->setIntegerForKey("a", 5);
    ASSERT_TRUE(store()->flush());
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("a"), 5) << c.what;
  }
}

// Damaged files keep coming back (a failing storage, a bad writer): only
// the newest is kept aside, and one too large to be a settings file is
// removed unread rather than copied.
TEST_F(Settings, OnlyTheNewestBrokenFileIsKeptAndAHugeOneIsRemovedUnread) {
  const std::string before = "{\"old\":";
  // Two older files kept aside and one leftover temporary; the reload below has to clear out all
  // three.
  std::ofstream(dir_ + "UserDefault.json.corrupt-100") << before;
  std::ofstream(dir_ + "UserDefault.json.corrupt-200-1") << before;
  std::ofstream(dir_ + "UserDefault.json.tmp-xyz") << before;
  std::ofstream(path_, std::ios::binary) << "not json";
  engine::LogCapture capture;
  // SetUp set the path before these files were written, so the store has to be told to look again.
  store()->reload();
  auto files = filesIn(dir_);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(engine::FileUtils::readFile(dir_ + files[0]).value_or("?"), "not json");

  {
    std::ofstream huge(path_, std::ios::binary);
    huge << "{\"format\":\"velto-settings\",\"values\":{";
    // Skips ahead instead of writing the content. With the limit of 16777216 named in the expected
    // message, two closing bytes at limit + 10 make the file 16777228 bytes long.
    huge.seekp(static_cast<std::streamoff>(UserDefault::kMaxFileBytes) + 10);
    huge << "}}";
  }
  capture.clear();
  store()->reload();
  EXPECT_TRUE(capture.contains("beyond 16777216; removed unread"));
  EXPECT_FALSE(engine::FileUtils::exists(path_));
  EXPECT_EQ(filesIn(dir_), files) << "the earlier damaged file stays, the huge one is not copied";
  store()->setIntegerForKey("a", 1);
  EXPECT_TRUE(store()->flush());
}

// Damage inside one value does not condemn the file: "ok" is kept, while the array and the
// undecodable data are dropped with one log line each, hence the count of 2.
TEST_F(Settings, UnknownValueTypesAreDroppedOneByOne) {
  std::ofstream(path_)
      << R"({"format":"velto-settings","version":1,"values":{"ok":3,"odd":[1],"blob":{"data":"!!"}}})";
  engine::LogCapture capture;
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("ok"), 3);
  EXPECT_FALSE(store()->hasKey("odd"));
  EXPECT_FALSE(store()->hasKey("blob"));
  EXPECT_EQ(capture.count("dropped"), 2u);
}

TEST_F(Settings, AFlushThatCannotWriteFailsAndKeepsTheValues) {
  engine::LogCapture capture;
  // The kernel does not let even root create directories under /proc, so the write fails whichever
  // user runs the test.
  store()->setFilePath("/proc/velto-no-such-dir/UserDefault.json");
  store()->setIntegerForKey("x", 9);
  EXPECT_FALSE(store()->flush());
  EXPECT_TRUE(capture.contains("UserDefault"));
  EXPECT_EQ(store()->getIntegerForKey("x"), 9);
}

// A child saves numbered snapshots in a loop and is killed at a random
// moment; every reload must see one whole snapshot, never a mix, a torn file
// or nothing.
TEST_F(Settings, SurvivesAProcessKilledAtAnyMomentWhileSaving) {
  // Both length and letter follow from the round, so a reader can rebuild the expected text from
  // the number alone. Round 27 gives 4027 times 'b', round 28 gives 4028 times 'c'; a mix of two
  // saves shows up.
  auto payload = [](int round) {
    return std::string(4000 + round % 97, static_cast<char>('a' + round % 26));
  };
  // This first snapshot has no "check" value, which is why the comparison below skips round 0.
  store()->setIntegerForKey("round", 0);
  store()->setStringForKey("payload", payload(0));
  ASSERT_TRUE(store()->flush());

  std::mt19937 rng(12345);
  int lastSeen = 0;
  for (int kill = 0; kill < 12; ++kill) {
    // The child gets its own copy of the store in memory; the two processes share the file only.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      UserDefault* ud = UserDefault::getInstance();
      ud->reload();
      // Continues from the number on disk, so rounds grow from one child to the next. The loop has
      // no exit: the child ends by SIGKILL and never returns into the test framework.
      for (int round = ud->getIntegerForKey("round") + 1;; ++round) {
        ud->setIntegerForKey("round", round);
        ud->setStringForKey("payload", payload(round));
        ud->setIntegerForKey("check", round * 7);
        ud->flush();
      }
    }
    ::usleep(2000 + rng() % 20000);
    ::kill(pid, SIGKILL);
    // The child is reaped before the reload, so no save is still running while the parent reads.
    int status = 0;
    ::waitpid(pid, &status, 0);

    engine::LogCapture capture;
    store()->reload();
    EXPECT_FALSE(capture.contains("corrupt")) << "kill " << kill;
    // With -1 as the default, a lost file or key fails the next check, since lastSeen starts at 0.
    int round = store()->getIntegerForKey("round", -1);
    // Equal is allowed: a child may be killed before its first save completes.
    EXPECT_GE(round, lastSeen) << "kill " << kill;
    EXPECT_EQ(store()->getStringForKey("payload"), payload(round)) << "kill " << kill;
    if (round > 0) EXPECT_EQ(store()->getIntegerForKey("check"), round * 7) << "kill " << kill;
    lastSeen = round;
  }
  // Without this, a run in which no child ever managed to save would pass.
  EXPECT_GT(lastSeen, 0);
  // Temporaries of killed saves are swept on load.
  for (const auto& name : filesIn(dir_)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

}  // namespace
