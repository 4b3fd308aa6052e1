// The headless client's request classes and handlers against the reference
// server started here on loopback, over the real protocol: after every
// action the client's pools must hold what the server stored, and every
// refusal must leave both sides as they were.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "App/FormationFactory.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/Actions/ArenaActions.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/Actions/ShopActions.h"
#include "Net/NetSocket/Actions/SocialActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "Net/support/ScriptedPeer.h"
#include "RulesWorld.h"
#include "core/GameServer.h"
#include "engine/base/Console.h"

using rulestest::array;
using rulestest::object;

namespace {

// Runs the service, its server and the client in one process. A test may change the stored state,
// then logs in, then sends requests one at a time; send drives the client's frames until the reply
// has been dispatched, and expectAgreement compares the pools with the document in the store.
// Because that document is read from the store and not from replies, an error on either side shows
// as a difference.
class ActionsRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = testenv::makeTempSubdir("roundtrip");
    const std::string configPath = dir + "/velto";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(configPath.c_str(), &db), SQLITE_OK);
    // The configuration has to be complete before the service is started with this path.
    ASSERT_EQ(sqlite3_exec(db, rulestest::kConfigSql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    vserver::ServerConfig config = testServerConfig(dir);
    config.configDb = configPath;
    service = std::make_unique<vserver::GameService>(config);
    ASSERT_TRUE(service->start());
    // The service reads the field now through this, so the fixture has to outlive the service's
    // use of the clock.
    service->setClock([this] { return now; });
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    connectClient(*server, &ui);
    // The account is made directly in the service; the client learns of it only at login().
    ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  }
  void TearDown() override {
    // Workers have to finish before the members go: the delegate points at ui, and server and
    // service are destroyed after this.
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
  }

  // Changes alice's stored state before the client logs in.
  void prepare(const std::function<void(Json::Value&)>& change) {
    // The whole document is read, changed and written back. After login() the client would keep
    // its old values and expectAgreement would report the change as a difference.
    Json::Value s = state();
    change(s);
    ASSERT_TRUE(service->store().saveState(accountOf("alice"), s));
  }
  void login() {
    // Goes through the client, unlike the registration, because the reply fills the pools that the
    // tests compare.
    NetLogin request;
    ASSERT_EQ(send(request, [](NetLogin& r) { r.doLogin("alice", "secret1"); }), 0);
  }
  // Another player, served directly; returns the session.
  std::string otherPlayer(const std::string& name) {
    call(*service, "user.register", credentials(name, "secret1"));
    return call(*service, "user.login", credentials(name, "secret1"))["result"]["sessionid"].asString();
  }

  // Sends one request built by `build` and runs frames until its reply is
  // dispatched: 0 on success, the status otherwise. `result`, when given,
  // receives the reply's "result" as the screen's callback sees it.
  template <typename R, typename F>
  int send(R& request, F build, Json::Value* result = nullptr) {
    bool done = false;
    // -1 means no refusal yet. A status of 0 or more ends the wait; if the time limit passes
    // first, -1 is returned and the expectation below has failed as well.
    int failed = -1;
    request.addCallFuncWithParam([&](const std::string&, int, const rapidjson::Value& r, const std::string&) {
      if (result) {
        // The reply is a rapidjson value while the tests compare Json::Value, so it is written out
        // as text and parsed again. That also leaves the caller a copy of its own after the
        // callback.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        r.Accept(writer);
        *result = parseJson(text.GetString());
      }
      done = true;
    });
    request.addFailedCallFunc([&](int status, const std::string&) {
      failed = status;
      return true;
    });
    // Both callbacks are attached before the request is sent. They refer to locals of this call,
    // so the frames are run here until one of them fires.
    build(request);
    EXPECT_TRUE(runFramesUntil([&] { return done || failed >= 0; }, 10000)) << request.getName();
    return done ? 0 : failed;
  }

  int64_t accountOf(const std::string& name) {
    vserver::Account account;
    EXPECT_TRUE(service->store().findAccount(name, &account));
    return account.id;
  }
  Json::Value state() {
    Json::Value s;
    // Reads the saved document straight from the store, so a change the server answered but did
    // not save is noticed.
    EXPECT_TRUE(service->store().loadState(accountOf("alice"), &s));
    return s;
  }

  // The client's pools against the server's stored state.
  void expectAgreement(const char* after) {
    SCOPED_TRACE(after);
    const Json::Value s = state();
    const UserPool* u = UserPool::getInstance();
    EXPECT_EQ(u->golds, s["golds"].asInt());
    EXPECT_EQ(u->diamond, s["diamond"].asInt());
    EXPECT_EQ(u->energy, s["energy"].asInt());
    EXPECT_EQ(u->user_exp, s["user_exp"].asInt());
    EXPECT_EQ(u->getUserLv(), s["user_level"].asInt());
    // skill points are not part of the login snapshot; the skill screen asks for them
    EXPECT_EQ(u->pvp_coins, s["pvp_coins"].asInt());
    EXPECT_EQ(u->buy_golds_count, s["buy_golds_count"].asInt());
    EXPECT_EQ(u->buy_energy_count, s["buy_energy_count"].asInt());
    // The loop walks the server's heroes only; the equal size shows that the client holds no extra
    // one.
    ASSERT_EQ(HeroPool::getInstance()->getAllHeros().size(), s["heros"].size());
    for (const std::string& id : s["heros"].getMemberNames()) {
      const Json::Value& h = s["heros"][id];
      const HeroPoolModel* model = HeroPool::getInstance()->getHero(std::stoi(id));
      ASSERT_NE(model, nullptr) << id;
      EXPECT_EQ(model->level, h["level"].asInt()) << id;
      EXPECT_EQ(model->exp, h["exp"].asInt()) << id;
      EXPECT_EQ(model->star, h["star"].asInt()) << id;
      EXPECT_EQ(model->color, h["color"].asInt()) << id;
      for (int slot = 1; slot <= 6; ++slot) {
        // Slots count from 1, the wear array from 0: slot 6 is wear[5]. An empty slot is not an
        // object there and is -1 in the client.
        const Json::Value& worn = h["wear"][slot - 1];
        EXPECT_EQ(model->getEquipID(slot), worn.isObject() ? worn["id"].asInt() : -1)
            << id << " slot " << slot;
        // Null for an empty slot, which has no star or points to compare.
        if (const HeroEquipModel* e = model->getEquip(slot)) {
          EXPECT_EQ(e->star, worn["star"].asInt());
          EXPECT_EQ(e->upgradePoints, worn["upgrade_star_remaining"].asInt());
        }
      }
      for (const std::string& skill : h["skills"].getMemberNames()) {
        EXPECT_EQ(model->getSkillLv(std::stoi(skill)), h["skills"][skill]["level"].asInt()) << skill;
      }
    }
    // Counts the server's items over all catalogues; comparing the total with the pool finds items
    // that only the client has.
    size_t held = 0;
    for (const std::string& catalog : s["package"].getMemberNames()) {
      for (const std::string& id : s["package"][catalog].getMemberNames()) {
        EXPECT_EQ(PackagePool::getInstance()->getCount(std::stoi(id)),
                  s["package"][catalog][id]["count"].asInt())
            << id;
        EXPECT_EQ(PackagePool::getInstance()->getName(std::stoi(id)), catalog) << id;
        ++held;
      }
    }
    EXPECT_EQ(PackagePool::getInstance()->getAll().size(), held);
    for (const std::string& id : s["check_point"]["normal"].getMemberNames()) {
      const LevelPoolModel* level = LevelPool::getInstance()->getCommonLevel(std::stoi(id));
      ASSERT_NE(level, nullptr) << id;
      EXPECT_EQ(level->star, s["check_point"]["normal"][id]["star"].asInt());
      EXPECT_EQ(level->count, s["check_point"]["normal"][id]["count"].asInt());
    }
  }

  // A refused request leaves the server's state and the client's pools.
  template <typename R, typename F>
  void expectRefused(R& request, F build, const char* what) {
    // The state is compared as text, so a change in any field counts and a failure prints both
    // documents.
    const std::string before = rulestest::RulesWorld::text(state());
    EXPECT_NE(send(request, build), 0) << what;
    EXPECT_EQ(rulestest::RulesWorld::text(state()), before) << what;
    // A client that changed its pools ahead of the answer would show here.
    expectAgreement(what);
  }

  // No test here moves it, so during a test a cool-down does not run out on the server and the day
  // does not change.
  std::time_t now = 1767261600;
  engine::LogCapture log;
  RecordingNetUi ui;
  std::unique_ptr<vserver::GameService> service;
  // The server is built on the service, so it is declared after it and is destroyed first.
  std::unique_ptr<vserver::GameServer> server;
};

}  // namespace

