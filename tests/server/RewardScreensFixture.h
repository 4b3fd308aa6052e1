// The reward and social windows as the player meets them: the real shell
// launched on the headless engine, the reference game server started here
// on loopback with the packaged content, both on one manual clock, "alice"
// registered past the guide. A test shapes her stored state, logs in,
// enters the city, opens a window as the city does and plays it through the
// input API. A capturing proxy in front of the server's rules records every
// request and can hold a reply back until the test lets it go.
// Header-only.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/AppDelegate.h"
#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "App/ShellServices.h"
#include "App/TimeDefault.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/support/ScriptedPeer.h"
#include "ServerFixture.h"
#include "Update/UpdateSettings.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "core/GameServer.h"
#include "core/GameService.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace rewardfx {

// The shell's network face (tips as toasts) with a loading overlay that
// takes no touches, so that a second tap reaches its button and the
// screen's own latch is what stops it.
class PassThroughUi : public NetUiDelegate {
 public:
  class Overlay : public NetLoadingOverlay {
   public:
    void showLoading() override {}
    void remove() override {}
  };
  std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()>) override {
    return std::make_unique<Overlay>();
  }
  void showMsgTips(const std::string& text) override {
    tips.push_back(text);
    ShellServices::getInstance()->showMsgTips(text);
  }
  void goLoginScene() override {}
  std::vector<std::string> tips;
};

