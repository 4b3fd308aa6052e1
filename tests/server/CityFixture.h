// The main city as the player meets it: the real shell launched on the
// headless engine, the reference game server started here on loopback with
// the packaged content (or a changed copy both sides read, useConfig), both
// on one manual clock (2015-03-07 09:05:00 at the start, a Saturday) so that
// time passes only when a test lets it. "alice" is registered; a test
// shapes her stored state, logs in and enters the city, then plays through
// the input API. Header-only.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "App/AppDelegate.h"
#include "App/BaseScene.h"
#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "App/ShellServices.h"
#include "Data/DB/DBUtils.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/support/ScriptedPeer.h"
#include "ServerFixture.h"
#include "Update/UpdateSettings.h"
#include "View/UI/UIMain.h"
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

namespace cityfx {

// Counts the replies of one action that reached the client, then applies
// them as the registered handler does.
template <typename Handler>
class Counting : public Handler {
 public:
  explicit Counting(int* count) : count_(count) {}
  bool execute(const std::string& action, int status, const rapidjson::Value& result,
               const std::string& message) override {
    ++*count_;
    return Handler::execute(action, status, result, message);
  }

 private:
  int* count_;
};

// The shell's network face (tips as toasts, status 5 back to the login
// scene) with a loading overlay that takes no touches, so that a second tap
// reaches its button and the button's own latch is what stops it.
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
  void showMsgTips(const std::string& text) override { ShellServices::getInstance()->showMsgTips(text); }
  void goLoginScene() override { ShellServices::getInstance()->goLoginScene(); }
};

// The text of a named label inside `root`.
inline std::string textIn(engine::Node* root, const std::string& name) {
  auto* t =
      root ? dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(root, name)) : nullptr;
  return t ? t->getString() : "<no text " + name + ">";
}

// Taps a named widget inside `root` (for names two open windows share).
inline bool tapIn(engine::Node* root, const std::string& name) {
  engine::ui::Widget* w = root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
  return w && engine::input::tap(w->getWorldCenter());
}

// Requests of `action` the client has sent, by its log.
inline size_t sent(const engine::LogCapture& log, const std::string& action) {
  size_t n = 0;
  for (const std::string& line : log.lines()) {
    if (line.find("send value:") != std::string::npos && line.find("\"" + action + "\"") != std::string::npos)
      ++n;
  }
  return n;
}

class CityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = static_cast<engine::ManualClock*>(
        engine::DeviceClock::install(std::make_unique<engine::ManualClock>(2015, 3, 7, 9, 5, 0)));
    startServer(testServerConfig());
    engine::Director::getInstance()->setFrameSize(1024, 615);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    NetUi::setDelegate(&ui);
    NetManager::getInstance()->setServerHost("127.0.0.1");
    NetManager::getInstance()->setServerPort(server->port());
    // the city's notice from a content server nobody runs: refused at once
    engine::UserDefault::getInstance()->setStringForKey(
        UpdateSettings::kNoticeUrlKey,
        "http://127.0.0.1:" + std::to_string(ScriptedPeer::unusedPort()) + "/veltoNotice/Notice.txt");
    registerAlice();
  }
  void startServer(const vserver::ServerConfig& config) {
    server.reset();
    service = std::make_unique<vserver::GameService>(config);
    ASSERT_TRUE(service->start());
    engine::ManualClock* c = clock;
    service->setClock([c] { return static_cast<std::time_t>(c->microsecondsSinceEpoch() / 1000000); });
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    NetManager::getInstance()->setServerPort(server->port());
  }
  void registerAlice() {
    ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
    // past the staged guide, with a name: the tests that need otherwise say so
    edit([](Json::Value& s) {
      s["guide_complete_stage"] = 9;
      s["nickname"] = "阿丽丝";
    });
  }
  // Both sides read the packaged configuration with `sql` applied to a copy
  // of it in the test's folder: the client loads the copy, the server starts
  // again on it with alice registered anew. Before logging in.
  void useConfig(const std::string& sql) {
    const std::string copy = testenv::makeTempSubdir("config") + "/velto";
    testenv::writeFile(copy, testenv::readFile(testenv::packageDir() + "/velto/common/velto"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int applied = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_close(db);
    ASSERT_EQ(applied, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    ASSERT_TRUE(Utils::DBUtils::openDatabase(copy));
    vserver::ServerConfig config = testServerConfig();
    config.configDb = copy;
    startServer(config);
    registerAlice();
  }
  void TearDown() override {
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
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
  // Energy `energy` with the next point `remain` seconds away on the
  // server's clock (interval "energy_automatic_add", 300 s).
  void setEnergy(int energy, int remain) {
    const int64_t now = clock->microsecondsSinceEpoch() / 1000000;
    edit([&](Json::Value& s) {
      s["energy"] = energy;
      s["energy_remain_seconds"] = remain;
      s["private"]["energy_time"] = static_cast<Json::Int64>(now - (300 - remain));
    });
  }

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
  // Lets game time pass: frames of 1/60 s with the clock moving along.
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

  // As the login screen does it (the account name comes from the account
  // service's login).
  bool login(const std::string& user = "alice") {
    UserPool::getInstance()->user_name = user;
    bool done = false, failed = false;
    NetLogin request;
    request.addCallFunc([&] { done = true; });
    request.addFailedCallFunc([&](int, const std::string&) { return failed = true; });
    request.doLogin(user, "secret1");
    return waitFor([&] { return done || failed; }) && done;
  }
  // Logs in and goes to the city as the login screen does; the city once
  // its first requests were answered.
  UIMain* enterCity() {
    if (!login()) return nullptr;
    SceneManager::getInstance()->goMainScene();
    frames(1);
    EXPECT_TRUE(settle());
    return city();
  }
  static UIMain* city() { return dynamic_cast<UIMain*>(GameLayer::getInstance()->getMainDelegate()); }

  static std::string text(const std::string& name) {
    auto* t = dynamic_cast<engine::ui::Text*>(engine::input::findWidget(name));
    return t ? t->getString() : "<no text " + name + ">";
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
  // The first node of that name under GameLayer, or null.
  static engine::Node* shown(const std::string& name) {
    return GameLayer::getInstance()->findChildByName(name);
  }

  // Drags the city by `dx` design pixels (negative: towards its right end).
  static void dragCity(float dx) {
    engine::input::drag(engine::Vec2(512, 300), engine::Vec2(512 + dx, 300), 16);
    frames(1);  // the layers follow at the next draw
  }

  engine::LogCapture log;
  PassThroughUi ui;
  engine::ManualClock* clock = nullptr;
  AppDelegate app;
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
};

}  // namespace cityfx
