/*
 * Feeds JSON reply texts to the JsonHelper parsers and checks what arrives in the pools for
 * heroes, bag, levels, tasks, mail, rivals, expedition, shops, account and servers. A test wraps
 * its text in a Reply, passes the parsed value to a parser and then reads the pool that parser
 * fills. Much of the checking is about what null, zero, absent or wrongly typed values do to data
 * already held, so many tests seed a pool first. The helper and the pools are shared instances,
 * and the exact sizes expected in several tests hold only if the pools start without another
 * test's entries.
 */
#include "Data/Pool/JsonHelper.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/Pool/DrawPool.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

namespace {

// A reply "result" as the dispatcher hands it to a handler.
struct Reply {
  // The iterative flag makes RapidJSON parse without recursion, so deep nesting does not use up
  // the call stack. A malformed text is reported as a failure together with the text, but it does
  // not stop the test.
  explicit Reply(const std::string& text) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
  }
  // The reference is valid only while this Reply lives. Passing Reply(...).value() straight into a
  // parser works because the temporary lasts until the end of the full expression.
  const rapidjson::Value& value() const { return doc; }
  rapidjson::Document doc;
};

JsonHelper* helper() { return JsonHelper::getInstance(); }

}  // namespace

TEST(JsonHelper, WearNullClearsASlotAndAnObjectSetsOne) {
  HeroPool::getInstance()->insertHero(7, 1, 0, 1, 1);
  // Fills slot 1 so that the null in the reply has something to clear.
  HeroPool::getInstance()->insertHeroEquip(7, 1, 5001, 1, 0);
  // The position in "wear" gives the slot, counted from 1: the null at index 0 clears slot 1 and
  // the object at index 1 fills slot 2. The member name "a" under "skills" plays no part; the
  // skill is filed under its id 71.
  helper()->parseHeros(Reply(R"({"heros":[{"id":7,"level":4,"exp":30,"star":2,"color":3,
      "skills":{"a":{"id":71,"level":2}},
      "wear":[null,{"id":3001,"star":2,"upgrade_star_remaining":15}]}]})")
                           .value());
  HeroPoolModel* hero = HeroPool::getInstance()->getHero(7);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->level, 4);
  EXPECT_EQ(hero->exp, 30);
  EXPECT_EQ(hero->star, 2);
  EXPECT_EQ(hero->color, 3);
  EXPECT_EQ(hero->getEquip(1), nullptr);
  ASSERT_NE(hero->getEquip(2), nullptr);
  EXPECT_EQ(hero->getEquip(2)->equipId, 3001);
  EXPECT_EQ(hero->getEquip(2)->star, 2);
  EXPECT_EQ(hero->getEquip(2)->upgradePoints, 15);
  EXPECT_EQ(hero->getSkillLv(71), 2);
}

TEST(JsonHelper, HeroesComeAsArrayOrObjectAndFightPowerIsRecomputed) {
  // Has to be set before parsing, as the fight values are worked out during parseHeros. Hero 1
  // gets 2 * 100 + 3 = 203 and hero 2 gets 5 * 100 + 1 = 501.
  helper()->setHeroFightFunc([](const HeroPoolModel& h) { return h.level * 100 + h.star; });
  helper()->parseHeros(
      Reply(R"({"heros":{"x":{"id":1,"level":2,"star":3},"y":{"id":2,"level":5,"star":1}}})").value());
  // The helper is shared, so a function left in place would go on computing fight values for later
  // tests.
  helper()->setHeroFightFunc(nullptr);
  ASSERT_EQ(HeroPool::getInstance()->getAllHeros().size(), 2u);
  EXPECT_EQ(HeroPool::getInstance()->getHero(1)->fight, 203);
  EXPECT_EQ(HeroPool::getInstance()->getHero(2)->fight, 501);
}

