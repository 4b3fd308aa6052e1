// The pools of levels, tasks, activities, draws, mail, other players,
// servers and stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

namespace {

// A lookup by id alone must settle on one kind when several hold that id. Id 40 sits in training,
// timer and hard at once and resolves to the hard entry, although that one went in last, so
// insertion order plays no part.
TEST(LevelPool, FindsLevelsByKindInNormalHardTimerTrainingOrder) {
  LevelPool* pool = LevelPool::getInstance();
  pool->clear();
  pool->insertTrainingLevel(40, 1, 1);
  pool->insertTimerLevel(40, 2, 1);
  pool->insertHardLevel(40, 3, 1);
  // The arguments after the id are the star and the count. Id 41 exists as a timer level alone, so
  // the general lookup has to fall through the earlier kinds to reach it.
  pool->insertTimerLevel(41, 1, 2);
  EXPECT_EQ(pool->getLevel(40), pool->getHardLevel(40));
  EXPECT_EQ(pool->getLevel(41), pool->getTimerLevel(41));
  // A level counts as passed when the pool has an entry for it, whatever its kind; 42 was never
  // inserted.
  EXPECT_TRUE(pool->isLevelPassed(41));
  EXPECT_FALSE(pool->isLevelPassed(42));
  // The per-kind getters don't fall through: 40 is present in three other kinds and still gives
  // null here.
  EXPECT_EQ(pool->getCommonLevel(40), nullptr);

  // The pointer is taken before the second insert so that the comparison can show the object
  // survives. Code holding a model then sees the new star and count without another lookup.
  LevelPoolModel* model = pool->getTimerLevel(41);
  pool->insertTimerLevel(41, 3, 0);  // update in place
  EXPECT_EQ(pool->getTimerLevel(41), model);
  EXPECT_EQ(model->star, 3);
  EXPECT_EQ(model->count, 0);
}

// Progress is ranked by row_id, not by level id. Row 3 is the largest and is shared by 105 and
// 102, so the answer is 102, although 105 has the larger id and is inserted first.
TEST(LevelPool, CurrentLevelIsTheLargestRowIdWithTheSmallestIdOnTies) {
  LevelPool* pool = LevelPool::getInstance();
  pool->clear();
  // With no level of a kind in the pool there is no current level, which is reported as -1.
  EXPECT_EQ(pool->getCommonCurLevelID(), -1);
  EXPECT_EQ(pool->getHardCurLevelID(), -1);
  struct Level {
    int id, rowId;
  };
  const Level levels[] = {{103, 2}, {101, 1}, {105, 3}, {102, 3}, {104, 2}};
  std::string rows;
  for (const auto& l : levels) {
    rows += "insert into check_point(id, type, row_id) values (" + std::to_string(l.id) + ", 0, " +
            std::to_string(l.rowId) + ");";
  }
  // Type 1 rows are the hard levels. Here the larger row belongs to the smaller id, so choosing by
  // id would give 202 instead of 201.
  rows += "insert into check_point(id, type, row_id) values (201, 1, 7), (202, 1, 6);";
  // The insert calls below pass no row id; it comes from these check_point rows, so they have to
  // be loaded first.
  ASSERT_TRUE(testconfig::loadConfig(rows));
  for (const auto& l : levels) pool->insertCommonLevel(l.id, 3, 1);
  for (const auto& l : levels) EXPECT_EQ(pool->getCommonLevel(l.id)->rowId, l.rowId) << l.id;
  EXPECT_EQ(pool->getCommonCurLevelID(), 102);
  // 202 goes in first and 201 second, the reverse of the table order; row 7 still beats row 6.
  pool->insertHardLevel(202, 1, 1);
  pool->insertHardLevel(201, 1, 1);
  EXPECT_EQ(pool->getHardCurLevelID(), 201);
}

// Nothing is cleared here, so the null and -1 checks depend on a pool that nobody has filled yet.
// Null and -1 both mean that the server has not reported such a task.
TEST(TaskPool, LevelTasksAreAbsentUntilSetThenOverwritten) {
  TaskPool* pool = TaskPool::getInstance();
  EXPECT_EQ(pool->getCommonLevelInfo(), nullptr);
  EXPECT_EQ(pool->getHardLevelInfo(), nullptr);
  EXPECT_EQ(pool->heroColorTaskId, -1);
  EXPECT_EQ(pool->heroCountTaskId, -1);
  EXPECT_EQ(pool->userLvTaskId, -1);

  pool->insertCommonLevelInfo(101, 1, false, 3);
  // Kept to show that the second insert rewrites this same object, although it carries another
  // check point id: there is one slot for the normal level task, not one per check point.
  TaskLevelPoolModel* task = pool->getCommonLevelInfo();
  pool->insertCommonLevelInfo(102, 3, true, 5);
  ASSERT_EQ(pool->getCommonLevelInfo(), task);
  EXPECT_EQ(task->checkPointId, 102);
  EXPECT_EQ(task->doneCount, 3);
  EXPECT_TRUE(task->getReward);
  EXPECT_EQ(task->maxCount, 5);
  // The hard slot is separate and stays empty after two normal inserts.
  EXPECT_EQ(pool->getHardLevelInfo(), nullptr);

  pool->insertHeroColorInfo(7);
  pool->insertHeroCountInfo(8);
  pool->insertUserLvInfo(9);
  EXPECT_EQ(pool->heroColorTaskId, 7);
  EXPECT_EQ(pool->heroCountTaskId, 8);
  EXPECT_EQ(pool->userLvTaskId, 9);
}

// The numbers are keys, not positions: 8 is skipped, so twelve entries run from 0 to 12. Each
// starts with zero counts, no reward taken and an empty date.
TEST(ActivityPool, StartsWithTheTwelveKnownActivities) {
  const std::vector<std::pair<int, std::string>> expected = {{0, "normal_check_point"},
                                                             {1, "hard_check_point"},
                                                             {2, "time_walker"},
                                                             {3, "trial"},
                                                             {4, "pve"},
                                                             {5, "upgrade_skill"},
                                                             {6, "upgrade_equipment"},
                                                             {7, "draw"},
                                                             {9, "pvp"},
                                                             {10, "buy_golds"},
                                                             {11, "month_reward"},
                                                             {12, "gift_energy"}};
  ActivityPool* pool = ActivityPool::getInstance();
  // The size is compared first, because the loop below would not notice an extra activity.
  ASSERT_EQ(pool->getAll().size(), expected.size());
  for (const auto& [number, name] : expected) {
    const ActivityPoolModel* a = pool->getActivityInfo(number);
    ASSERT_NE(a, nullptr) << number;
    EXPECT_EQ(a->name, name);
    EXPECT_EQ(a->doneCount, 0);
    EXPECT_EQ(a->maxCount, 0);
    EXPECT_FALSE(a->getReward);
    EXPECT_TRUE(a->lastRewardDate.empty());
  }
  EXPECT_EQ(pool->getActivityInfo(8), nullptr);
}

TEST(ActivityPool, ADestroyedPoolComesBackWithOnlyTheTwelveKnownActivities) {
  // One call alters a built-in activity and the next adds an unknown one, so both a leftover
  // change and a leftover entry would show after the pool is rebuilt.
  ActivityPool::getInstance()->insertActivity(7, "draw_x", 2, true, 5, "2015-03-07 09:05:00");
  ActivityPool::getInstance()->insertActivity(30, "new_event", 1, false, 3, "");
  ActivityPool::destroyInstance();
  // The instance is fetched again after the destroy; a pointer taken earlier must not be used past
  // that point.
  ActivityPool* pool = ActivityPool::getInstance();
  EXPECT_EQ(pool->getAll().size(), 12u);
  EXPECT_EQ(pool->getActivityInfo(30), nullptr);
  ASSERT_NE(pool->getActivityInfo(7), nullptr);
  EXPECT_EQ(pool->getActivityInfo(7)->name, "draw");
  EXPECT_EQ(pool->getActivityInfo(7)->doneCount, 0);
}

TEST(ActivityPool, InsertOverwritesEveryFieldOrAddsAnEntry) {
  ActivityPool* pool = ActivityPool::getInstance();
  pool->insertActivity(7, "draw_x", 2, true, 5, "2015-03-07 09:05:00");
  const ActivityPoolModel* a = pool->getActivityInfo(7);
  EXPECT_EQ(a->name, "draw_x");
  EXPECT_EQ(a->doneCount, 2);
  EXPECT_TRUE(a->getReward);
  EXPECT_EQ(a->maxCount, 5);
  EXPECT_EQ(a->lastRewardDate, "2015-03-07 09:05:00");
  // Number 8 is not among the starting activities, so this takes the adding path. An empty name
  // and date are accepted.
  pool->insertActivity(8, "", 1, false, 1, "");
  EXPECT_NE(pool->getActivityInfo(8), nullptr);
}

// The rewards 3 and 1 go in unsorted, so a container that sorted them would fail.
TEST(DrawPools, TenDrawKeepsRewardsInOrderUntilEmptied) {
  TenDrawPool* pool = TenDrawPool::getInstance();
  pool->insertTenDrawData(3);
  pool->insertTenDrawData(1);
  EXPECT_EQ(pool->rewards, (std::vector<int>{3, 1}));
  pool->removeTenDrawData();
  EXPECT_TRUE(pool->rewards.empty());
}

TEST(MailPool, ASystemMailInsertedTwiceHoldsTheSecondRecord) {
  MailPool* pool = MailPool::getInstance();
  // The third argument, 5, is the mail's key. The fifteen trailing numbers are five attachments of
  // item id, item type and count; here the last four are all zero.
  pool->insertSystemMail("a1", "d1", 5, "i1", "j1", "s1", "td1", "tn1", 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0);
  // Every field differs from the first record, so a value left over from it would be caught.
  pool->insertSystemMail("a2", "d2", 5, "i2", "j2", "s2", "td2", "tn2", 11, 12, 13, 21, 22, 23, 31, 32, 33,
                         41, 42, 43, 51, 52, 53);
  ASSERT_EQ(pool->getSystemMails().size(), 1u);
  const MailPoolModel* mail = pool->getSystemMail(5);
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->art, "a2");
  EXPECT_EQ(mail->date, "d2");
  EXPECT_EQ(mail->info1, "i2");
  EXPECT_EQ(mail->info2, "j2");
  EXPECT_EQ(mail->sender, "s2");
  EXPECT_EQ(mail->title_description, "td2");
  EXPECT_EQ(mail->title_name, "tn2");
  for (int i = 0; i < 5; ++i) {
    // The numbers encode their place: attachment 2 must hold 31, 32 and 33, which exposes swapped
    // fields or shifted attachments.
    EXPECT_EQ(mail->attachments[i].itemId, (i + 1) * 10 + 1) << i;
    EXPECT_EQ(mail->attachments[i].itemType, (i + 1) * 10 + 2) << i;
    EXPECT_EQ(mail->attachments[i].count, (i + 1) * 10 + 3) << i;
  }
  pool->clearSystemMailList();
  EXPECT_EQ(pool->getSystemMail(5), nullptr);
}