TEST_F(ActionsRoundTrip, HeroesRaisedOnTheServerMatchOnTheClient) {
  // Written before login, so both sides begin with the same fragments, gold and VIP level.
  prepare([](Json::Value& s) {
    s["heros"]["1"]["level"] = 10;
    s["vip_level"] = 4;  // diamond upgrades start at VIP 4
    s["golds"] = 5000;
    s["package"]["hero_broken"]["7003"] = object({{"id", 7003}, {"count", 6}});
    s["package"]["page_broken"]["802"] = object({{"id", 802}, {"count", 3}});
  });
  login();
  expectAgreement("login");

  NetHeroUpStar star;
  ASSERT_EQ(send(star, [](NetHeroUpStar& r) { r.doUpStar(1); }), 0);
  expectAgreement("star-up");
  for (int slot = 1; slot <= 6; ++slot) {
    // Slot n takes piece 3000 + n, so the six pieces are 3001 to 3006.
    NetHeroWear wear;
    ASSERT_EQ(send(wear, [slot](NetHeroWear& r) { r.doNetWear(1, slot, 3000 + slot); }), 0) << slot;
  }
  expectAgreement("wear");
  NetUpEqUseGold gold;
  ASSERT_EQ(send(gold,
                 [](NetUpEqUseGold& r) {
                   // Item 501 goes along with a count of 0; both sides have to treat it alike.
                   r.doNetUseGoldUpEq(1, 0, {{601, 3}, {501, 0}}, {{601, "supply"}});
                 }),
            0);
  expectAgreement("gold equipment upgrade");
  NetUpEqUseDiam diamond;
  ASSERT_EQ(send(diamond, [](NetUpEqUseDiam& r) { r.doNetUseDiamUpEq(1, 0, 2); }), 0);
  expectAgreement("diamond equipment upgrade");
  NetHeroUpQuality quality;
  ASSERT_EQ(send(quality, [](NetHeroUpQuality& r) { r.doUpQuality(1); }), 0);
  expectAgreement("quality-up");
  EXPECT_EQ(HeroPool::getInstance()->getHero(1)->color, 2);

  NetItemCombine craft;
  ASSERT_EQ(send(craft, [](NetItemCombine& r) { r.doCombine(3002); }), 0);
  expectAgreement("craft");
  NetAddSkillLv skill;
  ASSERT_EQ(send(skill, [](NetAddSkillLv& r) { r.doUpSkillLv(1001, 2); }), 0);
  expectAgreement("skill");
  // expectAgreement leaves skill points out, so they are compared here, once the skill request has
  // been answered.
  EXPECT_EQ(UserPool::getInstance()->skill_point, state()["skill_point"].asInt());
  NetAddExp exp;
  ASSERT_EQ(send(exp, [](NetAddExp& r) { r.doAddExp(501, {{2, 2}}); }), 0);
  expectAgreement("experience");
  NetGetHero summon;
  ASSERT_EQ(send(summon, [](NetGetHero& r) { r.doGetHero(3); }), 0);
  expectAgreement("summon");

  NetHeroUpStar noFragments;
  expectRefused(
      noFragments, [](NetHeroUpStar& r) { r.doUpStar(2); }, "star-up without fragments");
  // By the numbering above 3002 belongs to slot 2, so slot 1 of hero 2 has to refuse it.
  NetHeroWear wrongSlot;
  expectRefused(
      wrongSlot, [](NetHeroWear& r) { r.doNetWear(2, 1, 3002); }, "a piece of another slot");
}

