#include "Net/NetSocket/NetHandlerManager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Pool/HeroPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/RegisterHandler.h"
#include "Net/NetSocket/SessionManager.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"

namespace {

// Records what the dispatcher asks of the screens.
class RecordingUi : public NetUiDelegate {
 public:
  struct Overlay : NetLoadingOverlay {
    RecordingUi* ui;
    explicit Overlay(RecordingUi* u) : ui(u) {}
    void showLoading() override { ++ui->loadingRestarts; }
    void remove() override { ++ui->overlaysRemoved; }
  };
  std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()> retry) override {
    ++overlaysAdded;
    retryButton = std::move(retry);
    return std::make_unique<Overlay>(this);
  }
  void showMsgTips(const std::string& text) override { tips.push_back(text); }
  void goLoginScene() override { ++loginScenes; }

  int overlaysAdded = 0;
  int overlaysRemoved = 0;
  int loadingRestarts = 0;
  int loginScenes = 0;
  std::vector<std::string> tips;
  std::function<void()> retryButton;
};

// A handler that records the order in which replies reach it.
class OrderHandler : public NetHandler {
 public:
  OrderHandler(std::string name, std::vector<std::string>* log, bool result = true)
      : name_(std::move(name)), log_(log), result_(result) {}
  std::string getName() const override { return name_; }
  bool execute(const std::string& action, int, const rapidjson::Value& result, const std::string&) override {
    std::string entry = action;
    if (result.IsObject() && result.HasMember("n") && result["n"].IsInt()) {
      entry += "#" + std::to_string(result["n"].GetInt());
    }
    log_->push_back(entry);
    return result_;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  bool result_;
};

class NetDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    NetUi::setDelegate(&ui);
    // Replies handed to the dispatcher directly; nothing reaches the network.
    NetManager::getInstance()->setReplySink([](const char*) {});
  }
  void TearDown() override { NetUi::setDelegate(nullptr); }

  static void deliver(const std::string& text) {
    NetHandlerManager::getInstance()->activeHanlder(text.c_str());
  }
  static void frame() { NetHandlerManager::getInstance()->update(1.0f / 60); }

  RecordingUi ui;
  engine::LogCapture log;
  std::vector<std::string> applied;
};

}  // namespace

TEST_F(NetDispatch, RegistersAllFiftyTwoActionsInOrder) {
  auto* m = NetHandlerManager::getInstance();
  m->registerHandler();
  const auto& names = RegisterHandler::actionNames();
  ASSERT_EQ(names.size(), 52u);
  EXPECT_STREQ(names.front(), "user.register");
  EXPECT_STREQ(names[26], "hero.upgrade_equipment");
  EXPECT_STREQ(names[48], "server.get_datetime");
  EXPECT_STREQ(names.back(), "vip.get_monthly_diamond");
  EXPECT_EQ(m->getHandlerCount(), 52u);
  for (const char* name : names) {
    NetHandler* h = m->getHandler(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->getName(), name);
  }
}

TEST_F(NetDispatch, HandlerWithoutNameIsNotRegistered) {
  struct Nameless : NetHandler {};
  auto* m = NetHandlerManager::getInstance();
  size_t before = m->getHandlerCount();
  m->addHandler(new Nameless());
  EXPECT_EQ(m->getHandlerCount(), before);
  EXPECT_EQ(m->getHandler(""), nullptr);
}

TEST_F(NetDispatch, AppliesRepliesInActionNameOrderAndOnlyTheFirstPerAction) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("b.second", &applied));
  m->addHandler(new OrderHandler("a.first", &applied));
  deliver(R"({"action":"b.second","status":0,"result":{"n":1}})");
  deliver(R"({"action":"a.first","status":0,"result":{"n":1}})");
  deliver(R"({"action":"b.second","status":0,"result":{"n":2}})");
  EXPECT_EQ(m->pendingReplyCount(), 2u);
  EXPECT_TRUE(applied.empty()) << "nothing is applied on the worker side";
  frame();
  EXPECT_EQ(applied, (std::vector<std::string>{"a.first#1", "b.second#1"}));
  EXPECT_EQ(m->pendingReplyCount(), 0u);
  frame();
  EXPECT_EQ(applied.size(), 2u);
}