// A login lists heroes, items and levels in ascending id order; any other
// order, and an id given twice, must give the same pools.
TEST(JsonHelper, LoginEntriesInAnyOrderFillThePoolsAlike) {
  // The same data in ascending, descending and mixed order. The third text names hero 5 twice,
  // with level 1 and then level 3, and the later entry has to win.
  const char* orders[] = {
      R"({"heros":[{"id":2,"level":1,"skills":{"a":{"id":21,"level":1}}},{"id":5,"level":3},
          {"id":9,"level":4,"wear":[{"id":5001,"star":1}]}],
        "package":{"supply":{"a":{"id":501,"count":1},"b":{"id":502,"count":2},"c":{"id":503,"count":3}}},
        "check_point":{"normal":{"a":{"id":1001,"star":1},"b":{"id":1002,"star":2},"c":{"id":1003,"star":3}}}})",
      R"({"heros":[{"id":9,"level":4,"wear":[{"id":5001,"star":1}]},{"id":5,"level":3},
          {"id":2,"level":1,"skills":{"a":{"id":21,"level":1}}}],
        "package":{"supply":{"c":{"id":503,"count":3},"b":{"id":502,"count":2},"a":{"id":501,"count":1}}},
        "check_point":{"normal":{"c":{"id":1003,"star":3},"b":{"id":1002,"star":2},"a":{"id":1001,"star":1}}}})",
      R"({"heros":[{"id":5,"level":1},{"id":2,"level":1,"skills":{"a":{"id":21,"level":1}}},
          {"id":9,"level":4,"wear":[{"id":5001,"star":1}]},{"id":5,"level":3}],
        "package":{"supply":{"b":{"id":502,"count":2},"c":{"id":503,"count":3},"a":{"id":501,"count":1}}},
        "check_point":{"normal":{"b":{"id":1002,"star":2},"a":{"id":1001,"star":1},"c":{"id":1003,"star":3}}}})",
  };
  // The reply carries no row ids; they are looked up in these rows, so the rows must be loaded
  // before any text is parsed.
  ASSERT_TRUE(testconfig::loadConfig(
      "insert into check_point(id, type, row_id) values (1001, 0, 1), (1002, 0, 2), (1003, 0, 3);"));
  for (const char* text : orders) {
    // Each order starts from empty pools; otherwise entries left by the previous order could hide
    // one that this order failed to store.
    HeroPool::getInstance()->clear();
    PackagePool::getInstance()->clear();
    LevelPool::getInstance()->clear();
    const Reply reply(text);
    helper()->parseHeros(reply.value());
    helper()->parsePackage(reply.value());
    helper()->parseLoginBattleInfo(reply.value());

    std::vector<std::pair<int, int>> heroes;  // id, level
    for (const auto& [id, hero] : HeroPool::getInstance()->getAllHeros())
      heroes.emplace_back(id, hero->level);
    EXPECT_EQ(heroes, (std::vector<std::pair<int, int>>{{2, 1}, {5, 3}, {9, 4}})) << text;
    EXPECT_EQ(HeroPool::getInstance()->getHero(2)->getSkillLv(21), 1) << text;
    EXPECT_EQ(HeroPool::getInstance()->getHero(9)->getEquipID(1), 5001) << text;
    std::vector<std::pair<int, int>> items;  // id, count
    for (const auto& [id, item] : PackagePool::getInstance()->getAll()) items.emplace_back(id, item->count);
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{501, 1}, {502, 2}, {503, 3}})) << text;
    std::vector<std::pair<int, int>> levels;  // id, row id
    for (const auto& [id, level] : LevelPool::getInstance()->getCommonLevels())
      levels.emplace_back(id, level->rowId);
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{1001, 1}, {1002, 2}, {1003, 3}})) << text;
    // The current level is the highest id and not the last one read: the second text ends with
    // 1001 and still gives 1003.
    EXPECT_EQ(LevelPool::getInstance()->getCommonCurLevelID(), 1003) << text;
  }
}

// Row ids are read once per loaded configuration: another configuration
// (an update) gives its own.
TEST(JsonHelper, PassedLevelsTakeTheRowIdsOfTheConfigurationLoadedNow) {
  // One reply serves every case, so a difference in row ids can only come from the configuration.
  const Reply reply(
      R"({"check_point":{"normal":{"a":{"id":1001,"star":1}},"hard":{"b":{"id":2001,"star":1}}}})");
  struct Case {
    const char* rows;
    int normalRowId, hardRowId;
  };
  // A level without a row gets row id 0 but is still stored: 2001 in the second case, both levels
  // in the third. The last case repeats the first, so the ids must also come back after an empty
  // configuration.
  const Case cases[] = {
      {"insert into check_point(id, type, row_id) values (1001, 0, 4), (2001, 1, 6);", 4, 6},
      {"insert into check_point(id, type, row_id) values (1001, 0, 8);", 8, 0},
      {"", 0, 0},
      {"insert into check_point(id, type, row_id) values (1001, 0, 4), (2001, 1, 6);", 4, 6},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testconfig::loadConfig(c.rows)) << c.rows;
    // Drops the levels of the previous case, so the row ids checked below belong to entries made
    // under the configuration just loaded.
    LevelPool::getInstance()->clear();
    helper()->parseLoginBattleInfo(reply.value());
    ASSERT_NE(LevelPool::getInstance()->getCommonLevel(1001), nullptr);
    ASSERT_NE(LevelPool::getInstance()->getHardLevel(2001), nullptr);
    EXPECT_EQ(LevelPool::getInstance()->getCommonLevel(1001)->rowId, c.normalRowId) << c.rows;
    EXPECT_EQ(LevelPool::getInstance()->getHardLevel(2001)->rowId, c.hardRowId) << c.rows;
  }
}