TEST_F(ActionsRoundTrip, BattlesSpendEnergyGrantRewardsAndSweep) {
  prepare([](Json::Value& s) { s["vip_level"] = 1; });  // sweeping is a VIP right
  login();
  NetStartBattle start;
  ASSERT_EQ(send(start, [](NetStartBattle& r) { r.doStartBattle(101, {1, 2}); }), 0);
  expectAgreement("battle start");
  // The energy goes at the start: it is already gone before the end is sent.
  EXPECT_EQ(UserPool::getInstance()->energy, 44);
  Json::Value reply;
  NetEndBattle end;
  ASSERT_EQ(send(
                end,
                [](NetEndBattle& r) {
                  r.doEndBattle(101, {1, 2}, true, 3, 1);
                },
                &reply),
            0);
  // one list of check point 101's reward rows per run, as the result window reads them
  EXPECT_EQ(reply["rewards"], parseJson("[[1,2,3]]"));
  expectAgreement("battle end");
  ASSERT_NE(LevelPool::getInstance()->getCommonLevel(101), nullptr);
  EXPECT_EQ(LevelPool::getInstance()->getCommonLevel(101)->star, 3);
  EXPECT_EQ(TaskPool::getInstance()->getCommonLevelInfo()->doneCount, 1);

  FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_Level);
  // Walks a copy of the ids, because removeHero changes the list it would otherwise be walking.
  for (int id : std::vector<int>(formation->getHeroIds())) formation->removeHero(id);
  // doSweep takes no heroes as arguments, so the level formation is set up first, here with hero 1
  // alone.
  formation->insertHero(1);
  NetEndBattle sweep;
  ASSERT_EQ(send(
                sweep, [](NetEndBattle& r) { ASSERT_TRUE(r.doSweep(101, 2)); }, &reply),
            0);
  EXPECT_EQ(reply["rewards"], parseJson("[[1,2,3],[1,2,3]]"));
  expectAgreement("sweep");
  // One run from the battle and two from the sweep make 3.
  EXPECT_EQ(LevelPool::getInstance()->getCommonLevel(101)->count, 3);

  NetEndBattle notStarted;
  expectRefused(
      notStarted, [](NetEndBattle& r) { r.doEndBattle(102, {1}, true, 3, 1); }, "end without a start");
  NetStartBattle locked;
  expectRefused(
      locked, [](NetStartBattle& r) { r.doStartBattle(103, {1}); }, "player level too low");
}