// Requests pass to the server's rules here; every request text is kept, and
// while held a reply waits (the test lets it go).
class CapturingProxy {
 public:
  explicit CapturingProxy(vserver::GameService& service)
      : peer_([this, &service](const std::string& text) {
          ++arrived_;
          while (held_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return ScriptedPeer::reply(service.handle(text));
        }) {}
  ~CapturingProxy() { stopping_ = true; }
  int port() const { return peer_.port(); }
  void hold(bool held) { held_ = held; }
  int arrived() const { return arrived_; }
  // The parsed requests of `action`, in order.
  std::vector<Json::Value> requests(const std::string& action = std::string()) const {
    std::vector<Json::Value> out;
    for (const std::string& text : peer_.requests()) {
      Json::Value r = parseJson(text);
      if (action.empty() || r["action"].asString() == action) out.push_back(r);
    }
    return out;
  }
  std::vector<std::string> texts() const { return peer_.requests(); }

 private:
  std::atomic<bool> held_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> arrived_{0};
  ScriptedPeer peer_;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);  // the server's local time is the manual clock's
    ::tzset();
    clock = static_cast<engine::ManualClock*>(
        engine::DeviceClock::install(std::make_unique<engine::ManualClock>(2015, 3, 7, 13, 0, 0)));
    service = std::make_unique<vserver::GameService>(testServerConfig());
    ASSERT_TRUE(service->start());
    engine::ManualClock* c = clock;
    service->setClock([c] { return static_cast<std::time_t>(c->microsecondsSinceEpoch() / 1000000); });
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    engine::Director::getInstance()->setFrameSize(1024, 615);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    NetUi::setDelegate(&ui);
    NetManager::getInstance()->setServerHost("127.0.0.1");
    NetManager::getInstance()->setServerPort(server->port());
    // the city's notice from a content server nobody runs: refused at once
    engine::UserDefault::getInstance()->setStringForKey(
        UpdateSettings::kNoticeUrlKey,
        "http://127.0.0.1:" + std::to_string(ScriptedPeer::unusedPort()) + "/veltoNotice/Notice.txt");
    ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
    edit([](Json::Value& s) {
      s["guide_complete_stage"] = 9;
      s["nickname"] = "阿丽丝";
    });
  }
  void TearDown() override {
    if (proxy) proxy->hold(false);
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
    proxy.reset();
  }

  // --- the server's side
  int64_t accountOf(const std::string& user) {
    vserver::Account a;
    EXPECT_TRUE(service->store().findAccount(user, &a)) << user;
    return a.id;
  }
  Json::Value state(const std::string& user = "alice") {
    Json::Value s;
    EXPECT_TRUE(service->store().loadState(accountOf(user), &s));
    return s;
  }
  void edit(const std::function<void(Json::Value&)>& change, const std::string& user = "alice") {
    Json::Value s = state(user);
    change(s);
    ASSERT_TRUE(service->store().saveState(accountOf(user), s));
  }
  // Another player, logged in; returns the session id.
  std::string join(const std::string& user, const std::string& nickname) {
    EXPECT_EQ(call(*service, "user.register", credentials(user, "secret1"))["status"].asInt(), 0);
    edit([&](Json::Value& s) { s["nickname"] = nickname; }, user);
    return call(*service, "user.login", credentials(user, "secret1"))["result"]["sessionid"].asString();
  }
  // The client talks to the capturing proxy from now on.
  CapturingProxy& useProxy() {
    proxy = std::make_unique<CapturingProxy>(*service);
    NetManager::getInstance()->setServerPort(proxy->port());
    return *proxy;
  }
  // Local date-time of the manual clock (and so of the server).
  void at(int year, int month, int day, int hour, int minute, int second) {
    clock->setLocal(year, month, day, hour, minute, second);
  }
  std::time_t now() const { return static_cast<std::time_t>(clock->microsecondsSinceEpoch() / 1000000); }

  // --- the client's side
  static void frames(int n) { engine::Director::getInstance()->runFrames(n); }
  // Frames until `done`, on a wall-clock bound; the manual clock stands.
  template <typename Done>
  static bool waitFor(Done done, int timeoutMs = 10000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Game time passes: frames of 1/60 s with the clock moving along.
  void pass(double seconds) {
    const int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 1; i <= n; ++i) {
      clock->advanceMicroseconds(i * 1000000LL / 60 - (i - 1) * 1000000LL / 60);
      frames(1);
    }
  }
  // Waits until nothing is queued or in flight.
  static bool settle() {
    return waitFor([] {
      return !NetManager::getInstance()->isRequestInFlight() &&
             NetManager::getInstance()->queuedRequestCount() == 0;
    });
  }
  // As the login screen does it, then the server's clock.
  bool login(const std::string& user = "alice") {
    UserPool::getInstance()->user_name = user;
    bool done = false, failed = false;
    NetLogin request;
    request.addCallFunc([&] { done = true; });
    request.addFailedCallFunc([&](int, const std::string&) { return failed = true; });
    request.doLogin(user, "secret1");
    if (!waitFor([&] { return done || failed; }) || !done) return false;
    TimeDefault::getInstance()->initTime();
    return settle();
  }
  bool enterCity() {
    if (!login()) return false;
    SceneManager::getInstance()->goMainScene();
    frames(1);
    return settle();
  }
  // A window put on a mask at z-order 999 as the city does; frames until
  // its opening animation has ended.
  static void showOnMask(engine::Node* window) {
    ASSERT_NE(window, nullptr);
    UIManager::getInstance()->showUI(UIHelper::addUIToMask(window), 999);
    frames(30);
  }
  // Whether `window` is still on the screen (its mask under GameLayer).
  static bool isShown(engine::Node* window) {
    for (engine::Node* n = window; n != nullptr; n = n->getParent()) {
      if (n == GameLayer::getInstance()) return true;
    }
    return false;
  }

  // A tap at the centre of `w`, through the touch dispatcher.
  static bool tap(engine::ui::Widget* w) {
    if (w == nullptr) return false;
    const bool claimed = engine::input::tap(w->getWorldCenter());
    frames(1);
    return claimed;
  }
  static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
    return engine::ui::Helper::seekWidgetByName(root, name);
  }
  static std::string text(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::ui::Text*>(find(root, name));
    return t ? t->getString() : "<no text " + name + ">";
  }
  static bool visible(engine::Node* root, const std::string& name) {
    engine::ui::Widget* w = find(root, name);
    return w != nullptr && w->isAncestorsVisible();
  }
  // Whether a text node showing `value` is anywhere on the running scene
  // (toasts are added to the scene itself).
  static bool sceneShows(const std::string& value) {
    std::function<bool(engine::Node*)> walk = [&](engine::Node* n) {
      auto* t = dynamic_cast<engine::ui::Text*>(n);
      if (t && t->isVisible() && t->getString() == value) return true;
      for (engine::Node* c : n->getChildren()) {
        if (walk(c)) return true;
      }
      return false;
    };
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && walk(scene);
  }

  engine::LogCapture log;
  PassThroughUi ui;
  engine::ManualClock* clock = nullptr;
  AppDelegate app;
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
  std::unique_ptr<CapturingProxy> proxy;
};

}  // namespace rewardfx