TEST(JsonHelper, BagCountsReplaceAndZeroRemoves) {
  PackagePool::getInstance()->insertToPackage(PackagePoolModel::SUPPLY, 501, 9);
  PackagePool::getInstance()->insertToPackage(PackagePoolModel::SUPPLY, 502, 9);
  // Counts are absolute: 502 goes from 9 to 3, not to 12, and the 0 takes 501 out. The section an
  // item stands in decides the catalogue name that getName returns.
  helper()->parsePackage(Reply(R"({"package":{"supply":{"a":{"id":501,"count":0},"b":{"id":502,"count":3}},
      "hero_broken":{"c":{"id":7006,"count":12}},"equipment":{"d":{"id":5001,"count":1}}}})")
                             .value());
  PackagePool* bag = PackagePool::getInstance();
  EXPECT_EQ(bag->getCount(501), 0);
  EXPECT_EQ(bag->getCount(502), 3);
  EXPECT_EQ(bag->getCount(7006), 12);
  EXPECT_EQ(bag->getName(7006), "hero_broken");
  EXPECT_EQ(bag->getName(5001), "equipment");
}

TEST(JsonHelper, TaskChainZeroMeansNoneAndNullKeeps) {
  // Seeded so that the null for "hero_count" can be seen to leave the old value alone.
  TaskPool::getInstance()->heroCountTaskId = 55;
  // Three outcomes for a task id: 0 is stored as -1, null changes nothing, and 3 is stored as it
  // is. A "check_point_id" of -1 means there is no level info, so the hard entry reads back as a
  // null pointer.
  helper()->parseTaskLists(Reply(R"({"task_rewards":{"hero_color":0,"hero_count":null,"user_level":3,
      "check_point":{"normal":{"check_point_id":11,"done_count":2,"get_reward":true,"max_count":5},
                     "hard":{"check_point_id":-1}}}})")
                               .value());
  TaskPool* tasks = TaskPool::getInstance();
  EXPECT_EQ(tasks->heroColorTaskId, -1);
  EXPECT_EQ(tasks->heroCountTaskId, 55);
  EXPECT_EQ(tasks->userLvTaskId, 3);
  ASSERT_NE(tasks->getCommonLevelInfo(), nullptr);
  EXPECT_EQ(tasks->getCommonLevelInfo()->checkPointId, 11);
  EXPECT_TRUE(tasks->getCommonLevelInfo()->getReward);
  EXPECT_EQ(tasks->getHardLevelInfo(), nullptr);
}

