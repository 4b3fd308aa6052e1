/*
 * Checks how server replies change the data pools and how request classes build what they send.
 * Most reply tests look up a handler by action name and run it directly on a JSON result, then
 * read the pools. The skill upgrade test goes through the handler manager instead, to cover the
 * callback as well. Request tests read the shared send buffer after each request. The pools,
 * managers and UI delegate are global, so the fixture fills them with known values before a test
 * and removes its delegate afterwards.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/FormationFactory.h"
#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Net/NetSocket/Actions/SocialActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/RegisterHandler.h"
#include "engine/base/Console.h"

namespace {

// No screens: overlays and tips are only counted.
class QuietUi : public NetUiDelegate {
 public:
  struct Overlay : NetLoadingOverlay {
    void showLoading() override {}
    void remove() override {}
  };
  // Hands back a real overlay object so callers have something to show and remove. The callback
  // passed in is dropped and never runs.
  std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()>) override {
    return std::make_unique<Overlay>();
  }
  void showMsgTips(const std::string& text) override { tips.push_back(text); }
  void goLoginScene() override {}
  std::vector<std::string> tips;
};

class ActionHandlers : public ::testing::Test {
 protected:
  // Gives the pools non-zero starting values, so a handler that writes 0 or a default for an
  // absent member is noticed. It can be called again in the middle of a test to restore them.
  void SetUp() override {
    NetUi::setDelegate(&ui);
    NetManager::getInstance()->setReplySink([](const char*) {});
    NetHandlerManager::getInstance()->registerHandler();
    UserPool* u = UserPool::getInstance();
    u->golds = 111;
    u->diamond = 222;
    u->energy = 33;
    u->user_exp = 44;
    u->skill_point = 5;
    u->skill_point_remain_seconds = 66;
    u->energy_remain_seconds = 77;
    u->buy_skill_point_count = 1;
    u->buy_energy_count = 2;
    u->buy_golds_count = 3;
    u->pvp_coins = 9;
    u->pve_coins = 8;
    u->vip_level = 1;
    PvpPool::getInstance()->free_battle_count = 4;
    HeroPool::getInstance()->clear();
    HeroPool::getInstance()->insertHero(1, 10, 5, 2, 1);
    PackagePool::getInstance()->clear();
    PackagePool::getInstance()->insertSupply(501, 3);
  }
  // The delegate is a member of the fixture, so the global pointer to it must be cleared before
  // the fixture is destroyed.
  void TearDown() override { NetUi::setDelegate(nullptr); }

  // Runs the handler for an action at once with status 0, without going through the manager's
  // reply handling. An unregistered action is reported as a failure and returns false instead of
  // dereferencing null.
  static bool apply(const char* action, const char* resultText) {
    rapidjson::Document d;
    d.Parse(resultText);
    EXPECT_FALSE(d.HasParseError()) << resultText;
    NetHandler* h = NetHandlerManager::getInstance()->getHandler(action);
    EXPECT_NE(h, nullptr) << action;
    return h && h->execute(action, 0, d, "");
  }
  // Flattens the account into one string, so a single comparison covers fourteen values. With
  // 32-bit ints the longest text is 13 x 12 + 2 + 11 = 169 characters, which fits the buffer;
  // further fields need that sum checked again. The arena's free battle count is not part of it.
  static std::string userText() {
    const UserPool* u = UserPool::getInstance();
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d %d %d %d %d %d lv%d", u->golds, u->diamond,
                  u->energy, u->user_exp, u->skill_point, u->skill_point_remain_seconds,
                  u->energy_remain_seconds, u->buy_skill_point_count, u->buy_energy_count, u->buy_golds_count,
                  u->pvp_coins, u->pve_coins, u->vip_level, u->getUserLv());
    return buf;
  }

  QuietUi ui;
  engine::LogCapture log;
};

}  // namespace

TEST_F(ActionHandlers, AbsentMembersLeaveThePoolsAsTheyWere) {
  const std::string before = userText();
  // Taking the names from the registry means a newly registered action is covered here without
  // editing the test.
  for (const char* action : RegisterHandler::actionNames()) {
    const std::string name = action;
    if (name == "user.login" || name == "tarvin.check_login" || name == "user.register" ||
        name == "server.get_datetime") {
      continue;  // the login actions replace the whole account
    }
    EXPECT_TRUE(apply(action, "{}")) << action;
    EXPECT_EQ(userText(), before) << action;
    // Must be fatal, because the next line dereferences the hero.
    ASSERT_NE(HeroPool::getInstance()->getHero(1), nullptr) << action;
    EXPECT_EQ(HeroPool::getInstance()->getHero(1)->level, 10) << action;
    EXPECT_EQ(PackagePool::getInstance()->getCount(501), 3) << action;
    // the free battle count of a battle purchase is stored even when absent
    EXPECT_EQ(PvpPool::getInstance()->free_battle_count, name == "pvp.buy_pvp_points" ? -1 : 4) << action;
    // The pools are not reset between actions, so the -1 left by the battle purchase would fail
    // the check for the next action.
    PvpPool::getInstance()->free_battle_count = 4;
  }
}

TEST_F(ActionHandlers, BuyingArenaBattlesStoresMinusOneWhenTheCountIsAbsent) {
  EXPECT_TRUE(apply("pvp.buy_pvp_points", R"({"diamond":200})"));
  EXPECT_EQ(PvpPool::getInstance()->free_battle_count, -1);
  EXPECT_EQ(UserPool::getInstance()->diamond, 200);
  EXPECT_TRUE(apply("pvp.buy_pvp_points", R"({"free_battle_count":5})"));
  EXPECT_EQ(PvpPool::getInstance()->free_battle_count, 5);
}

// A null result must neither touch the account nor use up the callback: the same request object is
// still called back by the later reply that carries a result.
TEST_F(ActionHandlers, ANullSkillUpgradeResultUpdatesNothingAndCallsNobodyBack) {
  const std::string before = userText();
  bool called = false;
  NetAddSkillLv request;
  request.addCallFunc([&] { called = true; });
  NetHandlerManager::getInstance()->activeHanlder(
      R"({"action":"hero.upgrade_skill","status":0,"result":null})");
  // The checks come after an update step of one frame, so they cover work done on arrival as well
  // as work left for the update.
  NetHandlerManager::getInstance()->update(1.0f / 60);
  EXPECT_FALSE(called);
  EXPECT_EQ(userText(), before);
  // the same reply with a result calls back
  NetHandlerManager::getInstance()->activeHanlder(
      R"({"action":"hero.upgrade_skill","status":0,"result":{"golds":90,"skill_point":4}})");
  NetHandlerManager::getInstance()->update(1.0f / 60);
  EXPECT_TRUE(called);
  EXPECT_EQ(UserPool::getInstance()->golds, 90);
  EXPECT_EQ(UserPool::getInstance()->skill_point, 4);
}

TEST_F(ActionHandlers, RecordedRepliesReachTheirPools) {
  struct Case {
    const char* action;
    const char* result;
    std::function<void()> check;
  };
  UserPool* u = UserPool::getInstance();
  const Case cases[] = {
      {"hero.upgrade_star",
       R"({"golds":50,"heros":{"1":{"id":1,"level":10,"exp":5,"star":3,"color":1}},
           "package":{"hero_broken":{"7001":{"id":7001,"count":0}}}})",
       [&] {
         EXPECT_EQ(u->golds, 50);
         EXPECT_EQ(HeroPool::getInstance()->getHero(1)->star, 3);
       }},
      {"item.mixin", R"({"package":{"golds":70,"equipment":{"3002":{"id":3002,"count":1}}}})",
       [&] {
         // The gold amount of this reply sits inside the package object, not at the top level as
         // in the other replies.
         EXPECT_EQ(u->golds, 70);
         EXPECT_EQ(PackagePool::getInstance()->getCount(3002), 1);
       }},
      {"battle.start_battle", R"({"energy":27})", [&] { EXPECT_EQ(u->energy, 27); }},
      {"battle.end_battle", R"({"user_exp":3,"golds":400,"energy":30,"user_level":4})",
       [&] {
         EXPECT_EQ(u->user_exp, 3);
         EXPECT_EQ(u->golds, 400);
         EXPECT_EQ(u->getUserLv(), 4);
       }},
      {"user.refresh_energy", R"({"energy":34,"energy_remain_seconds":120})",
       [&] { EXPECT_EQ(u->energy_remain_seconds, 120); }},
      {"shop.buy_items", R"({"pvp_coins":1,"pve_coins":2,"package":{"supply":{"501":{"id":501,"count":4}}}})",
       [&] {
         EXPECT_EQ(u->pvp_coins, 1);
         EXPECT_EQ(u->pve_coins, 2);
         // The count in a reply is the new total, not an amount to add: 3 owned and 4 received
         // gives 4, not 7.
         EXPECT_EQ(PackagePool::getInstance()->getCount(501), 4);
       }},
      {"shop.buy_golds", R"({"golds":5000,"buy_golds_count":4,"diamond":10})",
       [&] { EXPECT_EQ(u->buy_golds_count, 4); }},
      {"shop.buy_energy", R"({"buy_energy_count":3,"diamond":9,"energy":90})",
       [&] { EXPECT_EQ(u->energy, 90); }},
      {"shop.buy_skill_point", R"({"skill_point":15,"diamond":8,"buy_skill_point_count":2})",
       [&] { EXPECT_EQ(u->buy_skill_point_count, 2); }},
      {"shop.refresh_skill_point", R"({"skill_point":6,"skill_point_remain_seconds":12})",
       [&] { EXPECT_EQ(u->skill_point_remain_seconds, 12); }},
      {"draw.ten_draw", R"({"diamond":1,"rewards":[1,2,3]})",
       [&] { EXPECT_EQ(TenDrawPool::getInstance()->rewards.size(), 3u); }},
      {"vip.get_vip_info", R"({"vip_level":3,"golds":1})", [&] { EXPECT_EQ(u->vip_level, 3); }},
      {"pvp.cancel_cooldown", R"({"diamond":7})", [&] { EXPECT_EQ(u->diamond, 7); }},
      {"email.get_reward", R"({"pvp_coins":12,"energy":40})",
       [&] {
         EXPECT_EQ(u->pvp_coins, 12);
         EXPECT_EQ(u->energy, 40);
       }},
      {"user.get_login_reward", R"({"diamond":310,"login_reward_days":[1]})",
       [&] {
         EXPECT_EQ(u->diamond, 310);
         EXPECT_EQ(u->login_reward_days, std::vector<int>{1});
       }},
  };
  for (const Case& c : cases) {
    // Restores the starting values for every case, so a number written by one reply cannot satisfy
    // the check of the next.
    SetUp();
    EXPECT_TRUE(apply(c.action, c.result)) << c.action;
    c.check();
  }
}

TEST_F(ActionHandlers, RequestClassesBuildTheirMembersFromThePools) {
  HeroPool::getInstance()->insertHeroEquip(1, 1, 3001, 0, 0);
  HeroPool::getInstance()->insertHeroEquip(1, 3, 3003, 0, 0);
  NetHeroWear().doNetWear(1, 3, 3050);
  const Json::Value& sent = NetMask::getInstance()->getSendBuffer();
  EXPECT_EQ(sent["action"].asString(), "hero.wear_equipment");
  // The list has six entries, one for each slot, whatever the hero wears. Slot 1 keeps 3001 from
  // the pool, the empty slot 2 is sent as null, and slot 3 carries the new 3050 in place of 3003.
  // Slots count from 1, array positions from 0.
  EXPECT_EQ(sent["equipment_ids"].size(), 6u);
  EXPECT_EQ(sent["equipment_ids"][0].asInt(), 3001);
  EXPECT_TRUE(sent["equipment_ids"][1].isNull());
  EXPECT_EQ(sent["equipment_ids"][2].asInt(), 3050);

  NetSellItem().doSellItem(501, 2);
  const Json::Value& sold = NetMask::getInstance()->getSendBuffer();
  // The caller passes only an id and a count. The catalog is worked out from the package pool,
  // where the fixture stored 501 as a supply.
  EXPECT_EQ(sold["items"][0]["catalog"].asString(), "supply");
  EXPECT_EQ(sold["items"][0]["count"].asInt(), 2);

  ActivityPool::getInstance()->insertActivity(7, "draw", 1, false, 1, "");
  NetFinishActivity().doFinishActivity(7);
  // The request is given activity id 7 and sends the action name stored for it in the pool, so the
  // activity must be inserted first.
  EXPECT_EQ(NetMask::getInstance()->getSendBuffer()["reward_actions"][0].asString(), "draw");

  log.clear();
  NetStartBattle().doStartBattle(101, {1});
  // One hero is passed in, yet the position list still has five entries.
  EXPECT_EQ(NetMask::getInstance()->getSendBuffer()["position"].size(), 5u);
  EXPECT_TRUE(log.contains("startLevel")) << "the level start goes to the analytics";
}

TEST_F(ActionHandlers, ASweepWithAnEmptyCampaignFormationSendsNothing) {
  FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_Level);
  ASSERT_NE(formation, nullptr);
  // Loops over a copy of the ids, because removeHero changes the formation during the loop.
  for (int id : std::vector<int>(formation->getHeroIds())) formation->removeHero(id);
  const size_t queued = NetManager::getInstance()->queuedRequestCount();
  EXPECT_FALSE(NetEndBattle().doSweep(101, 3));
  // The queue length is compared with the value taken beforehand, so requests queued by earlier
  // tests do not matter.
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), queued);

  formation->insertHero(1);
  ASSERT_TRUE(NetEndBattle().doSweep(101, 3));
  const Json::Value& sent = NetMask::getInstance()->getSendBuffer();
  EXPECT_EQ(sent["status"].asString(), "success");
  EXPECT_EQ(sent["star"].asInt(), 3);
  EXPECT_EQ(sent["count"].asInt(), 3);
  // The hero ids are not arguments of the sweep; they come from the campaign formation, which now
  // holds hero 1 only.
  EXPECT_EQ(sent["hero_ids"][0].asInt(), 1);
}