TEST_F(ActionsRoundTrip, StoresExchangesAndDrawsAgreeOnBothSides) {
  login();
  NetBuyItems buy;
  ASSERT_EQ(send(buy, [](NetBuyItems& r) { r.doNetBuyItems(1, 1, "normal"); }), 0);
  expectAgreement("store buy");
  EXPECT_TRUE(ShopPool::getInstance()->getNormalShop().goods.at(1));
  // a paid refresh asks for the group after the one shown
  NetRefreshStore refresh;
  ASSERT_EQ(send(refresh, [](NetRefreshStore& r) { r.doNetRefreshStore(2, "normal"); }), 0);
  expectAgreement("store refresh");
  EXPECT_EQ(ShopPool::getInstance()->getNormalShop().group, 2);
  // The same request as the first purchase; it was right for group 1, but the store now shows
  // group 2.
  NetBuyItems stale;
  expectRefused(
      stale, [](NetBuyItems& r) { r.doNetBuyItems(1, 1, "normal"); }, "buy from a refreshed store");

  NetBuyGolds golds;
  ASSERT_EQ(send(golds, [](NetBuyGolds& r) { r.doNetBuyGolds(1); }), 0);
  expectAgreement("gold exchange");
  NetBuyEnergy energy;
  ASSERT_EQ(send(energy, [](NetBuyEnergy& r) { r.doBuyEnergy(); }), 0);
  expectAgreement("energy exchange");
  NetSellItem sell;
  ASSERT_EQ(send(sell, [](NetSellItem& r) { r.doSellItem(501, 1); }), 0);
  expectAgreement("sell");

  NetOneDraw one;
  ASSERT_EQ(send(one, [](NetOneDraw& r) { r.doOneDraw("normal", 1); }), 0);
  expectAgreement("one draw");
  EXPECT_EQ(DrawCountPool::getInstance()->normalFreeCount, 4);
  NetTenDraw ten;
  ASSERT_EQ(send(ten, [](NetTenDraw& r) { r.doTenDraw("normal"); }), 0);
  expectAgreement("ten draw");
  EXPECT_EQ(TenDrawPool::getInstance()->rewards.size(), 10u);
  // Four free draws are left, so the count is not the reason: the clock has not moved since the
  // last free draw.
  NetOneDraw coolingDown;
  expectRefused(
      coolingDown, [](NetOneDraw& r) { r.doOneDraw("normal", 1); }, "free draw cooling down");
}