TEST(JsonHelper, FirstPassHookFiresOnceForEachNewlyPassedLevel) {
  std::vector<std::pair<int, int>> passed;
  // The lambda refers to the local vector, so the hook must be taken out again before this test
  // ends.
  helper()->setFirstPassLevelFunc([&](int id, int star) { passed.emplace_back(id, star); });
  // Only 1001 and 2001 should reach the hook. Level 1002 has star 0 and so is not passed, the
  // entry with id -1 is dropped, and 3001 under "time_walker" is stored without a call.
  const Reply reply(R"({"check_point":{
      "normal":{"a":{"id":1001,"star":3,"count":1},"b":{"id":1002,"star":0,"count":1},"c":{"id":-1,"star":3}},
      "hard":{"a":{"id":2001,"star":2,"count":1}},
      "time_walker":{"a":{"id":3001,"star":1,"count":2}},"trial":{},"expedition":{},"explore":{}}})");
  helper()->parseBattleInfo(reply.value());
  EXPECT_EQ(passed, (std::vector<std::pair<int, int>>{{1001, 3}, {2001, 2}}));
  // By now the pool holds both levels as passed, which is how a repeated reply is told from a
  // first pass.
  helper()->parseBattleInfo(reply.value());
  EXPECT_EQ(passed.size(), 2u) << "the same reply again passes nothing new";
  // Leaving the hook set would keep a reference to the vector after it is destroyed, and a later
  // parse would write through it.
  helper()->setFirstPassLevelFunc(nullptr);
  ASSERT_NE(LevelPool::getInstance()->getCommonLevel(1001), nullptr);
  EXPECT_EQ(LevelPool::getInstance()->getCommonLevel(1001)->star, 3);
  EXPECT_NE(LevelPool::getInstance()->getHardLevel(2001), nullptr);
  EXPECT_NE(LevelPool::getInstance()->getTimerLevel(3001), nullptr);
  EXPECT_EQ(LevelPool::getInstance()->getCommonLevel(static_cast<int>(-1)), nullptr);
}

TEST(JsonHelper, MailNeedsArtDateAndSenderAndReadListsFollowTheirRules) {
  // Mail 2 has no sender and is dropped, which leaves one system mail. The numbered item members
  // of mail 1 become its first attachment. Rank mails are pairs of id and text, so ["bad"] is
  // skipped without losing the pair before it.
  helper()->parseMailList(Reply(R"({"system_emails":[
      {"id":1,"art":"a.png","date":"2026-01-01","sender":"系统","title_name":"奖励","item_id_1":9001,
       "item_type_1":8,"item_count_1":3},
      {"id":2,"art":"a.png","date":"2026-01-01"}],
      "user_emails":{"user_emails":{"pvp_rank":{"new":[[7,"第7名"],["bad"]]},"pvp_upgrade":{"new":[]}}}})")
                              .value());
  MailPool* mail = MailPool::getInstance();
  ASSERT_EQ(mail->getSystemMails().size(), 1u);
  EXPECT_EQ(mail->getSystemMail(1)->sender, "系统");
  EXPECT_EQ(mail->getSystemMail(1)->attachments[0].count, 3);
  EXPECT_EQ(mail->getPvpRankMails().at(7), "第7名");

  // In spite of the name, the parsed ids are read back from MailPool: system mails and rank
  // rewards go into separate lists, and the two treat an empty list differently.
  helper()->getUseReadMailId(
      Reply(R"({"user_emails":{"system_emails":[1,2],"user_emails":{"pvp_rank":{"get_rewards":[7]}}}})")
          .value());
  EXPECT_EQ(mail->getUseReadSystemMail(), (std::vector<int>{1, 2}));
  EXPECT_EQ(mail->getPvpRankReadMail(), std::vector<int>{7});
  helper()->getUseReadMailId(
      Reply(R"({"user_emails":{"system_emails":[],"user_emails":{"pvp_rank":{"get_rewards":[]}}}})").value());
  EXPECT_TRUE(mail->getUseReadSystemMail().empty()) << "an empty system list clears";
  EXPECT_EQ(mail->getPvpRankReadMail(), std::vector<int>{7}) << "an empty reward list keeps the old one";
}

TEST(JsonHelper, RivalsUseTheirUserNameWhenTheyHaveNoNickname) {
  // The avatar comes as text and is stored as the number 12. A missing rank reads -1, as the
  // second rival shows. In "wear", the entry with id -1 fills nothing but still takes up its
  // position, so 5002 lands in slot 2 and not in slot 1.
  helper()->parsePvpGetRival(Reply(R"({"rival_list":[
      {"username":"zhang3","avatar":"12","user_level":20,"rank":5,
       "heros":{"a":{"id":3,"level":10,"hp":800,"EP":300,"wear":[{"id":-1},{"id":5002,"star":1}]}}},
      {"username":"li4","nickname":"李四"}]})")
                                 .value());
  const auto& rivals = PvpPool::getInstance()->getPVPUsers();
  ASSERT_EQ(rivals.size(), 2u);
  EXPECT_EQ(rivals[0]->nickName, "zhang3");
  EXPECT_EQ(rivals[0]->avatar, 12);
  EXPECT_EQ(rivals[0]->rank, 5);
  EXPECT_EQ(rivals[1]->nickName, "李四");
  EXPECT_EQ(rivals[1]->rank, -1);
  HeroPoolModel* hero = rivals[0]->getHero(3);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->hp, 800);
  EXPECT_EQ(hero->energy, 300);
  EXPECT_EQ(hero->getEquip(1), nullptr) << "id -1 is skipped";
  ASSERT_NE(hero->getEquip(2), nullptr);

  // An object where the array should be is refused before the old list is touched.
  helper()->parsePvpGetRival(Reply(R"({"rival_list":{"not":"an array"}})").value());
  EXPECT_EQ(PvpPool::getInstance()->getPVPUsers().size(), 2u) << "a wrong section type changes nothing";
}