TEST_F(NetDispatch, RejectsMalformedRepliesWithALogLine) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObject = R"({"action":"a.first","result":{"x":)" + deep + "}}";
  const std::vector<std::string> bad = {
      "",
      "not json",
      "123",
      "[]",
      R"({"status":0})",
      R"({"action":null})",
      R"({"action":5})",
      R"({"action":"a.first"} trailing)",
      deep,
  };
  for (const auto& text : bad) {
    log.clear();
    deliver(text);
    EXPECT_TRUE(log.contains("receive data is null or action data is null!")) << text.substr(0, 40);
  }
  frame();
  EXPECT_TRUE(applied.empty());
  // Deep nesting inside an otherwise valid reply is parsed without recursion.
  deliver(deepObject);
  frame();
  EXPECT_EQ(applied, std::vector<std::string>{"a.first"});
}

TEST_F(NetDispatch, WrongTypedEnvelopeMembersReadAsAbsent) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  SessionManager::getInstance()->setSessionID("keep");
  deliver(R"({"action":"a.first","status":"4","message":7,"result":[1,2]})");
  frame();
  // status read as 0 (success); result not an object reads as null
  EXPECT_EQ(applied, std::vector<std::string>{"a.first"});
  EXPECT_EQ(SessionManager::getInstance()->getSessionID(), "keep");
  EXPECT_TRUE(ui.tips.empty());
}

TEST_F(NetDispatch, ShowsTheTipOfEachErrorCode) {
  struct Case {
    int status;
    const char* tip;
    bool toLogin;
  };
  const Case cases[] = {
      {1, "主人我又调皮了～", false},
      {3, "用户名重复或字符长度错误", false},
      {4, "用户名或密码错误", false},
      {5, "程序异常，请重新登录", true},
      {6, "账号已锁定，请联系管理员", false},
      {7, "昵称非法或长度错误", false},
      {8, "新手引导已完成", false},
      {10, "昵称重复", false},
      {2, "未知错误", false},
      {9, "未知错误", false},
      {11, "未知错误", false},
      {-3, "未知错误", false},
  };
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  for (const auto& c : cases) {
    ui.tips.clear();
    ui.loginScenes = 0;
    SessionManager::getInstance()->setSessionID("live-session");
    deliver(R"({"action":"a.first","status":)" + std::to_string(c.status) + R"(,"message":"m"})");
    frame();
    ASSERT_EQ(ui.tips.size(), 1u) << c.status;
    EXPECT_EQ(ui.tips[0], c.tip) << c.status;
    EXPECT_EQ(ui.loginScenes, c.toLogin ? 1 : 0) << c.status;
    EXPECT_EQ(SessionManager::getInstance()->getSessionID().empty(), c.toLogin) << c.status;
  }
  EXPECT_TRUE(applied.empty()) << "execute never runs for an error";
  EXPECT_TRUE(log.contains("server error:m"));
}

TEST_F(NetDispatch, FailureCallbackThatHandlesTheErrorSuppressesTheTip) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  NetHandler* h = m->getHandler("a.first");
  int seen = 0;
  h->setFailedCallFunc([&](int status, const std::string& message) {
    seen = status;
    EXPECT_EQ(message, "bad password");
    return true;
  });
  bool successCalled = false;
  h->setCallFunc([&] { successCalled = true; });
  deliver(R"({"action":"a.first","status":4,"message":"bad password"})");
  frame();
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(ui.tips.empty());
  EXPECT_FALSE(h->hasFailedCallFunc()) << "one-shot";
  EXPECT_FALSE(successCalled);
  EXPECT_TRUE(h->hasCallFunc()) << "a failed reply leaves the success callback installed";

  // A failure callback returning false lets the tip through.
  h->setFailedCallFunc([](int, const std::string&) { return false; });
  deliver(R"({"action":"a.first","status":4})");
  frame();
  EXPECT_EQ(ui.tips, std::vector<std::string>{"用户名或密码错误"});
}