// Five lists are filled: rank mails, upgrade mails, and the read marks for system, rank and
// upgrade mails. Clearing is done in steps so that each step can show what it leaves alone.
TEST(MailPool, ArenaMailsAndReadListsAreKeptAndClearedSeparately) {
  MailPool* pool = MailPool::getInstance();
  pool->inserPvpRankMail(1, "rank one");
  // The same key again replaces the text instead of keeping the first.
  pool->inserPvpRankMail(1, "rank one again");
  pool->inserPvpUpgradeMail(2, "up");
  pool->inserUseReadSystemMail(5);
  pool->inserPvpRankReadMail(1);
  pool->inserPvpUpgradeReadMail(2);
  EXPECT_EQ(pool->getPvpRankMails().at(1), "rank one again");
  EXPECT_EQ(pool->getPvpUpgradeMails().at(2), "up");

  pool->clearPvpRankMail();
  EXPECT_TRUE(pool->getPvpRankMails().empty());
  EXPECT_EQ(pool->getPvpUpgradeMails().size(), 1u);
  // Removing the rank mails does not forget which of them were read; that needs its own clear
  // call.
  EXPECT_EQ(pool->getPvpRankReadMail(), std::vector<int>{1});
  pool->clearUseReadMailId();
  pool->clearPvpReadRankMail();
  EXPECT_TRUE(pool->getUseReadSystemMail().empty());
  EXPECT_TRUE(pool->getPvpRankReadMail().empty());
  EXPECT_EQ(pool->getPvpUpgradeReadMail(), std::vector<int>{2});
  pool->clearPvpUpgradeMail();
  pool->clearPvpUpgradeReadMail();
  EXPECT_TRUE(pool->getPvpUpgradeMails().empty());
  EXPECT_TRUE(pool->getPvpUpgradeReadMail().empty());
}

