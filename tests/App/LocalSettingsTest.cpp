// Account and device settings, server records and the saved formations, on
// the engine's settings store in this test's own writable directory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "App/FormationFactory.h"
#include "App/FormationLS.h"
#include "App/LS.h"
#include "App/ServerLS.h"
#include "App/UserLS.h"
#include "Data/Pool/HeroPool.h"
#include "engine/base/Console.h"
#include "engine/platform/UserDefault.h"
#include "support/ConfigFixture.h"

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Hero sequences: 33 -> 10, 12 -> 20, 5 -> 30, 8 -> 40, 9 -> 50, 4 -> 60;
// 70 -> 5, 71 -> 25, and 72, 10 share sequence 20 with 12.
const char* kHeroRows =
    "insert into hero(id, sequence) values (33, 10), (12, 20), (5, 30), (8, 40), (9, 50), (4, 60),"
    " (70, 5), (71, 25), (72, 20), (10, 20);";

// Reads the settings file from disk, past the store's copy in memory, so a caller has to flush
// first to see pending writes. A file that cannot be opened gives an empty string.
std::string fileText() {
  std::ifstream in(store()->getFilePath());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The setters are followed by a reload and no flush, so a setter that left its value in memory
// would fail here. The stored key is the prefix and the name joined with no separator: "alice" and
// "s" give "alices".
TEST(LS, StoresEveryKeyUnderTheAccountPrefixAndFlushesAtOnce) {
  LS* ls = LS::getInstance();
  ls->prefix = "alice";
  ls->setStringForKey("s", "text");
  ls->setIntegerForKey("i", 7);
  ls->setBoolForKey("b", true);
  ls->setDoubleForKey("d", 2.5);
  ls->setFloatForKey("f", 1.5f);
  ls->setDataForKey("data", {1, 2, 3});
  store()->reload();  // only what reached the file survives
  EXPECT_EQ(store()->getStringForKey("alices"), "text");
  EXPECT_EQ(store()->getIntegerForKey("alicei"), 7);
  EXPECT_EQ(ls->getStringForKey("s"), "text");
  EXPECT_EQ(ls->getIntegerForKey("i"), 7);
  EXPECT_TRUE(ls->getBoolForKey("b"));
  EXPECT_DOUBLE_EQ(ls->getDoubleForKey("d"), 2.5);
  EXPECT_FLOAT_EQ(ls->getFloatForKey("f"), 1.5f);
  EXPECT_EQ(ls->getDataForKey("data"), (LS::Data{1, 2, 3}));

  ls->prefix = "bob";  // another account sees the defaults
  EXPECT_EQ(ls->getStringForKey("s"), "");
  EXPECT_EQ(ls->getIntegerForKey("i"), 0);
  EXPECT_FALSE(ls->getBoolForKey("b"));
  EXPECT_DOUBLE_EQ(ls->getDoubleForKey("d"), 0.0);
  EXPECT_TRUE(ls->getDataForKey("data").empty());
  // The prefix lives on the shared LS instance and also acts on settings used through UserLS and
  // FormationLS, so it is cleared before the next test.
  ls->prefix.clear();
}

// The user name and the KQ user id read back unchanged under bob's prefix, so they belong to the
// device, while the store times move with the prefix.
TEST(UserLS, TwoAccountsShareTheUserNameButKeepTheirOwnStoreTimes) {
  UserLS* user = UserLS::getInstance();
  LS::getInstance()->prefix = "alice";
  user->saveUserName("alice");
  user->saveKQUserId("kq-1");
  user->saveNormalStoreRefTime("2015:03:07:21:00:00");
  user->savepvpStoreRefTime("p1");
  user->savepveStoreRefTime("e1");
  user->savevipStoreRefTime("v1");

  LS::getInstance()->prefix = "bob";
  EXPECT_EQ(user->getUserName(), "alice");
  EXPECT_EQ(user->getKQUserId(), "kq-1");
  EXPECT_EQ(user->getNormalStroeRefTime(), "");
  user->saveNormalStoreRefTime("2015:03:08:09:00:00");

  LS::getInstance()->prefix = "alice";
  EXPECT_EQ(user->getNormalStroeRefTime(), "2015:03:07:21:00:00");
  EXPECT_EQ(user->getPvpStoreRefTime(), "p1");
  EXPECT_EQ(user->getPveStoreRefTime(), "e1");
  EXPECT_EQ(user->getVipStoreRefTime(), "v1");
  EXPECT_EQ(store()->getStringForKey("bobnormalStoreRefTime"), "2015:03:08:09:00:00");
  LS::getInstance()->prefix.clear();
}

// The password must come back through the getter, yet be missing from the store's "password" key,
// the file text and the captured log. The capture starts before the save, so it covers the lines
// logged by it.
TEST(UserLS, ThePasswordNeverReachesTheSettingsFileOrTheLog) {
  engine::LogCapture capture;
  UserLS* user = UserLS::getInstance();
  user->saveUserName("carol");
  ASSERT_TRUE(user->saveUserPassword("hunter2-秘密"));
  // Pushes pending values to disk first; without it the search below could pass on an old file
  // that has not received them yet.
  store()->flush();
  EXPECT_EQ(user->getUserPassword(), "hunter2-秘密");
  EXPECT_FALSE(store()->hasKey("password"));
  EXPECT_EQ(fileText().find("hunter2"), std::string::npos);
  EXPECT_FALSE(capture.contains("hunter2"));
}

// A server is recorded as the integer 1 under account, dash and id ("dave-3"), and the last login
// under the account plus "_server_id". An account without a login reads as -1.
TEST(ServerLS, RemembersServersAndTheLastOnePerAccount) {
  EXPECT_EQ(ServerLS::getLastLoginServerID("dave"), -1);
  EXPECT_FALSE(ServerLS::isServerRegisted("dave", 3));
  EXPECT_TRUE(ServerLS::saveServerInfo("dave", 3));
  ServerLS::saveLoginServerID("dave", 3);
  store()->reload();
  EXPECT_TRUE(ServerLS::isServerRegisted("dave", 3));
  EXPECT_FALSE(ServerLS::isServerRegisted("dave", 4));
  EXPECT_FALSE(ServerLS::isServerRegisted("erin", 3));
  EXPECT_EQ(store()->getIntegerForKey("dave-3"), 1);
  EXPECT_EQ(ServerLS::getLastLoginServerID("dave"), 3);
  EXPECT_EQ(store()->getIntegerForKey("dave_server_id"), 3);
}

// The limit counts the whole key: 28 letters plus "-12" make 31 characters and are accepted, 29
// make 32 and are refused. A refusal returns false and logs the limit instead of storing a
// shortened key.
TEST(ServerLS, RefusesAccountNamesThatWouldOverflowTheServerKey) {
  const std::string fits(28, 'a');     // "aaa...-12" is 31 characters
  const std::string tooLong(29, 'a');  // 32 characters
  engine::LogCapture capture;
  EXPECT_TRUE(ServerLS::saveServerInfo(fits, 12));
  EXPECT_TRUE(ServerLS::isServerRegisted(fits, 12));
  EXPECT_FALSE(ServerLS::saveServerInfo(tooLong, 12));
  EXPECT_FALSE(ServerLS::isServerRegisted(tooLong, 12));
  EXPECT_TRUE(capture.contains("exceeds the 31-character key"));
  // A cut key would have named the 31-character prefix's record instead.
  EXPECT_FALSE(store()->hasKey(tooLong + "-1"));
  // The explicit length 4 keeps the zero byte inside the name; built from the bare literal it
  // would stop at "ab" and be an ordinary short name.
  EXPECT_FALSE(ServerLS::saveServerInfo(std::string("ab\0c", 4), 1));
}

class FormationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testconfig::loadConfig(kHeroRows));
    LS::getInstance()->prefix = "frank";
  }
  void TearDown() override { LS::getInstance()->prefix.clear(); }
};

