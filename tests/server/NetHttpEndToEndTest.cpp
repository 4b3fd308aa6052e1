// The client's account calls (NetHttpManager on the engine's HTTP client)
// against the reference account service on loopback: what arrives, what
// is stored, what reaches the callbacks and the player.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Data/Pool/JsonHelper.h"
#include "Data/Pool/ServerListPool.h"
#include "Net/Http/NetHttpManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "server/AccountFixture.h"
#include "server/ServerFixture.h"
#include "support/TestEnv.h"

namespace {

class NetHttpEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    NetUi::setDelegate(&ui);
  }
  void TearDown() override { NetUi::setDelegate(nullptr); }

  // Starts a service and points the client's settings at it.
  void startService(vserver::AccountConfig config = testAccountConfig()) {
    account = std::make_unique<AccountFixture>(std::move(config));
    ASSERT_TRUE(account->started);
    engine::UserDefault::getInstance()->setIntegerForKey(NetHttpManager::kPortSetting,
                                                         account->service->port());
  }

  // Registers and waits for the reply body.
  std::string registerAndWait(const std::string& name, const std::string& password) {
    std::string body;
    bool done = false;
    NetHttpManager::getInstance()->doRegister(name, password, [&](const std::string& b) {
      body = b;
      done = true;
    });
    EXPECT_TRUE(testenv::runFramesUntil([&] { return done; })) << name;
    return body;
  }

  // Asks for the server list and waits for the answer.
  static bool fetchServerList(int* code, std::string* body) {
    bool done = false;
    NetHttpManager::getInstance()->doGetServerList([&](int status, const std::string& b) {
      *code = status;
      *body = b;
      done = true;
    });
    return testenv::runFramesUntil([&] { return done; });
  }

  engine::LogCapture log;
  RecordingNetUi ui;
  std::unique_ptr<AccountFixture> account;
};

}  // namespace

TEST_F(NetHttpEndToEnd, EveryQueryValueArrivesExactlyAsTyped) {
  startService();
  const std::vector<std::string> values = {"a b", "a&b", "a=b", "a+b", "100%", "#", "中文", ""};
  for (const std::string& v : values) {
    // Wrapped so that every value fits the name and password rules.
    const std::string name = "id" + v + "z";
    const std::string password = "pw_" + v + "_pw";
    const Json::Value reply = parseJson(registerAndWait(name, password));
    // The service checks the sign over what it decoded: a value that
    // changed on the way fails the sign.
    EXPECT_EQ(reply["status"].asInt(), 0) << v << ": " << toJson(reply);
    vserver::AccountRecord stored;
    ASSERT_TRUE(account->service->store().find(name, &stored)) << v;
    EXPECT_EQ(stored.username, name);
    EXPECT_TRUE(vserver::verifyPassword(password, stored.password)) << v;
  }
  EXPECT_EQ(account->service->store().count(), static_cast<int64_t>(values.size()));
}

TEST_F(NetHttpEndToEnd, LoginAndRegisterBodiesReachTheCallbackWhateverTheCode) {
  vserver::AccountConfig config = testAccountConfig();
  config.failure = vserver::FailureMode::ServerError;
  config.failureCount = 1;
  startService(config);
  // 500 with a body: the body still reaches the screen.
  const Json::Value failed = parseJson(registerAndWait("player1", "secret1"));
  EXPECT_EQ(failed["status"].asInt(), 5);
  EXPECT_TRUE(log.contains("-------------Http status code:500"));
  EXPECT_TRUE(ui.tips.empty());
  // The service behaves again: a taken name is a non-zero status, a body.
  EXPECT_EQ(parseJson(registerAndWait("player1", "secret1"))["status"].asInt(), 0);
  EXPECT_EQ(parseJson(registerAndWait("player1", "secret1"))["status"].asInt(), 3);

  std::string body;
  bool done = false;
  NetHttpManager::getInstance()->doLogin("player1", "secret1", [&](const std::string& b) {
    body = b;
    done = true;
  });
  ASSERT_TRUE(testenv::runFramesUntil([&] { return done; }));
  const Json::Value login = parseJson(body);
  EXPECT_EQ(login["status"].asInt(), 0);
  EXPECT_FALSE(login["result"]["sign"].asString().empty());
  EXPECT_FALSE(log.contains(login["result"]["sign"].asString()));  // left out of the logged body
}

TEST_F(NetHttpEndToEnd, AnEmptyReplyShowsTheTipAndLeavesTheScreenWaiting) {
  vserver::AccountConfig config = testAccountConfig();
  config.failure = vserver::FailureMode::EmptyReply;
  startService(config);
  int callbacks = 0;
  NetHttpManager::getInstance()->doLogin("player1", "secret1", [&](const std::string&) { ++callbacks; });
  ASSERT_TRUE(testenv::runFramesUntil([&] { return !ui.tips.empty(); }));
  EXPECT_EQ(ui.tips, std::vector<std::string>{"请检查网络连接"});
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(log.contains("http login statusCode:200"));
}

TEST_F(NetHttpEndToEnd, ANonJsonBodyIsPassedOnAsItIs) {
  vserver::AccountConfig config = testAccountConfig();
  config.failure = vserver::FailureMode::NotJson;
  startService(config);
  EXPECT_EQ(registerAndWait("player1", "secret1"), "<html><body>service unavailable</body></html>");
  EXPECT_TRUE(ui.tips.empty());
}

TEST_F(NetHttpEndToEnd, TheServerListFillsTheServerListPool) {
  startService();
  int code = 0;
  std::string body;
  ASSERT_TRUE(fetchServerList(&code, &body));
  ASSERT_EQ(code, 200);
  rapidjson::Document reply;
  reply.Parse<rapidjson::kParseIterativeFlag>(body.c_str());
  ASSERT_FALSE(reply.HasParseError()) << body;
  EXPECT_EQ(JsonHelper::getInstance()->parseServerList(reply), 2);
  ServerListPool* pool = ServerListPool::getInstance();
  ASSERT_NE(pool->getServer(1), nullptr);
  ASSERT_NE(pool->getServer(2), nullptr);
  EXPECT_EQ(pool->getServer(1)->server_name, "1服");
  EXPECT_EQ(pool->getServer(2)->server_port, 43258);
  EXPECT_EQ(pool->getServer(2)->status, "新服");
  EXPECT_EQ(pool->getServer(2)->max_online_count, 800);
  EXPECT_EQ(pool->getLatestServerID(), 2);
}

TEST_F(NetHttpEndToEnd, AFailingServerListStillAnswersWithItsCode) {
  vserver::AccountConfig config = testAccountConfig();
  config.failure = vserver::FailureMode::ServerError;
  startService(config);
  int code = 0;
  std::string body;
  ASSERT_TRUE(fetchServerList(&code, &body));
  EXPECT_EQ(code, 500);
  EXPECT_EQ(parseJson(body)["status"].asInt(), 5);
}