TEST(PVPUserModel, HeroesAreAddressedByIdAndUnknownIdsAreLogged) {
  PVPUserModel* rival = PvpPool::getInstance()->insertPVPUser(3, 20, 15, "u1", "nick");
  EXPECT_EQ(rival->avatar, 3);
  EXPECT_EQ(rival->userLevel, 20);
  EXPECT_EQ(rival->rank, 15);
  EXPECT_EQ(rival->userName, "u1");
  EXPECT_EQ(rival->nickName, "nick");

  rival->insertHero(7, 10, 0, 2, 1);
  rival->insertHero(7, 12, 0, 3, 1);  // same hero: updated, not added
  ASSERT_EQ(rival->getHeros().size(), 1u);
  HeroPoolModel* hero = rival->getHero(7);
  EXPECT_EQ(hero->level, 12);
  EXPECT_EQ(hero->hp, -1);  // no carried wounds until the server sends them
  // Returns true because hero 7 is known, and the pointer obtained earlier sees the new values.
  EXPECT_TRUE(rival->setHeroHpAndEnergy(7, 800, 300));
  EXPECT_EQ(hero->hp, 800);
  EXPECT_EQ(hero->energy, 300);
  EXPECT_TRUE(rival->insertHeroEquip(7, 1, 3001, 2, 5));
  EXPECT_TRUE(rival->insertHeroSkill(7, 900, 2));
  EXPECT_EQ(hero->getEquipID(1), 3001);
  EXPECT_EQ(hero->getSkillLv(900), 2);

  // The capture has to exist before the two failing calls, or their log lines would be missed.
  engine::LogCapture capture;
  EXPECT_FALSE(rival->insertHeroEquip(8, 1, 3001, 2, 5));
  EXPECT_FALSE(rival->insertHeroSkill(8, 900, 2));
  EXPECT_TRUE(capture.contains("rank pvp data no hero with ID:8"));
  EXPECT_TRUE(capture.contains("skill: rank pvp data no hero with ID:8"));
  // A failed equip or skill insert must not create the hero as a side effect.
  EXPECT_EQ(rival->getHero(8), nullptr);
}