// insertHero places by sequence and not by call order: 33, 5, 12 have sequences 10, 30, 20 and end
// up as 33, 12, 5.
TEST_F(FormationTest, SavesHeroesInSequenceOrder) {
  FormationLS formation("LevelFormation");
  for (int id : {33, 5, 12}) ASSERT_TRUE(formation.insertHero(id));
  EXPECT_EQ(formation.getHeroIds(), (std::vector<int>{33, 12, 5}));
  formation.save();
  store()->reload();
  EXPECT_EQ(store()->getStringForKey("frankLevelFormation"), "33,12,5");
  EXPECT_EQ(FormationLS::toText({12, 5, 33}), "12,5,33");
  EXPECT_EQ(FormationLS::toText({}), "");
}

// Reading is more lenient than inserting: it keeps the saved order and accepts ids such as 1 and 7
// that are not in kHeroRows.
TEST_F(FormationTest, ReadsTheSavedTextBackAndDropsWhatIsNotAHeroId) {
  struct Case {
    const char* text;
    std::vector<int> ids;
    bool logged;
  };
  // A trailing comma or an empty text passes without a log line. Letters, a number too large for
  // int, a sixth id or a repeat is dropped and logged, while the good ids around it are kept.
  const Case cases[] = {
      {"12,5,33", {12, 5, 33}, false},  // list order as saved
      {"7,", {7}, false},
      {"", {}, false},
      {"7", {7}, false},
      {"1,,x,2", {1, 2}, true},
      {"99999999999,3", {3}, true},
      {"1,2,3,4,5,6", {1, 2, 3, 4, 5}, true},
      {"4,9,4,5", {4, 9, 5}, true},  // a hero is placed once
  };
  for (const auto& c : cases) {
    LS::getInstance()->setStringForKey("TimerFormation", c.text);
    FormationLS formation("TimerFormation");
    // Starts after construction, so a match can come from read() but not from the constructor.
    engine::LogCapture capture;
    formation.read();
    EXPECT_EQ(formation.getHeroIds(), c.ids) << c.text;
    EXPECT_EQ(capture.contains("formation TimerFormation"), c.logged) << c.text;
  }
}