TEST_F(NetDispatch, PlainCallbackWinsAndTheOneWithParametersWaitsForTheNextReply) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  NetHandler* h = m->getHandler("a.first");
  int plain = 0;
  std::vector<int> withParam;
  h->setCallFunc([&] { ++plain; });
  h->setCallFuncWithParam(
      [&](const std::string& action, int status, const rapidjson::Value& result, const std::string& message) {
        EXPECT_EQ(action, "a.first");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(message, "ok");
        withParam.push_back(result["n"].GetInt());
      });
  deliver(R"({"action":"a.first","result":{"n":1},"message":"ok"})");
  frame();
  EXPECT_EQ(plain, 1);
  EXPECT_TRUE(withParam.empty());
  deliver(R"({"action":"a.first","result":{"n":2},"message":"ok"})");
  frame();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(withParam, std::vector<int>{2});
  EXPECT_FALSE(h->hasCallFuncWithParam());
}

TEST_F(NetDispatch, ExecuteReturningFalseSuppressesCallbacksButStillRemovesTheOverlay) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied, false));
  NetMask::getInstance()->addMask();
  EXPECT_EQ(ui.overlaysAdded, 1);
  bool called = false;
  m->getHandler("a.first")->setCallFunc([&] { called = true; });
  deliver(R"({"action":"a.first"})");
  frame();
  EXPECT_EQ(applied.size(), 1u);
  EXPECT_FALSE(called);
  EXPECT_EQ(ui.overlaysRemoved, 1);
  EXPECT_FALSE(NetMask::getInstance()->isMaskShown());
}

TEST_F(NetDispatch, ClosedScreenIsNeverCalledBack) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  NetHandler* h = m->getHandler("a.first");
  bool called = false;
  bool failedCalled = false;
  {
    NetCallbackOwner screen;
    h->setCallFunc([&] { called = true; }, screen.guard());
    h->setFailedCallFunc(
        [&](int, const std::string&) {
          failedCalled = true;
          return true;
        },
        screen.guard());
  }  // the screen closes before its reply
  deliver(R"({"action":"a.first","result":{}})");
  frame();
  EXPECT_EQ(applied.size(), 1u) << "the state is still applied";
  EXPECT_FALSE(called);
  deliver(R"({"action":"a.first","status":4})");
  frame();
  EXPECT_FALSE(failedCalled);
  EXPECT_EQ(ui.tips, std::vector<std::string>{"用户名或密码错误"});

  NetCallbackOwner open;
  h->setCallFunc([&] { called = true; }, open.guard());
  deliver(R"({"action":"a.first","result":{}})");
  frame();
  EXPECT_TRUE(called);
}

TEST_F(NetDispatch, SessionIdIsKeptUnlessAReplyCarriesANonEmptyOne) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  struct Case {
    const char* reply;
    const char* session;
  };
  const Case cases[] = {
      {R"({"action":"a.first","result":{"sessionid":"s-1"}})", "s-1"},
      {R"({"action":"a.first","result":{}})", "s-1"},
      {R"({"action":"a.first","result":{"sessionid":""}})", "s-1"},
      {R"({"action":"a.first","result":{"sessionid":42}})", "s-1"},
      {R"({"action":"a.first","status":3,"result":{"sessionid":"s-2"}})", "s-2"},
  };
  for (const auto& c : cases) {
    deliver(c.reply);
    frame();
    EXPECT_EQ(SessionManager::getInstance()->getSessionID(), c.session) << c.reply;
  }
}