TEST(PvpPools, EachPoolOwnsItsPlayersUntilCleared) {
  RankPool* rank = RankPool::getInstance();
  PvpPool* pvp = PvpPool::getInstance();
  PvePool* pve = PvePool::getInstance();
  // The pools are singletons, so they are emptied before anything is counted.
  rank->clearRankUsers();
  pvp->clearPVPUsers();
  pve->clearPassedPveUsers();
  // The insert returns the new player, which lets a hero be added in the same expression.
  rank->insertPVPUser(1, 1, 1, "a", "A")->insertHero(1, 1, 0, 1, 0);
  rank->insertPVPUser(2, 2, 2, "b", "B");
  pvp->insertPVPUser(3, 3, 3, "c", "C");
  pve->insertPassedPveUser(4, 4, 4, "d", "D");
  pve->insertCurPveRival(5, 5, 5, "e", "E");
  pve->insertCurPveRival(6, 6, 6, "f", "F")->insertHero(2, 1, 0, 1, 0);  // replaces "e"
  EXPECT_EQ(rank->getRankUsers().size(), 2u);
  // Players keep their insertion order, so index 1 is the second one added.
  EXPECT_EQ(rank->getRankUsers()[1]->userName, "b");
  EXPECT_EQ(pvp->getPVPUsers().size(), 1u);
  EXPECT_EQ(pve->getPassedPveUsers().size(), 1u);
  ASSERT_NE(pve->getCurPveRival(), nullptr);
  EXPECT_EQ(pve->getCurPveRival()->userName, "f");

  rank->clearRankUsers();
  pvp->clearPVPUsers();
  pve->clearPassedPveUsers();
  EXPECT_TRUE(rank->getRankUsers().empty());
  EXPECT_TRUE(pvp->getPVPUsers().empty());
  EXPECT_TRUE(pve->getPassedPveUsers().empty());
}