// getInsertHeroIdx answers with a slot, -2 for a hero already in the team or -1 for a full team.
// Membership is decided first, which is why hero 12 still gives -2 once five heroes are in.
TEST_F(FormationTest, InsertPositionFollowsSequenceAndRefusesMembersAndFullTeams) {
  FormationLS formation("PVPFormation");
  formation.insertHero(12);                      // sequence 20
  formation.insertHero(8);                       // sequence 40
  EXPECT_EQ(formation.getInsertHeroIdx(33), 0);  // sequence 10
  EXPECT_EQ(formation.getInsertHeroIdx(5), 1);   // sequence 30
  EXPECT_EQ(formation.getInsertHeroIdx(9), 2);   // sequence 50
  EXPECT_EQ(formation.getInsertHeroIdx(12), -2);
  for (int id : {33, 5, 9}) formation.insertHero(id);
  ASSERT_TRUE(formation.isFormationFull());
  EXPECT_EQ(formation.getInsertHeroIdx(4), -1);
  EXPECT_EQ(formation.getInsertHeroIdx(12), -2);  // a member even when full
  EXPECT_FALSE(formation.insertHero(4));
  EXPECT_EQ(formation.getHeroIds(), (std::vector<int>{33, 12, 5, 8, 9}));
  EXPECT_EQ(formation.getHeroID(0), 33);
  EXPECT_EQ(formation.getHeroID(5), -1);
  EXPECT_EQ(formation.getHeroID(-1), -1);
  EXPECT_EQ(formation.getHeroIdx(5), 2);
  EXPECT_EQ(formation.getHeroIdx(4), -1);

  formation.removeHero(12);
  EXPECT_EQ(formation.getHeroIds(), (std::vector<int>{33, 5, 8, 9}));
  // One slot is free after the removal, so this refusal comes from membership and not from a full
  // team.
  EXPECT_FALSE(formation.insertHero(5));  // a member is never placed twice
  formation.removeHero(5);
  EXPECT_EQ(formation.getHeroIds(), (std::vector<int>{33, 8, 9}));
  formation.clear();
  EXPECT_TRUE(formation.getHeroIds().empty());
}

