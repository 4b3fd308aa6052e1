// The headless client against the reference server over the real protocol:
// transport, frames, dispatch, handlers and JsonHelper filling the pools.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/ChannelToken.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/SessionManager.h"
#include "Net/support/RecordingNetUi.h"
#include "Net/support/ScriptedPeer.h"
#include "engine/base/Console.h"
#include "server/ServerFixture.h"

namespace {

// A request for a test-only action of the server.
class NetSpendGold : public NetBase {
 public:
  // The same string stands in three places: here, in the handler below and in the addAction call
  // of startServer. They have to agree for a spend to reach the server action and for its reply to
  // reach the pool.
  std::string getName() const override { return "test.spend_gold"; }
  void doSpend(int cost) {
    addParam("cost", cost);
    sendRequest();
  }
};

// Copies the new balance from the reply into UserPool, where the tests read it. A reply without an
// integer golds leaves the pool as it was and still returns true.
class HandlerSpendGold : public NetHandler {
 public:
  std::string getName() const override { return "test.spend_gold"; }
  bool execute(const std::string&, int, const rapidjson::Value& result, const std::string&) override {
    if (result.IsObject() && result.HasMember("golds") && result["golds"].IsInt()) {
      UserPool::getInstance()->golds = result["golds"].GetInt();
    }
    return true;
  }
};

// Runs a real server inside the test process and points the client singletons at it. The
// singletons outlive each test, so SetUp and TearDown have to bring back the state the next test
// relies on.
class LoginEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A client that has not logged in yet, as a fresh process has it.
    SessionManager::getInstance()->clear();
    // ForgedTokenAndDeadSessionAreRefused expects an empty hero pool after a refused login, which
    // holds only if an earlier test's heroes are dropped here.
    HeroPool::getInstance()->clear();
    startServer();
    NetUi::setDelegate(&ui);
    auto* handlers = NetHandlerManager::getInstance();
    handlers->registerHandler();
    handlers->addHandler(new HandlerSpendGold());
    NetManager::getInstance()->setServerHost("127.0.0.1");
  }
  void TearDown() override {
    // Workers finish before the delegate is removed and the members are destroyed. The delegate
    // points at ui, a member of this fixture, so it must not stay set once the test ends.
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
  }

  // Also used in mid-test as a restart. The old server goes first because it was built on the
  // service that the next line replaces. The new service gets the same config, and so finds the
  // accounts of the old one.
  void startServer() {
    server.reset();
    service = std::make_unique<vserver::GameService>(config);
    ASSERT_TRUE(service->start());
    // The new balance is written twice: c.me is the account's state, which a later login reads
    // back, and c.result is what HandlerSpendGold gets. With 5000 golds and a cost of 1234, both
    // hold 3766.
    service->addAction("test.spend_gold", [](vserver::ActionContext& c) {
      c.me["golds"] = c.me["golds"].asInt() - c.req["cost"].asInt();
      c.result["golds"] = c.me["golds"];
    });
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    // Read after start has succeeded, and set again on each restart so that the client follows the
    // new server.
    NetManager::getInstance()->setServerPort(server->port());
  }

  // Channel login as the login screen does it; true when its callback ran.
  bool channelLogin(const std::string& token, int* failedStatus = nullptr) {
    bool done = false;
    bool failed = false;
    NetTarvinCheckLogin login;
    // A reply after the wait gave up must not write to this frame.
    NetCallbackOwner owner;
    login.addCallFunc([&] { done = true; }, owner.guard());
    login.addFailedCallFunc(
        [&](int status, const std::string&) {
          failed = true;
          if (failedStatus) *failedStatus = status;
          // Returning true keeps the refusal from showing a tip: the forged token test passes a
          // pointer, and later expects the dead session's tip to be the only one in ui.tips.
          return failedStatus != nullptr;
        },
        owner.guard());
    login.doTarvinCheckLogin("u42", "desktop", token, "p1");
    // Either callback ends the wait, so a refusal returns false without using up the limit. A
    // timeout also returns false, but fails this expectation first.
    EXPECT_TRUE(runFramesUntil([&] { return done || failed; }, 10000));
    return done;
  }

  // Signed with the server's own channel key and made for the same user, channel and "p1" that
  // channelLogin sends. The issue time is the current one, so each call gives a fresh token.
  std::string token() const {
    return ChannelToken::issue(config.channelKey, "u42", "desktop", "p1", std::time(nullptr));
  }

  engine::LogCapture log;
  RecordingNetUi ui;
  vserver::ServerConfig config = testServerConfig();
  // Declared between config and server on purpose: members are destroyed in reverse order, so the
  // server goes before the service it refers to.
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
};

}  // namespace

