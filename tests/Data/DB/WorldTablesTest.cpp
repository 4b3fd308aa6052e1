// The views of check points, rewards, tasks, shops, VIP, arena, draws, texts,
// game_config and the guide against the packaged sample database.
#include <gtest/gtest.h>

#include "Data/DB/ActivityDB.h"
#include "Data/DB/BigCheckPointDB.h"
#include "Data/DB/BuyPvpPointDB.h"
#include "Data/DB/BuySkillPointDB.h"
#include "Data/DB/CurrencyStyleImgDB.h"
#include "Data/DB/FixtureDB.h"
#include "Data/DB/FunctionLimitDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/GuideCheckDB.h"
#include "Data/DB/GuideFightDB.h"
#include "Data/DB/GuideTalkDB.h"
#include "Data/DB/HotDrawDb.h"
#include "Data/DB/LevelDB.h"
#include "Data/DB/LevelResDB.h"
#include "Data/DB/LoginDB.h"
#include "Data/DB/LuckDrawDb.h"
#include "Data/DB/MonsterDB.h"
#include "Data/DB/PVEMapDB.h"
#include "Data/DB/PveCheckPointRewardDB.h"
#include "Data/DB/PvpRankDB.h"
#include "Data/DB/PvpUpDB.h"
#include "Data/DB/RandNameDB.h"
#include "Data/DB/RewardDB.h"
#include "Data/DB/ShopDB.h"
#include "Data/DB/SystemPromptDB.h"
#include "Data/DB/TaskHeroColorDB.h"
#include "Data/DB/TaskHeroCountDB.h"
#include "Data/DB/TaskLevelDB.h"
#include "Data/DB/TaskUserLvDB.h"
#include "Data/DB/UserGuideDB.h"
#include "Data/DB/UserLvDB.h"
#include "Data/DB/VipBuyEnergyDB.h"
#include "Data/DB/VipBuyGoldDB.h"
#include "Data/DB/VipRightDB.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"

namespace {

class WorldTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::LogCapture quiet;
    ASSERT_TRUE(fixture::openSampleDatabase());
  }
  static void TearDownTestSuite() { Utils::DBUtils::destroyInstance(); }
};

}  // namespace

TEST_F(WorldTables, CheckPointChainsStartWithoutRequirementAndEndWithMinusOne) {
  struct Case {
    int type;
    int first;
    int last;
  };
  const Case cases[] = {{0, 1001, 1016}, {1, 2001, 2016}};
  for (const auto& c : cases) {
    EXPECT_EQ(LevelDB::getFirstLevelID(c.type), c.first) << c.type;
    EXPECT_EQ(LevelDB(c.first).getRequiredID(), 0);
    int id = c.first;
    int steps = 0;
    while (LevelDB::getNextLevelID(id) != -1 && steps < 100) {
      id = LevelDB::getNextLevelID(id);
      ++steps;
    }
    EXPECT_EQ(id, c.last) << c.type;
  }
  EXPECT_EQ(LevelDB::getFirstLevelID(9), 0);
}

TEST_F(WorldTables, CheckPointsByMapAndByPlace) {
  LevelDB map(0, 2);
  ASSERT_TRUE(map.isMultiRow());
  EXPECT_EQ(map.getRowCount(), 8);
  EXPECT_EQ(map.getMapID(0), 2);
  LevelDB place;
  place.getUserLevelLimitToSequence(2, 101, 3);
  EXPECT_EQ(place.getID(), 3003);
  LevelDB first(1001);
  EXPECT_EQ(first.getTalkBeforeStart(), 11);
  EXPECT_EQ(first.getName(), "落霞村");
  LevelDB big;
  big.getBigCheckType(103);
  EXPECT_EQ(big.getRowCount(), 6);
  EXPECT_EQ(big.getType(0), 3);
  EXPECT_EQ(BigCheckPointDB(101).getName(), "时光之穴·金币");
}