TEST(JsonHelper, ExpeditionReadsHeroWoundsByTextIdsAndPassedStages) {
  // A wound from before the reply; hero 99 is not in the new text, so it must be gone afterwards.
  PvePool::getInstance()->insertMyHeroHp(99, 1);
  // Here the hero id is the member name itself, so "6" becomes hero 6 with its "hp" and "EP". The
  // second stage counts as passed although it has no "heros".
  helper()->parseMyPve(Reply(R"({"pve":{"remain_reset_count":2,"info":{
      "heros":{"6":{"hp":500,"EP":1000},"x":{"hp":1}},
      "stages":{"1":{"username":"s1","heros":{}},"2":{"username":"s2"}}}}})")
                           .value());
  PvePool* pve = PvePool::getInstance();
  EXPECT_EQ(pve->remain_reset_count, 2);
  EXPECT_EQ(pve->getMyHeroHp(6), 500);
  EXPECT_EQ(pve->getMyHeroEnergy(6), 1000);
  // -1 stands for a hero without a recorded value, which keeps it apart from one whose hp is 0.
  EXPECT_EQ(pve->getMyHeroHp(99), -1) << "the wound maps are emptied first";
  EXPECT_EQ(pve->getPassedPveUsers().size(), 2u);
}

TEST(JsonHelper, ExpeditionStagesAreListedInStageOrderWhateverTheTextsOrder) {
  // the reference server writes its objects with sorted member names:
  // "10" before "2"
  std::string stages;
  // Names in text order, as a sorted writer would emit them. The user name repeats the stage
  // number, so each stored user tells which stage it came from.
  for (const char* k : {"1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}) {
    if (!stages.empty()) stages += ",";
    stages += std::string("\"") + k + R"(":{"username":"s)" + k + R"("})";
  }
  helper()->parseMyPve(
      Reply(R"({"pve":{"remain_reset_count":0,"info":{"heros":{},"stages":{)" + stages + "}}}}").value());
  const PvePool::UserList& fought = PvePool::getInstance()->getPassedPveUsers();
  ASSERT_EQ(fought.size(), 11u);
  // Index i must hold stage i + 1: the second user has to be "s2", although the second member of
  // the text is "10".
  for (size_t i = 0; i < fought.size(); ++i) EXPECT_EQ(fought[i]->userName, "s" + std::to_string(i + 1));
}

TEST(JsonHelper, StoresNeedBothIdListsAndMarkBoughtGoods) {
  // "store_ids" lists the goods and "buy_ids" marks those already bought, so only 3 maps to true.
  // The pvp store lacks "buy_ids" and is skipped as a whole; not even its refresh group 4 is taken
  // over.
  helper()->parseStoreInfo(Reply(R"({"buy_items":{
      "normal":{"refresh_group":2,"buy_ids":[3],"store_ids":[1,2,3]},
      "pvp":{"refresh_group":4,"store_ids":[9]}}})")
                               .value());
  const ShopPool::Store& normal = ShopPool::getInstance()->getNormalShop();
  EXPECT_EQ(normal.group, 2);
  EXPECT_EQ(normal.goods, (std::map<int, bool>{{1, false}, {2, false}, {3, true}}));
  EXPECT_EQ(ShopPool::getInstance()->getPvpShop().group, -1) << "without buy_ids the store is left as it was";
}