TEST_F(LoginEndToEnd, ChannelLoginFillsEveryPoolWithTheServersSnapshot) {
  ASSERT_TRUE(channelLogin(token()));
  EXPECT_EQ(SessionManager::getInstance()->getSessionID().size(), 32u);

  // What the server holds for this account, read straight from its store.
  Json::Value state;
  vserver::Account account;
  // A channel account is stored under its channel and user id, so "desktop" and "u42" give
  // "channel:desktop:u42".
  ASSERT_TRUE(service->store().findAccount("channel:desktop:u42", &account));
  ASSERT_TRUE(service->store().loadState(account.id, &state));

  UserPool* user = UserPool::getInstance();
  EXPECT_EQ(user->golds, state["golds"].asInt());
  EXPECT_EQ(user->diamond, state["diamond"].asInt());
  EXPECT_EQ(user->energy, state["energy"].asInt());
  EXPECT_EQ(user->getUserLv(), state["user_level"].asInt());
  EXPECT_EQ(GuideStagePool::getInstance()->stage, state["guide_complete_stage"].asInt());

  const auto& heros = HeroPool::getInstance()->getAllHeros();
  // Comparing the sizes catches heroes the pool has in excess; the loop below only finds those
  // that are missing or differ.
  ASSERT_EQ(heros.size(), state["heros"].size());
  for (const auto& name : state["heros"].getMemberNames()) {
    const Json::Value& h = state["heros"][name];
    HeroPoolModel* model = HeroPool::getInstance()->getHero(h["id"].asInt());
    ASSERT_NE(model, nullptr) << name;
    EXPECT_EQ(model->level, h["level"].asInt());
    EXPECT_EQ(model->star, h["star"].asInt());
    EXPECT_EQ(model->color, h["color"].asInt());
    EXPECT_EQ(model->skills.size(), h["skills"].size());
  }
  size_t items = 0;
  // The server nests items by section and then by id, while the pool is flat and gives the section
  // back through getName. Counting the entries, say 2 in one section and 3 in another for 5, lets
  // the size check below find extra items.
  for (const auto& section : state["package"].getMemberNames()) {
    for (const auto& id : state["package"][section].getMemberNames()) {
      const Json::Value& e = state["package"][section][id];
      EXPECT_EQ(PackagePool::getInstance()->getCount(e["id"].asInt()), e["count"].asInt()) << id;
      EXPECT_EQ(PackagePool::getInstance()->getName(e["id"].asInt()), section) << id;
      ++items;
    }
  }
  EXPECT_EQ(PackagePool::getInstance()->getAll().size(), items);
  EXPECT_EQ(ShopPool::getInstance()->getNormalShop().goods.size(),
            state["buy_items"]["normal"]["store_ids"].size());
  EXPECT_EQ(ShopPool::getInstance()->getNormalShop().group,
            state["buy_items"]["normal"]["refresh_group"].asInt());
  // a new account has claimed no task of the chain yet (0, held as -1)
  EXPECT_EQ(state["task_rewards"]["hero_color"].asInt(), 0);
  EXPECT_EQ(TaskPool::getInstance()->heroColorTaskId, -1);
  ASSERT_NE(TaskPool::getInstance()->getCommonLevelInfo(), nullptr);
  EXPECT_EQ(TaskPool::getInstance()->getCommonLevelInfo()->checkPointId,
            state["task_rewards"]["check_point"]["normal"]["check_point_id"].asInt());
  ActivityPoolModel* normal = ActivityPool::getInstance()->getActivityInfo(0);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->maxCount, state["daily_action_reward"]["normal"]["max_count"].asInt());
  EXPECT_EQ(DrawCountPool::getInstance()->normalFreeCount,
            state["draw"]["normal"]["free_draw_count"].asInt());

  // The server clock, after login.
  bool timed = false;
  NetGetSeverDateTime time;
  time.addCallFunc([&] { timed = true; });
  time.doGetServerTime();
  ASSERT_TRUE(runFramesUntil([&] { return timed; }));
  // 19 is the length of a date and time such as "2015-03-06 10:00:00".
  EXPECT_EQ(LoginTimePool::getInstance()->getServerTime().size(), 19u);

  // The token never reaches the log.
  const std::string t = token();
  // Only the part after the last dot is searched for. Without a dot, npos + 1 wraps to 0 and the
  // whole token is used.
  for (const auto& line : log.lines())
    EXPECT_EQ(line.find(t.substr(t.rfind('.') + 1)), std::string::npos) << line;
}

TEST_F(LoginEndToEnd, SecondLoginSeesWhatTheFirstSessionChanged) {
  ASSERT_TRUE(channelLogin(token()));
  const int golds = UserPool::getInstance()->golds;
  bool spent = false;
  NetSpendGold spend;
  spend.addCallFunc([&] { spent = true; });
  spend.doSpend(1234);
  ASSERT_TRUE(runFramesUntil([&] { return spent; }));
  EXPECT_EQ(UserPool::getInstance()->golds, golds - 1234);

  // Restart the server on the same data; log in again.
  startServer();
  // Zeroed so that the last check can pass only if the second login filled in the balance the
  // server had kept.
  UserPool::getInstance()->golds = 0;
  SessionManager::getInstance()->clear();
  ASSERT_TRUE(channelLogin(token()));
  EXPECT_EQ(UserPool::getInstance()->golds, golds - 1234);
}

TEST_F(LoginEndToEnd, ForgedTokenAndDeadSessionAreRefused) {
  int status = 0;
  std::string forged = token();
  // The replacement differs from the old character in either case: a final 'a' becomes 'b', and
  // anything else becomes 'a'.
  forged.back() = forged.back() == 'a' ? 'b' : 'a';
  EXPECT_FALSE(channelLogin(forged, &status));
  EXPECT_EQ(status, 4);
  EXPECT_TRUE(SessionManager::getInstance()->getSessionID().empty());
  EXPECT_TRUE(HeroPool::getInstance()->getAllHeros().empty());

  // A made-up session: the server answers 5 and the client returns to login.
  SessionManager::getInstance()->setSessionID("0123456789abcdef0123456789abcdef");
  NetGetSeverDateTime time;
  time.doGetServerTime();
  // The request has no callback, so the return to the login scene is what ends the wait.
  ASSERT_TRUE(runFramesUntil([&] { return ui.loginScenes == 1; }));
  EXPECT_EQ(ui.tips, std::vector<std::string>{"程序异常，请重新登录"});
  EXPECT_TRUE(SessionManager::getInstance()->getSessionID().empty());
}