TEST_F(NetDispatch, RequestCarriesTheEnvelopeAndIsQueuedAsStyledJson) {
  NetHandlerManager::getInstance()->registerHandler();
  SessionManager::getInstance()->setSessionID("abc");
  NetLogin login;
  login.doLogin("player1", "secret");
  const Json::Value& sent = NetMask::getInstance()->getSendBuffer();
  EXPECT_EQ(sent["id"].asInt(), 0);
  EXPECT_EQ(sent["sessionid"].asString(), "abc");
  EXPECT_EQ(sent["action"].asString(), "user.login");
  EXPECT_EQ(sent["version"].asString(), "1.2729");
  EXPECT_EQ(sent["username"].asString(), "player1");
  EXPECT_EQ(sent["password"].asString(), "secret");
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 1u);
  EXPECT_EQ(ui.overlaysAdded, 1);
  // A second request while the overlay is up keeps one overlay and becomes
  // the copy a retry resends.
  NetTarvinCheckLogin check;
  check.doTarvinCheckLogin("u1", "desktop", "tok", "p1");
  EXPECT_EQ(ui.overlaysAdded, 1);
  EXPECT_EQ(NetMask::getInstance()->getSendBuffer()["action"].asString(), "tarvin.check_login");
  const auto members = NetMask::getInstance()->getSendBuffer().getMemberNames();
  for (const char* key : {"userId", "channel", "token", "productCode"}) {
    EXPECT_NE(std::find(members.begin(), members.end(), key), members.end()) << key;
  }
}

TEST_F(NetDispatch, RequestForAnUnregisteredActionIsSentAndLogged) {
  struct NetNowhere : NetBase {
    std::string getName() const override { return "nowhere.action"; }
  };
  NetNowhere request;
  request.addCallFunc([] {});  // no handler: nothing to install on
  request.sendRequest();
  EXPECT_TRUE(log.contains("handler nowhere.action not register!"));
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 1u);
}

TEST_F(NetDispatch, ReplacingTheDelegateRemovesTheOverlayItShowedWhileItIsStillThere) {
  NetHandlerManager::getInstance()->registerHandler();
  {
    RecordingUi screen;  // a delegate that goes away before the reply
    NetUi::setDelegate(&screen);
    NetMask::getInstance()->addMask();
    ASSERT_EQ(screen.overlaysAdded, 1);
    NetUi::setDelegate(&ui);
    EXPECT_EQ(screen.overlaysRemoved, 1);
    EXPECT_FALSE(NetMask::getInstance()->isMaskShown());
  }
  // The reply removes no overlay of the delegate that is gone.
  deliver(
      R"({"action":"server.get_datetime","status":0,"result":{"server_datetime":"2026-12-23 04:05:06"}})");
  frame();
  EXPECT_EQ(LoginTimePool::getInstance()->getServerTime(), "2026-12-23 04:05:06");
  EXPECT_EQ(ui.overlaysRemoved, 0);

  NetUi::setDelegate(&ui);  // the same delegate again keeps its overlay
  NetMask::getInstance()->addMask();
  NetUi::setDelegate(&ui);
  EXPECT_TRUE(NetMask::getInstance()->isMaskShown());
  EXPECT_EQ(ui.overlaysRemoved, 0);
}

TEST_F(NetDispatch, EmptyRequestTextIsDropped) {
  NetManager::getInstance()->send("");
  NetManager::getInstance()->send(nullptr);
  EXPECT_EQ(log.count("NetManager: socket send buffer is null!!!!"), 2u);
  EXPECT_EQ(NetManager::getInstance()->queuedRequestCount(), 0u);
}

TEST_F(NetDispatch, ServerTimeReplyFillsTheLoginTimePool) {
  NetHandlerManager::getInstance()->registerHandler();
  deliver(R"({"action":"server.get_datetime","result":{"server_datetime":"2026-12-23 04:05:06"}})");
  frame();
  EXPECT_EQ(LoginTimePool::getInstance()->getServerTime(), "2026-12-23 04:05:06");
  deliver(R"({"action":"server.get_datetime","result":{}})");
  frame();
  EXPECT_EQ(LoginTimePool::getInstance()->getServerTime(), "");
}

TEST_F(NetDispatch, PasswordLoginWithNullResultAppliesNothingAndSkipsTheCallback) {
  NetHandlerManager::getInstance()->registerHandler();
  UserPool::getInstance()->golds = 77;
  bool called = false;
  NetHandlerManager::getInstance()->getHandler("user.login")->setCallFunc([&] { called = true; });
  deliver(R"({"action":"user.login","status":0})");
  frame();
  EXPECT_FALSE(called);
  EXPECT_EQ(UserPool::getInstance()->golds, 77);
  deliver(R"({"action":"user.login","result":{"golds":1200,"sessionid":"s9"}})");
  frame();
  EXPECT_TRUE(called);
  EXPECT_EQ(UserPool::getInstance()->golds, 1200);
  EXPECT_EQ(SessionManager::getInstance()->getSessionID(), "s9");
}