TEST_F(ActionsRoundTrip, ArenaAndExpeditionAgainstAnotherPlayersTeam) {
  const std::string bob = otherPlayer("bob");
  // Bob sets his team first and so gets rank 1; alice, who follows, gets rank 2.
  ASSERT_EQ(call(*service, "pvp.setup_top_heros", object({{"hero_ids", array({2})}}), bob)["status"].asInt(),
            0);
  login();
  NetSetupTopHeros team;
  ASSERT_EQ(send(team, [](NetSetupTopHeros& r) { r.doSetupTopHeros({1, 2}); }), 0);
  NetGetMyPvp mine;
  ASSERT_EQ(send(mine, [](NetGetMyPvp& r) { r.doGetMyPvp(); }), 0);
  EXPECT_EQ(PvpPool::getInstance()->rank, 1) << "the second rank, counted from 0";
  NetGetRival rivals;
  ASSERT_EQ(send(rivals, [](NetGetRival& r) { r.doGetRival(); }), 0);
  ASSERT_EQ(PvpPool::getInstance()->getPVPUsers().size(), 1u);
  EXPECT_EQ(PvpPool::getInstance()->getPVPUsers()[0]->userName, "bob");
  NetPVPEndBattle won;
  ASSERT_EQ(send(won, [](NetPVPEndBattle& r) { r.endBattle("bob", true); }), 0);
  // The winner takes bob's place: the stored rank goes from 2 to 1 and the client's, which counts
  // from 0, from 1 to 0.
  EXPECT_EQ(PvpPool::getInstance()->rank, 0);
  EXPECT_EQ(state()["private"]["pvp"]["rank"].asInt(), 1) << "stored from 1";
  // After the win bob is no longer among the rivals on offer, so the same result cannot be sent
  // twice.
  NetPVPEndBattle again;
  expectRefused(
      again, [](NetPVPEndBattle& r) { r.endBattle("bob", true); }, "a rival no longer offered");
  NetPvpGetTopPlayers top;
  ASSERT_EQ(send(top, [](NetPvpGetTopPlayers& r) { r.doGetTopPlayers(); }), 0);

  NetGetPveRival stage;
  ASSERT_EQ(send(stage, [](NetGetPveRival& r) { r.dogetPveRival(1); }), 0);
  ASSERT_NE(PvePool::getInstance()->getCurPveRival(), nullptr);
  EXPECT_EQ(PvePool::getInstance()->getCurPveRival()->userName, "bob");
  NetPVEEndBattle lost;
  ASSERT_EQ(send(lost,
                 [](NetPVEEndBattle& r) {
                   // Each triple is hero id, health, energy. Alice's hero 1 has fallen with 300
                   // energy; bob's hero 2 stays at 40 health and 900 energy.
                   r.doEndBattle(1, false, {{1, 0, 300}}, {{2, 40, 900}});
                 }),
            0);
  // Asks the server again, so that the health and energy below are what it stored and not just
  // what the client sent.
  NetGetMyPve refreshPve;
  ASSERT_EQ(send(refreshPve, [](NetGetMyPve& r) { r.doGetMypve(); }), 0);
  EXPECT_EQ(PvePool::getInstance()->getMyHeroHp(1), 0);
  EXPECT_EQ(PvePool::getInstance()->getMyHeroEnergy(1), 300);
  // The stage was not won, so its rival comes back wounded instead of fresh.
  NetGetPveRival wounded;
  ASSERT_EQ(send(wounded, [](NetGetPveRival& r) { r.dogetPveRival(1); }), 0);
  EXPECT_EQ(PvePool::getInstance()->getCurPveRival()->getHero(2)->hp, 40);
  // Hero 1 was stored with health 0, so a result that reports 5 for it is refused.
  NetPVEEndBattle fallen;
  expectRefused(
      fallen,
      [](NetPVEEndBattle& r) {
        r.doEndBattle(1, true, {{1, 5, 0}}, {});
      },
      "a fallen hero");
  NetPVEEndBattle win;
  // Hero 2, unused so far in the expedition, wins with 55 health left, and bob's hero is down to
  // 0.
  ASSERT_EQ(send(win, [](NetPVEEndBattle& r) { r.doEndBattle(1, true, {{2, 55, 100}}, {{2, 0, 0}}); }), 0);
  expectAgreement("expedition win");
  NetResetPve reset;
  ASSERT_EQ(send(reset, [](NetResetPve& r) { r.doResetpve(); }), 0);
  // After the reset no stage counts as passed, and -1 stands for a hero with no recorded health.
  // No further reset remains.
  EXPECT_EQ(PvePool::getInstance()->getPassedPveUsers().size(), 0u);
  EXPECT_EQ(PvePool::getInstance()->getMyHeroHp(1), -1);
  EXPECT_EQ(PvePool::getInstance()->remain_reset_count, 0);
}