TEST(JsonHelper, ValuesOfTheWrongTypeReadAsAbsentAndAreLogged) {
  struct Case {
    const char* json;
    bool logged;
  };
  // Text is not converted to a number here, 3000000000 is above the 32-bit limit of 2147483647,
  // and 1.5 has a fraction. Null counts as absent and so leaves no message.
  const Case cases[] = {
      {R"("12")", true}, {"3000000000", true}, {"1.5", true}, {"null", false},
      {"true", true},    {"[]", true},         {"{}", true},
  };
  for (const auto& c : cases) {
    // Set again for every case, and with a new log capture, so neither a value nor a message from
    // one case can decide the next.
    UserPool::getInstance()->golds = 777;
    engine::LogCapture log;
    helper()->parseUserInfo(Reply(std::string(R"({"golds":)") + c.json + "}").value());
    EXPECT_EQ(UserPool::getInstance()->golds, 777) << c.json;
    EXPECT_EQ(log.contains("\"golds\" is not a 32-bit integer"), c.logged) << c.json;
  }
}

TEST(JsonHelper, SectionsOfTheWrongTypeLeaveThePoolsAsTheyWere) {
  // The hero, its equipment in slot 1 and the bag item are what the replies below must not
  // disturb.
  HeroPool::getInstance()->insertHero(1, 3, 0, 1, 1);
  HeroPool::getInstance()->insertHeroEquip(1, 1, 5001, 1, 0);
  PackagePool::getInstance()->insertToPackage(PackagePoolModel::SUPPLY, 9001, 4);
  engine::LogCapture log;
  // The first reply gives whole sections the wrong type. In the second, "wear" is an object, so
  // its null does not clear slot 1, and the entry without an id is skipped. In the third, "supply"
  // is an array, so the count of 0 does not remove 9001. In the fourth, the id is text, so level
  // 50 never reaches hero 1.
  const char* replies[] = {
      R"({"heros":5,"package":[],"check_point":"x","task_rewards":[1],"daily_action_reward":7})",
      R"({"heros":[{"id":1,"level":3,"wear":{"0":null}},{"level":9},7,null]})",
      R"({"package":{"supply":[{"id":9001,"count":0}],"equipment":5}})",
      R"({"heros":[{"id":"1","level":50}]})",
  };
  // The pools are not reset between replies, so damage done by any one of them would still show in
  // the checks after the loop.
  for (const char* text : replies) {
    helper()->parseLoginSnapshot(Reply(text).value());
  }
  ASSERT_EQ(HeroPool::getInstance()->getAllHeros().size(), 1u);
  EXPECT_EQ(HeroPool::getInstance()->getHero(1)->level, 3);
  EXPECT_NE(HeroPool::getInstance()->getHero(1)->getEquip(1), nullptr);
  EXPECT_EQ(PackagePool::getInstance()->getCount(9001), 4);
  EXPECT_TRUE(log.contains("section \"heros\""));
}

TEST(JsonHelper, LoginSnapshotFillsAccountDrawsAndGuideStage) {
  // One reply is spread over three pools: account values go to UserPool, the guide stage to
  // GuideStagePool and the two parts of "draw" to DrawCountPool.
  helper()->parseLoginSnapshot(Reply(R"({"golds":100,"diamond":5,"user_level":7,"nickname":"阿飞","avatar":"",
      "login_reward_days":[1,2],"guide_complete_stage":4,"buy_skill_point_count":2,
      "draw":{"diamond":{"free_draw_count":1,"last_draw_datetime":"2026-01-02 03:04:05"},"normal":{"free_draw_count":5}}})")
                                   .value());
  UserPool* user = UserPool::getInstance();
  EXPECT_EQ(user->golds, 100);
  EXPECT_EQ(user->diamond, 5);
  EXPECT_EQ(user->getUserLv(), 7);
  EXPECT_EQ(user->nickname, "阿飞");
  EXPECT_EQ(user->avatar, "") << "an empty avatar is not stored";
  EXPECT_EQ(user->login_reward_days, (std::vector<int>{1, 2}));
  EXPECT_EQ(user->buy_skill_point_count, 2);
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 4);
  EXPECT_EQ(DrawCountPool::getInstance()->diamondLastDate, "2026-01-02 03:04:05");
  EXPECT_EQ(DrawCountPool::getInstance()->normalFreeCount, 5);
  // The normal draw comes without "last_draw_datetime", so its date stays empty while its free
  // count is stored.
  EXPECT_EQ(DrawCountPool::getInstance()->normalLastDate, "");

  // Absent keys keep what the pool holds (-1 = absent); the guide stage
  // becomes -1 when absent.
  helper()->parseLoginSnapshot(Reply("{}").value());
  EXPECT_EQ(user->golds, 100);
  EXPECT_EQ(user->getUserLv(), 7);
  EXPECT_EQ(GuideStagePool::getInstance()->stage, -1);
}