// Members at sequences 10, 20, 30 (heroes 33, 12, 5): the slot a hero is
// promised is the slot insertion gives it, equal sequences included.
TEST_F(FormationTest, TheSlotPromisedIsTheSlotTakenAlsoOnEqualSequences) {
  struct Case {
    int hero;
    int slot;
  };
  const Case cases[] = {
      {70, 0},  // sequence 5: before everybody
      {71, 2},  // 25: between 20 and 30
      {8, 3},   // 40: at the end
      {10, 1},  // 20 like hero 12, smaller id: before it
      {72, 2},  // 20 like hero 12, larger id: after it
  };
  for (const Case& c : cases) {
    FormationLS formation("LevelFormation");
    for (int id : {5, 33, 12}) ASSERT_TRUE(formation.insertHero(id));
    ASSERT_EQ(formation.getHeroIds(), (std::vector<int>{33, 12, 5}));
    EXPECT_EQ(formation.getInsertHeroIdx(c.hero), c.slot) << c.hero;
    ASSERT_TRUE(formation.insertHero(c.hero));
    EXPECT_EQ(formation.getHeroIdx(c.hero), c.slot) << c.hero;
  }
  // ties come out in one order whatever the order of insertion
  FormationLS a("LevelFormation"), b("LevelFormation");
  // Three heroes with sequence 20 go in by two different orders; the smaller id comes first in
  // both, giving 10, 12, 72. Neither object is saved, so sharing a key name does not mix them.
  for (int id : {72, 12, 10}) a.insertHero(id);
  for (int id : {10, 72, 12}) b.insertHero(id);
  EXPECT_EQ(a.getHeroIds(), (std::vector<int>{10, 12, 72}));
  EXPECT_EQ(b.getHeroIds(), a.getHeroIds());
}

TEST_F(FormationTest, HeroesThePlayerDoesNotOwnAreDroppedWithALogLine) {
  HeroPool::getInstance()->clear();
  for (int id : {33, 5}) HeroPool::getInstance()->insertHero(id, 1, 0, 1, 1);
  LS::getInstance()->setStringForKey("LevelFormation", "33,404,5");
  FormationLS formation("LevelFormation");
  // read() does not look at ownership, so 404 is still in the team here; the hero pool is
  // consulted in the next step.
  formation.read();
  engine::LogCapture capture;
  EXPECT_TRUE(formation.dropUnownedHeroes());
  EXPECT_EQ(formation.getHeroIds(), (std::vector<int>{33, 5}));
  EXPECT_TRUE(capture.contains("formation LevelFormation: hero 404 is not owned; dropped"));
  EXPECT_FALSE(formation.dropUnownedHeroes());
  HeroPool::getInstance()->clear();
}

TEST_F(FormationTest, TheFactoryHoldsFiveFormationsPerAccount) {
  LS::getInstance()->setStringForKey("ExpeditionFormation", "5,9");
  FormationFactory* factory = FormationFactory::getInstance();
  const char* keys[] = {"LevelFormation", "TimerFormation", "TrainingFormation", "ExpeditionFormation",
                        "PVPFormation"};
  // The type number picks the key, in the order of the list above: 0 is "LevelFormation" and 4 is
  // "PVPFormation". Numbers just outside 0 to 4 give a null pointer.
  for (int type = 0; type < 5; ++type) {
    ASSERT_NE(factory->getFormationLS(type), nullptr) << type;
    EXPECT_EQ(factory->getFormationLS(type)->getKeyName(), keys[type]);
  }
  EXPECT_EQ(factory->getFormationLS(5), nullptr);
  EXPECT_EQ(factory->getFormationLS(-1), nullptr);
  EXPECT_EQ(factory->getFormationLS(Formation_Expedition)->getHeroIds(), (std::vector<int>{5, 9}));

  // A second account on the same device gets its own teams, and saving one
  // of them does not touch the first account's.
  factory->getFormationLS(Formation_Level)->insertHero(33);
  factory->getFormationLS(Formation_Level)->save();
  // Changing the prefix is enough: the next getFormationLS call gives grace's teams. The test asks
  // the factory again after each change and does not keep a pointer across it.
  LS::getInstance()->prefix = "grace";
  EXPECT_TRUE(factory->getFormationLS(Formation_Expedition)->getHeroIds().empty());
  EXPECT_TRUE(factory->getFormationLS(Formation_Level)->getHeroIds().empty());
  factory->getFormationLS(Formation_Level)->insertHero(4);
  factory->getFormationLS(Formation_Level)->save();
  EXPECT_EQ(store()->getStringForKey("frankLevelFormation"), "33");
  EXPECT_EQ(store()->getStringForKey("graceLevelFormation"), "4");
  LS::getInstance()->prefix = "frank";
  EXPECT_EQ(factory->getFormationLS(Formation_Level)->getHeroIds(), std::vector<int>{33});
}

}  // namespace
