// The reward and social windows as the player meets them, in the city of
// the city tests (the shell on the headless engine, the reference game
// server on loopback, one manual clock): a test shapes alice's stored
// state, enters the city, opens a window as the city does and plays it
// through the input API. A capturing proxy in front of the server's rules
// records every request and can hold a reply back until the test lets it
// go. Header-only.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/TimeDefault.h"
#include "CityFixture.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"

namespace rewardfx {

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
  // The parsed requests of `action` (all when empty), in order.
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

class ScreenTest : public cityfx::CityTest {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);  // the server's local time is the manual clock's
    ::tzset();
    cityfx::CityTest::SetUp();
  }
  void TearDown() override {
    if (proxy) proxy->hold(false);
    cityfx::CityTest::TearDown();
    proxy.reset();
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

  // A login and the server's clock, as the city has them.
  bool login(const std::string& user = "alice") { return cityfx::CityTest::login(user) && syncClock(); }
  bool enterCity() { return cityfx::CityTest::enterCity() != nullptr && syncClock(); }
  static bool syncClock() {
    TimeDefault::getInstance()->initTime();
    return settle();
  }
  // A window put on a mask at z-order 999 as the city does; frames until
  // its opening animation has ended.
  static void showOnMask(engine::Node* window) {
    ASSERT_NE(window, nullptr);
    UIManager::getInstance()->showUI(UIHelper::addUIToMask(window), 999);
    frames(30);
  }
  // Whether `window` is still on the screen (under GameLayer).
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
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
  }
  using cityfx::CityTest::text;
  static std::string text(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::ui::Text*>(find(root, name));
    return t ? t->getString() : "<no text " + name + ">";
  }
  static bool visible(engine::Node* root, const std::string& name) {
    engine::ui::Widget* w = find(root, name);
    return w != nullptr && w->isAncestorsVisible();
  }

  std::unique_ptr<CapturingProxy> proxy;
};

}  // namespace rewardfx