TEST_F(NetDispatch, EngineFramesDispatchRepliesWithoutAnyScene) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  engine::Director::getInstance()->setNotificationNode(m);
  deliver(R"({"action":"a.first","result":{"n":3}})");
  engine::Director::getInstance()->runFrames(1);
  EXPECT_EQ(applied, std::vector<std::string>{"a.first#3"});

  // A director reset drops every schedule; scheduling again restores it.
  engine::Director::getInstance()->reset();
  m->scheduleOnEngine();
  deliver(R"({"action":"a.first","result":{"n":4}})");
  engine::Director::getInstance()->runFrames(1);
  EXPECT_EQ(applied.size(), 2u);
}

TEST_F(NetDispatch, StartsAtMostOneQueuedRequestPerFrameAfterAllReplies) {
  auto* m = NetHandlerManager::getInstance();
  m->addHandler(new OrderHandler("a.first", &applied));
  m->addHandler(new OrderHandler("b.second", &applied));
  NetManager* net = NetManager::getInstance();
  std::vector<size_t> queuedWhenApplied;
  m->getHandler("b.second")->setCallFunc([&] { queuedWhenApplied.push_back(net->queuedRequestCount()); });
  net->send("{\"action\":\"q.one\"}");
  net->send("{\"action\":\"q.two\"}");
  deliver(R"({"action":"b.second"})");
  deliver(R"({"action":"a.first"})");
  frame();
  EXPECT_EQ(applied, (std::vector<std::string>{"a.first", "b.second"}));
  EXPECT_EQ(queuedWhenApplied, std::vector<size_t>{2}) << "nothing starts before every reply is applied";
  EXPECT_EQ(net->queuedRequestCount(), 1u);
  EXPECT_TRUE(net->isRequestInFlight());
  frame();  // no reply came: the queue stays stalled
  EXPECT_EQ(net->queuedRequestCount(), 1u);
  EXPECT_TRUE(net->waitForWorkers(10000));
}

TEST_F(NetDispatch, RejectedLoginRepliesLeaveThePoolsExactlyAsTheyWere) {
  NetHandlerManager::getInstance()->registerHandler();
  deliver(R"({"action":"user.login","result":{"golds":500,"heros":[{"id":6,"level":3}],
      "package":{"supply":{"a":{"id":9001,"count":4}}}}})");
  frame();
  ASSERT_EQ(UserPool::getInstance()->golds, 500);
  const std::string deep = std::string(50000, '{') + std::string(50000, '}');
  const std::vector<std::string> bad = {
      R"({"action":"user.login","result":{"golds":1,"heros":[]}} trailing)",
      R"([{"action":"user.login","result":{"golds":1}}])",
      R"({"action":"user.login","result":{"golds":1})",
      R"({"action":3000000000,"result":{"golds":1}})",
      deep,
  };
  for (const auto& text : bad) deliver(text);
  frame();
  EXPECT_EQ(UserPool::getInstance()->golds, 500);
  ASSERT_NE(HeroPool::getInstance()->getHero(6), nullptr);
  EXPECT_EQ(HeroPool::getInstance()->getHero(6)->level, 3);
  EXPECT_EQ(PackagePool::getInstance()->getCount(9001), 4);
  // Values of the wrong type inside an accepted reply read as absent.
  deliver(R"({"action":"user.login","result":{"golds":"9","diamond":1.5,"energy":3000000000,
      "heros":[{"id":6,"level":"x"}],"package":{"supply":{"a":{"id":9001,"count":4}}}}})");
  frame();
  EXPECT_EQ(UserPool::getInstance()->golds, 500);
  EXPECT_EQ(PackagePool::getInstance()->getCount(9001), 4);
}