TEST_F(WorldTables, ArtMonstersAndDrops) {
  LevelResDB art(1001);
  EXPECT_EQ(art.getArt(), "battle_bg_1.png");
  EXPECT_EQ(art.getLevelBgIcon(1), "fight_0_1_wave_1");
  EXPECT_EQ(art.getLevelBgIcon(3), "fight_0_1_wave_3");
  EXPECT_EQ(art.getLevelBgIcon(4), "");
  EXPECT_EQ(art.getLevelBgIcon(0), "");

  EXPECT_EQ(MonsterDB::getMaxTurnByID(1016), 3);
  EXPECT_EQ(MonsterDB::getMaxTurnByID(999999), 0);
  MonsterDB lastWave(1016, 3);
  ASSERT_GT(lastWave.getRowCount(), 0);
  int bosses = 0;
  for (int i = 0; i < lastWave.getRowCount(); ++i) bosses += lastWave.getBoss(i);
  EXPECT_EQ(bosses, 1);

  RewardDB drops(1001);
  ASSERT_GT(drops.getRowCount(), 0);
  RewardDB gold;
  gold.initWithItemType(1001, 0);
  ASSERT_EQ(gold.getRowCount(), 1);
  EXPECT_EQ(gold.getCount(0), 120);
  RewardDB where(5001, 0);
  EXPECT_GT(where.getRowCount(), 0);
  RewardDB one;
  one.initWithID(1);
  EXPECT_EQ(one.getCheckPointID(), 1001);
}

TEST_F(WorldTables, ExpeditionStagesHaveMapsAndRewardBoxes) {
  for (int stage = 1; stage <= 15; ++stage) {
    EXPECT_FALSE(PVEMapDB(stage).getBattleMap().empty()) << stage;
    PveCheckPointRewardDB box(stage);
    EXPECT_GT(box.getItemCount(1), 0) << stage;
  }
  EXPECT_EQ(PveCheckPointRewardDB(1).getItemType(3), 0);
}

TEST_F(WorldTables, TaskChainsStartAtTheFirstRowAndLinkOnward) {
  TaskUserLvDB* level = TaskUserLvDB::getInstance();
  level->initWithFirstRow();
  EXPECT_EQ(level->getID(), 5);
  EXPECT_EQ(level->getNextID(), 10);
  TaskHeroCountDB::getInstance()->initWithFirstRow();
  EXPECT_EQ(TaskHeroCountDB::getInstance()->getID(), 3);
  TaskHeroColorDB::getInstance()->initWithFirstRow();
  EXPECT_GT(TaskHeroColorDB::getInstance()->getHeroCount(), 0);
  TaskLevelDB firstCampaignTask(1001);
  EXPECT_EQ(firstCampaignTask.getNextID(), 1002);
  EXPECT_EQ(firstCampaignTask.getCheckPointCount(), 1);
  EXPECT_FALSE(firstCampaignTask.getName().empty());
}

TEST_F(WorldTables, DailyActivitiesAndSignIn) {
  ActivityDB energy(12);
  EXPECT_EQ(energy.getName(), "体力补给");
  EXPECT_EQ(energy.getItemType(1), 11);
  EXPECT_EQ(energy.getItemCount(1), 60) << "the gift's label promises 60 points";
  for (int day = 1; day <= 31; ++day) EXPECT_FALSE(LoginDB(day).isEmpty()) << day;
  EXPECT_GT(LoginDB(7).getGiveDiamond(), 0);
}

TEST_F(WorldTables, StoreRowOfTheHighestGroupBelongsToTheStore) {
  for (int store = 0; store < 4; ++store) {
    ShopDB row(store, 0);
    EXPECT_EQ(row.getStoreType(), store) << store;
    EXPECT_EQ(row.getRefreshGroup(), 3) << store;
  }
  ShopDB::getInstance()->init(1);
  EXPECT_EQ(ShopDB::getInstance()->getStoreType(), 0);
}

TEST_F(WorldTables, VipPurchaseTables) {
  VipBuyGoldDB gold;
  gold.initLimitGold(1);
  ASSERT_TRUE(gold.isMultiRow());
  EXPECT_EQ(gold.getLimit(0), 7);
  gold.initPayGoldToSequence(6);
  EXPECT_EQ(gold.getCost(), 20);
  gold.initGetGroup(7);
  EXPECT_EQ(gold.getID(), 10);

  VipBuyEnergyDB energy;
  energy.initLimitEnergy(0);
  EXPECT_EQ(energy.getID(), 2);
  energy.initPayDiamondToSequence(3);
  EXPECT_GT(energy.getCost(), 0);

  EXPECT_EQ(BuySkillPointDB(2).getID(), 3);
  EXPECT_EQ(BuySkillPointDB(3, 0).getVipLevel(), 2);
  EXPECT_EQ(BuyPvpPointDB(1).getNeedDiamond(), 50);
  VipRightDB right;
  right.initVipRight(1);
  EXPECT_EQ(right.getLabel1(), "每日可购买金币7次");
}