TEST(JsonHelper, DrawsAndDiamondRankingReplaceTheirLists) {
  // The text element is left out and the numbers keep their order. The reply after it holds an
  // object instead of a list, so the three rewards stay.
  helper()->parseTenDraw(Reply(R"({"rewards":[3,1,"x",2]})").value());
  EXPECT_EQ(TenDrawPool::getInstance()->rewards, (std::vector<int>{3, 1, 2}));
  helper()->parseTenDraw(Reply(R"({"rewards":{}})").value());
  EXPECT_EQ(TenDrawPool::getInstance()->rewards.size(), 3u);
  helper()->parseRankList(
      Reply(
          R"({"ranking_list":[{"diamond":900,"username":"a","level":3,"avatar":"2"},{"username":"b","nickname":"乙"}]})")
          .value());
  const auto& ranks = RankPool::getInstance()->diamondRanks;
  ASSERT_EQ(ranks.size(), 2u);
  // The same fallback as for rivals: without a nickname the user name is shown, and the avatar
  // text "2" becomes a number.
  EXPECT_EQ(ranks[0].nickname, "a");
  EXPECT_EQ(ranks[0].avatar, 2);
  EXPECT_EQ(ranks[1].nickname, "乙");
}

TEST(JsonHelper, ServerListIsStoredUnderIdPlusOneAndReplacesTheOldList) {
  ServerListPool* pool = ServerListPool::getInstance();
  // An old entry under a key the reply does not fill, so its absence afterwards proves that the
  // list was replaced and not merged.
  pool->insertServer(9, 1, "old.example", "旧服", 1, "");
  engine::LogCapture log;
  // Ids 0, 1 and 2 are stored under 1, 2 and 3. An id is refused when it is missing, negative, or
  // 2147483647, where adding one would overflow. A port must be a number from 1 to 65535, so the
  // missing port, 0, 65536 and the text "43257" are refused. That makes three messages about ids
  // and four about ports; the element that is not an object adds to neither.
  const int stored = helper()->parseServerList(Reply(R"({"status":0,"result":[
      {"id":0,"server_address":"10.0.0.1","server_port":43257,"server_name":"1服","status":"流畅",
       "max_online_count":5000},
      {"id":1,"server_address":"10.0.0.2","server_port":43258,"server_name":"2服"},
      {"id":2,"server_port":65535},
      {"server_name":"no id","server_port":1},
      {"id":-3,"server_port":43257},
      {"id":2147483647,"server_port":43257},
      {"id":4,"server_address":"10.0.0.4"},
      {"id":5,"server_address":"10.0.0.5","server_port":0},
      {"id":6,"server_address":"10.0.0.6","server_port":65536},
      {"id":7,"server_address":"10.0.0.7","server_port":"43257"},
      "not an object"]})")
                                                   .value());
  EXPECT_EQ(stored, 3);
  ASSERT_EQ(pool->getAll().size(), 3u);
  EXPECT_EQ(pool->getServer(9), nullptr);
  const ServerListModel* first = pool->getServer(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->server_address, "10.0.0.1");
  EXPECT_EQ(first->server_port, 43257);
  EXPECT_EQ(first->server_name, "1服");
  EXPECT_EQ(first->status, "流畅");
  EXPECT_EQ(first->max_online_count, 5000);
  ASSERT_NE(pool->getServer(2), nullptr);
  EXPECT_EQ(pool->getServer(2)->status, "");
  EXPECT_EQ(pool->getServer(2)->max_online_count, -1);
  // Every member but the id and the port is optional.
  const ServerListModel* bare = pool->getServer(3);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->server_port, 65535);
  EXPECT_EQ(bare->server_address, "");
  EXPECT_EQ(pool->getLatestServerID(), 3);
  EXPECT_EQ(log.count("has no usable \"id\""), 3u);
  EXPECT_EQ(log.count("has no usable \"server_port\""), 4u);

  // A reply without a list keeps what the pool holds.
  EXPECT_EQ(helper()->parseServerList(Reply(R"({"status":3})").value()), 0);
  EXPECT_EQ(pool->getAll().size(), 3u);
}