TEST(PvpPool, SetMyPvpInfoLeavesTheFreeBattleCount) {
  PvpPool* pvp = PvpPool::getInstance();
  // Set to a nonzero value beforehand, so that a reset by the call below would show.
  pvp->free_battle_count = 4;
  pvp->setMyPVPInfo(3, 1, 12, 600, {7, 9});
  EXPECT_EQ(pvp->max_rank, 3);
  EXPECT_EQ(pvp->buy_count, 1);
  EXPECT_EQ(pvp->rank, 12);
  EXPECT_EQ(pvp->remaining_cooldown_seconds, 600);
  EXPECT_EQ(pvp->heroIds, (std::vector<int>{7, 9}));
  EXPECT_EQ(pvp->free_battle_count, 4);
}

// -1 means nothing is recorded and must stay distinct from 0, which is a real value for a fallen
// hero. Code that treats both alike would bring the fallen back or lose fresh heroes.
TEST(PvePool, HeroesNotYetUsedCarryNoWounds) {
  PvePool* pve = PvePool::getInstance();
  EXPECT_EQ(pve->getMyHeroHp(7), -1);
  EXPECT_EQ(pve->getMyHeroEnergy(7), -1);
  pve->insertMyHeroHp(7, 0);  // fallen in an earlier stage
  pve->insertMyHeroEnergy(7, 250);
  EXPECT_EQ(pve->getMyHeroHp(7), 0);
  EXPECT_EQ(pve->getMyHeroEnergy(7), 250);
  pve->clearMyHeroHpAndEnergy();
  EXPECT_EQ(pve->getMyHeroHp(7), -1);
  EXPECT_EQ(pve->getMyHeroEnergy(7), -1);
}

TEST(ServerListPool, LatestServerIsTheLargestKey) {
  ServerListPool* pool = ServerListPool::getInstance();
  EXPECT_EQ(pool->getLatestServerID(), -1);
  // Server ids 4 and 1 are stored under id + 1.
  pool->insertServer(4 + 1, 500, "10.0.0.4", "四服", 9004, "火爆");
  // The smaller key goes in second, so the latest server cannot be mistaken for the last inserted.
  pool->insertServer(1 + 1, 500, "10.0.0.1", "一服", 9001, "流畅");
  EXPECT_EQ(pool->getLatestServerID(), 5);
  // Lookups use the stored key, not the server id: key 2 is server 1.
  const ServerListModel* server = pool->getServer(2);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->server_address, "10.0.0.1");
  EXPECT_EQ(server->server_name, "一服");
  EXPECT_EQ(server->server_port, 9001);
  EXPECT_EQ(server->max_online_count, 500);
  EXPECT_EQ(server->status, "流畅");
  pool->clear();
  EXPECT_EQ(pool->getLatestServerID(), -1);
  EXPECT_EQ(pool->getServer(2), nullptr);
}

// Group -1 marks a store whose contents are not known yet.
TEST(ShopPool, StoresStartUnknownAndAreReplacedWhole) {
  ShopPool* pool = ShopPool::getInstance();
  EXPECT_EQ(pool->getNormalShop().group, -1);
  EXPECT_EQ(pool->getVipShop().group, -1);
  pool->insertPvpShop(2, {{1, false}, {2, true}});
  // Goods 1 and 2 must disappear: an insert replaces the whole map and does not merge into it.
  pool->insertPvpShop(3, {{5, true}});
  EXPECT_EQ(pool->getPvpShop().group, 3);
  EXPECT_EQ(pool->getPvpShop().goods, (std::map<int, bool>{{5, true}}));
  EXPECT_EQ(pool->getPveShop().group, -1);
}

}  // namespace
