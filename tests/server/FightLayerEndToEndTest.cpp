// A campaign battle end to end on the packaged sample content: the client
// logs in to the reference game server started here on loopback, starts the
// battle, plays it through the frame loop with a fixed seed, reports it with
// "battle.end_battle" and shows the result window with what the server
// answered.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Data/DB/RewardDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LevelPool.h"
#include "Fight/CampaignFixture.h"
#include "Fight/FightResult.h"
#include "Net/NetSocket/Actions/HeroActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "ServerFixture.h"
#include "core/GameServer.h"

namespace {

class FightLayerEndToEnd : public campaignfx::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    service = std::make_unique<vserver::GameService>(testServerConfig());
    ASSERT_TRUE(service->start());
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    connectClient(*server, &ui);
    ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
    CampaignTest::TearDown();
  }

  int64_t account() {
    vserver::Account a;
    EXPECT_TRUE(service->store().findAccount("alice", &a));
    return a.id;
  }
  Json::Value state() {
    Json::Value s;
    EXPECT_TRUE(service->store().loadState(account(), &s));
    return s;
  }
  // Alice's team on the server: `team` at the given level, star and colour,
  // the two check points before 1003 passed.
  void prepare(const std::vector<campaignfx::Member>& team) {
    Json::Value s = state();
    for (const campaignfx::Member& m : team) {
      s["heros"][std::to_string(m.id)] = heroDocument(m.id, m.level, m.star, m.color);
    }
    for (int id : {1001, 1002}) {
      Json::Value& level = s["check_point"]["normal"][std::to_string(id)];
      level["id"] = id;
      level["star"] = 3;
      level["count"] = 1;
    }
    ASSERT_TRUE(service->store().saveState(account(), s));
  }

  template <typename R, typename F>
  int send(R& request, F build) {
    bool done = false;
    int failed = -1;
    // The callbacks write to this frame: a reply that comes after the wait
    // has given up reaches nothing once `owner` is gone.
    NetCallbackOwner owner;
    request.addCallFunc([&] { done = true; }, owner.guard());
    request.addFailedCallFunc(
        [&](int status, const std::string&) {
          failed = status;
          return true;
        },
        owner.guard());
    build(request);
    // the reply comes from another thread: wait on the wall clock, not on
    // a count of frames
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done && failed < 0 && std::chrono::steady_clock::now() < deadline) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done || failed >= 0) << request.getName();
    return done ? 0 : failed;
  }

  // Logs in, starts check point 1003 and plays it on auto to the result
  // window; the window, or null.
  FightResult* playToResult(const std::vector<int>& team, long seed, FightLayer** layerOut) {
    NetLogin login;
    EXPECT_EQ(send(login, [](NetLogin& r) { r.doLogin("alice", "secret1"); }), 0);
    NetStartBattle startBattle;
    EXPECT_EQ(send(startBattle, [&](NetStartBattle& r) { r.doStartBattle(1003, team); }), 0);
    FightLayer* layer = start(1003, team, seed, true);
    *layerOut = layer;
    if (!layer) return nullptr;
    layer->setAutoFight(true);
    FightResult* result = nullptr;
    // frames as fast as they go while the battle runs; once it is over the
    // result window waits for the server's reply, on the wall clock
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int frame = 0; frame < 60 * 400 || layer->isFinished(); ++frame) {
      step();
      for (engine::Node* child : layer->getChildren()) {
        if ((result = dynamic_cast<FightResult*>(child))) return result;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      if (layer->isFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
  }

  RecordingNetUi ui;
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
};

TEST_F(FightLayerEndToEnd, AWonBattleIsReportedAndTheResultShowsTheServersRewards) {
  prepare(campaignfx::strongTeam());
  const std::vector<int> team = campaignfx::idsOf(campaignfx::strongTeam());
  const int goldBefore = state()["golds"].asInt();
  const int levelBefore = state()["user_level"].asInt();
  const int expBefore = state()["user_exp"].asInt();
  FightLayer* layer = nullptr;
  FightResult* result = playToResult(team, 20261223, &layer);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(layer->getOutcome().win);
  EXPECT_EQ(result->getLocalZOrder(), 10);
  EXPECT_EQ(layer->mapLayer, nullptr);  // the field was cleared before the report
  EXPECT_EQ(layer->uiLayer, nullptr);

  const Json::Value s = state();
  const Json::Value& level = s["check_point"]["normal"]["1003"];
  EXPECT_EQ(level["star"].asInt(), layer->getOutcome().stars);
  EXPECT_EQ(level["count"].asInt(), 1);
  ASSERT_TRUE(result->isSuccess());
  EXPECT_EQ(result->checkPointId, 1003);
  EXPECT_EQ(result->stars, layer->getOutcome().stars);
  // the rewards of check point 1003, as the server granted them
  RewardDB rewards(1003);
  int gold = 0, heroExp = 0, userExp = 0;
  std::map<int, int> items;
  for (int i = 0; i < rewards.getRowCount(); ++i) {
    if (rewards.getItemType(i) == 0) gold += rewards.getCount(i);
    if (rewards.getItemType(i) == 1) userExp += rewards.getCount(i);
    if (rewards.getItemType(i) == 2) heroExp += rewards.getCount(i);
    if (rewards.getItemType(i) >= 3) items[rewards.getItemID(i)] = rewards.getCount(i);
  }
  EXPECT_GT(gold, 0);
  EXPECT_EQ(result->gold, gold);
  EXPECT_EQ(s["golds"].asInt(), goldBefore + gold);
  EXPECT_EQ(result->heroExp, heroExp);
  // the player experience the window counts up is what the server granted
  EXPECT_GT(userExp, 0);
  EXPECT_EQ(result->userExp, userExp);
  ASSERT_EQ(s["user_level"].asInt(), levelBefore);
  EXPECT_EQ(s["user_exp"].asInt(), expBefore + result->userExp);
  EXPECT_EQ(result->items, items);
  std::vector<int> gained = result->heroIds;
  std::sort(gained.begin(), gained.end());
  std::vector<int> sorted = team;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(gained, sorted);
  EXPECT_EQ(LevelPool::getInstance()->getLevel(1003)->star, layer->getOutcome().stars);
}

TEST_F(FightLayerEndToEnd, ALostBattleIsReportedAsAFailureAndShowsTheFailureWindow) {
  prepare(campaignfx::weakTeam());
  const std::vector<int> team = campaignfx::idsOf(campaignfx::weakTeam());
  FightLayer* layer = nullptr;
  FightResult* result = playToResult(team, 5, &layer);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(layer->getOutcome().win);
  EXPECT_EQ(layer->getOutcome().stars, 1);
  EXPECT_FALSE(result->isSuccess());
  const Json::Value s = state();
  EXPECT_FALSE(s["check_point"]["normal"]["1003"].isObject()) << "a lost battle passes nothing";
  EXPECT_EQ(LevelPool::getInstance()->getLevel(1003), nullptr);
  // the battle was ended: a second report of it is refused
  NetEndBattle again;
  EXPECT_NE(send(again, [&](NetEndBattle& r) { r.doEndBattle(1003, team, false, 1, 1); }), 0);
}

}  // namespace