TEST_F(ActionsRoundTrip, MailChatTasksActivitiesAndSignIn) {
  const std::string bob = otherPlayer("bob");
  login();
  NetGetUseMailList mails;
  ASSERT_EQ(send(mails, [](NetGetUseMailList& r) { r.doGetUseMailList(); }), 0);
  ASSERT_EQ(MailPool::getInstance()->getSystemMails().size(), 1u);
  // A reference into the pool, which taking the reward may change; id and date are copied out
  // before any request uses them.
  const auto& mail = *MailPool::getInstance()->getSystemMails().begin();
  const int mailId = mail.first;
  const std::string date = mail.second->date;
  NetGetMailReward take;
  ASSERT_EQ(send(take, [&](NetGetMailReward& r) { r.doGetMailReward(mailId, 0, date); }), 0);
  expectAgreement("mail reward");
  NetGetMailReward twice;
  expectRefused(
      twice, [&](NetGetMailReward& r) { r.doGetMailReward(mailId, 0, date); }, "a mail taken twice");

  size_t worldMessages = 0, privateMessages = 0;
  NetWoldTalk world;
  world.addCallFuncWithParam([&](const std::string&, int, const rapidjson::Value& result,
                                 const std::string&) { worldMessages = result["messages"].Size(); });
  bool done = false;
  // A refusal also ends the wait, so the count check below reports it instead of the time limit.
  world.addFailedCallFunc([&](int, const std::string&) { return done = true; });
  world.doNetWoldTalk(0, "大家好");
  ASSERT_TRUE(runFramesUntil([&] { return worldMessages > 0 || done; }, 10000));
  EXPECT_EQ(worldMessages, 1u);
  NetPrivateTalk whisper;
  whisper.addCallFuncWithParam([&](const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) { privateMessages = result["messages"].Size(); });
  whisper.doNetWoldTalk(0, "bob", "你好");
  ASSERT_TRUE(runFramesUntil([&] { return privateMessages > 0; }, 10000));
  // Bob asks from message 0 without a text of his own, which only fetches; the one message he gets
  // is the whisper.
  EXPECT_EQ(
      call(*service, "chat.send_to_player", object({{"latest_message_id", 0}}), bob)["result"]["messages"]
          .size(),
      1u);

  // Task 101 waits for check point 101, so the battle has to be won first.
  NetStartBattle start;
  ASSERT_EQ(send(start, [](NetStartBattle& r) { r.doStartBattle(101, {1}); }), 0);
  NetEndBattle end;
  ASSERT_EQ(send(end, [](NetEndBattle& r) { r.doEndBattle(101, {1}, true, 3, 1); }), 0);
  NetFinishTask task;
  ASSERT_EQ(send(task, [](NetFinishTask& r) { r.doFinishTask(0, 101); }), 0);
  expectAgreement("task reward");
  EXPECT_EQ(TaskPool::getInstance()->getCommonLevelInfo()->checkPointId, 102);
  NetFinishActivity activity;
  ASSERT_EQ(send(activity, [](NetFinishActivity& r) { r.doFinishActivity(0); }), 0);
  expectAgreement("activity reward");
  NetSignIn sign;
  ASSERT_EQ(send(sign, [](NetSignIn& r) { r.doNetSignIn(); }), 0);
  expectAgreement("sign-in");
  EXPECT_EQ(UserPool::getInstance()->login_reward_days, std::vector<int>{1});
  // The clock has not moved, so it is still the same day.
  NetSignIn signTwice;
  expectRefused(
      signTwice, [](NetSignIn& r) { r.doNetSignIn(); }, "a second sign-in the same day");
}