TEST_F(WorldTables, ArenaRewardsAndDraws) {
  PvpRankDB first(1);
  EXPECT_EQ(first.getRank(), 1);
  EXPECT_EQ(first.getItemType(1), 9);
  EXPECT_EQ(first.getJsonIntValue("item_count_1"), first.getItemCount(1));
  EXPECT_EQ(first.getItemType(6), 0);
  EXPECT_GT(PvpUpDB(1).getItemCount(1), 0);
  EXPECT_EQ(LuckDrawDb(1).getItemType(), 4);
  EXPECT_EQ(LuckDrawDb(1).getItemID(), 7001);
  // the hot draw's three heroes of every day, Monday 1 ... Sunday 7
  for (int weekday = 1; weekday <= 7; ++weekday) {
    for (int k = 2; k <= 4; ++k) EXPECT_GT(HotDrawDb(weekday * 3 + k - 4).getHeroBroken(), 0) << weekday << k;
  }
}

TEST_F(WorldTables, PlayerLevelsTextsAndUnlocks) {
  EXPECT_EQ(UserLvDB(1).getEnergyLmt(), 60);
  EXPECT_FALSE(UserLvDB(30).isEmpty());
  EXPECT_EQ(CurrencyStyleImgDB(1).getIcon(), "diamond.png");
  EXPECT_EQ(SystemPromptDB(20).getInfo(), "等级达到%d级方能开启该关卡");
  EXPECT_EQ(FunctionLimitDB(6).getVipLevelLimit(), 4);
  EXPECT_FALSE(FunctionLimitDB(2).getDes().empty());
}

TEST_F(WorldTables, RandomNamePartsHaveTheirOwnMaximumIds) {
  RandNameDB names;
  EXPECT_EQ(names.getTitleMaxID(), 8);
  EXPECT_EQ(names.getSurNameMaxID(), 12);
  EXPECT_EQ(names.getNameMaxID(), 10);
  ASSERT_TRUE(names.getName(12));
  EXPECT_EQ(names.getTitle(), "");
  EXPECT_EQ(names.getSurname(), "孙");
  EXPECT_FALSE(names.getName(999));
}

TEST_F(WorldTables, GameConfigValuesAreTextsAndMissingKeysAreEmpty) {
  EXPECT_EQ(GameConfigDB("refresh_energy").getConfigValue(), "12:00:00,14:00:00,18:00:00,20:00:00");
  EXPECT_EQ(GameConfigDB("no_such_key").getConfigValue(), "");
  EXPECT_EQ(GameConfigDB("x\" OR \"1\"=\"1").getConfigValue(), "");
  EXPECT_EQ(GameConfigDB::getIntValue("newbee_levelId_one"), 1003);
  EXPECT_EQ(GameConfigDB::getIntValue("ten_draw_discount", -1), -1);
  EXPECT_EQ(GameConfigDB::getIntValue("no_such_key", 42), 42);
}

TEST_F(WorldTables, GuideTalksHintsHeroesAndTheFirstBattle) {
  GuideTalkDB talk(1);
  EXPECT_FALSE(talk.getTalk().empty());
  EXPECT_EQ(talk.getLeftRight(), 0);
  EXPECT_FALSE(GuideCheckDB(36).getText().empty());
  EXPECT_EQ(UserGuideDB(1).getHeros(), "6000,9000,3000");
  GuideFightDB friends(true);
  EXPECT_EQ(friends.getRowCount(), 5);
  GuideFightDB enemies(0);
  EXPECT_EQ(enemies.getRowCount(), 5);
  EXPECT_GT(friends.getLevel(0), 0);
}

TEST_F(WorldTables, EveryBattleBackgroundTheContentNamesIsInThePackage) {
  auto* files = engine::FileUtils::getInstance();
  files->setSearchPaths({"velto"});
  Json::Value names = Utils::DBUtils::getInstance()->queryRows(
      "select check_art_1 as name from check_point_art union select check_art_2 from check_point_art "
      "union select check_art_3 from check_point_art union select battle_map from pve_battle_map",
      {});
  ASSERT_TRUE(names.isArray());
  ASSERT_GT(names.size(), 3u);
  for (const auto& row : names) {
    std::string path = "battle/" + row["name"].asString() + ".pvr.ccz";
    EXPECT_FALSE(files->fullPathForFilename(path).empty()) << path;
  }
  files->reset();
}