TEST_F(ActionsRoundTrip, TheRemainingAccountShopArenaAndVipActionsAreAnsweredOverTheWire) {
  prepare([](Json::Value& s) { s["diamond"] = 500; });
  login();
  NetModifyName name;
  ASSERT_EQ(send(name, [](NetModifyName& r) { r.doMofifyName("小明"); }), 0);
  EXPECT_EQ(state()["nickname"].asString(), "小明");
  std::string avatar;
  NetModifyHeadImg head;
  // The avatar is read from the reply itself: 5 goes out as a number and comes back as text. With
  // no failure callback attached, a refusal would show as a timeout.
  head.addCallFuncWithParam([&](const std::string&, int, const rapidjson::Value& result, const std::string&) {
    avatar = result["avatar"].GetString();
  });
  head.doMofifyName(5);
  ASSERT_TRUE(runFramesUntil([&] { return !avatar.empty(); }, 10000));
  EXPECT_EQ(avatar, "5");

  // The requests are of different types; a std::function for each lets one loop run them. Each
  // request is a local of its lambda, which is enough because send returns only after the reply or
  // the time limit.
  struct Step {
    const char* what;
    std::function<int()> run;
  };
  // Order matters: the steps act on the same player, and the guide has to be finished here for the
  // refusal after the loop.
  const Step steps[] = {
      {"refresh energy",
       [&] {
         NetRefreshEnergy r;
         return send(r, [](NetRefreshEnergy& q) { q.doNetRefreshEnergy(); });
       }},
      {"guide stage",
       [&] {
         NetGuideStage r;
         return send(r, [](NetGuideStage& q) { q.doGuideStage(4); });
       }},
      {"finish guide",
       [&] {
         NetUserGuide r;
         return send(r, [](NetUserGuide& q) { q.doFinishGuide(); });
       }},
      {"all items",
       [&] {
         NetTemp r;
         return send(r, [](NetTemp& q) { q.doTest(); });
       }},
      {"hot draw",
       [&] {
         NetHotDraw r;
         return send(r, [](NetHotDraw& q) { q.doHotDraw(); });
       }},
      {"skill points",
       [&] {
         NetGetSkillPoint r;
         return send(r, [](NetGetSkillPoint& q) { q.doGetSkillPoint(); });
       }},
      {"buy skill points",
       [&] {
         NetBuySkillPoint r;
         return send(r, [](NetBuySkillPoint& q) { q.doBuySkillPoint(); });
       }},
      {"buy arena battles",
       [&] {
         NetBuyPvpPoints r;
         return send(r, [](NetBuyPvpPoints& q) { q.doBuyPvpPoints(); });
       }},
      {"diamond ranking",
       [&] {
         NetRank r;
         return send(r, [](NetRank& q) { q.doRank(); });
       }},
      {"vip info",
       [&] {
         NetGetVipInfo r;
         return send(r, [](NetGetVipInfo& q) { q.doGetVipInfo(); });
       }},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.run(), 0) << s.what;
    // Compared after each step, so a difference is named by the step that caused it.
    expectAgreement(s.what);
  }
  // Skill points and free arena battles are not covered by expectAgreement.
  EXPECT_EQ(UserPool::getInstance()->skill_point, state()["skill_point"].asInt());
  EXPECT_EQ(PvpPool::getInstance()->free_battle_count,
            state()["private"]["pvp"]["free_battle_count"].asInt());
  EXPECT_EQ(HotDrawPool::getInstance()->item_count, 1);

  NetUserGuide guideTwice;
  expectRefused(
      guideTwice, [](NetUserGuide& r) { r.doFinishGuide(); }, "the guide completed twice");
  // No arena battle has been fought in this test, so no cool-down is running.
  NetPvpCancelCooldown noCooldown;
  expectRefused(
      noCooldown, [](NetPvpCancelCooldown& r) { r.doCancelCooldown(); }, "no cool-down to skip");
  // The account was registered in SetUp and has not been given a card.
  NetGetMonthlyDiamond noCard;
  expectRefused(
      noCard, [](NetGetMonthlyDiamond& r) { r.doGetMonthlyDiamond(); }, "no monthly card");
}
