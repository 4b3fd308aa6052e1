// Shared fixture of the login screen's tests: the three reference servers
// in this process on loopback (the game server, recording the actions it is
// asked for; the account service, listing the servers a test gives it; the
// content server, with version 1 published and already unpacked, so there
// is no download unless a test publishes more), the real desktop channel
// stand-in, and the game started as the host starts it. The test then plays
// through the engine's input API. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/BaseScene.h"
#include "App/Hex.h"
#include "Net/Http/NetHttpManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Platform/DesktopGameProxy.h"
#include "Update/AssetsManager.h"
#include "View/UI/UILoginMain.h"
#include "account/AccountService.h"
#include "core/GameServer.h"
#include "core/GameService.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "server/AccountFixture.h"
#include "server/ServerFixture.h"
#include "support/TestEnv.h"
#include "support/game/ContentFixture.h"

namespace loginfx {

// `count` listed servers named "1服", "2服", ..., each with its own port
// from `firstPort` on and the status text "状态<n>".
inline std::vector<vserver::GameServerEntry> servers(int count, int firstPort) {
  std::vector<vserver::GameServerEntry> list;
  for (int i = 0; i < count; ++i) {
    vserver::GameServerEntry entry;
    entry.address = "127.0.0.1";
    entry.port = firstPort + i;
    entry.name = std::to_string(i + 1) + "服";
    entry.status = "状态" + std::to_string(i + 1);
    list.push_back(entry);
  }
  return list;
}

// The text of the named Text widget on screen; "<none>" when there is none.
inline std::string text(const std::string& name) {
  auto* label = dynamic_cast<engine::ui::Text*>(engine::input::findWidget(name));
  return label ? label->getString() : "<none>";
}

// The named widget is on screen: it exists and it and its ancestors are
// visible.
inline bool shown(const std::string& name) {
  engine::ui::Widget* w = engine::input::findWidget(name);
  return w != nullptr && w->isVisible() && w->isAncestorsVisible();
}

// The text of the toast on screen (MsgTips puts it on the running scene
// at z-order 999); empty when none shows.
inline std::string toast() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return std::string();
  for (engine::Node* n : scene->getChildren()) {
    auto* t = dynamic_cast<engine::ui::Text*>(n);
    if (t != nullptr && t->getLocalZOrder() == 999) return t->getString();
  }
  return std::string();
}

inline UILoginMain* loginScreen() {
  return dynamic_cast<UILoginMain*>(engine::input::findWidget("UILoginMain"));
}

inline bool inCity() {
  return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

class LoginWorld {
 public:
  LoginWorld() {
    gameConfig.channelKey = key;
    gameConfig.insecureDevKey = false;
    startGameServer();
    // What the client has unpacked is what the content server offers.
    content.publish("1", {{"velto/login_marker.txt", "1"}});
    engine::UserDefault::getInstance()->setStringForKey(
        AssetsManager::kCurrentVersionKey + content.packageUrl(), "1");
    GameProxy::setInstance(std::make_unique<DesktopGameProxy>());
  }
  ~LoginWorld() { EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000)); }

  void startGameServer() {
    server.reset();
    service = std::make_unique<vserver::GameService>(gameConfig);
    ASSERT_TRUE(service->start());
    service->setRequestHook([this](const Json::Value& request) {
      std::lock_guard<std::mutex> lock(mutex);
      requests.push_back(request);
      if (onRequest) onRequest(request);
    });
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
  }
  int gamePort() const { return server->port(); }
  // One listed server: the game server here.
  std::vector<vserver::GameServerEntry> local(const std::string& name = "本地服") const {
    vserver::GameServerEntry entry;
    entry.address = "127.0.0.1";
    entry.port = gamePort();
    entry.name = name;
    return {entry};
  }

  // A new account service listing `list` (misbehaving as asked on
  // "/server/info"), and the client's settings pointing at it.
  void startAccounts(std::vector<vserver::GameServerEntry> list,
                     vserver::FailureMode failure = vserver::FailureMode::None, int failureCount = 0,
                     int delayMs = 0) {
    if (accounts) accounts->stop();
    vserver::AccountConfig config = testAccountConfig();
    config.channelKey = key;
    config.servers = std::move(list);
    config.failure = failure;
    config.failurePath = AccountProtocol::kServerInfoPath;
    config.failureCount = failureCount;
    config.failureDelayMs = delayMs;
    accounts = std::make_unique<vserver::AccountService>(config);
    ASSERT_TRUE(accounts->start());
    engine::UserDefault::getInstance()->setIntegerForKey(NetHttpManager::kPortSetting, accounts->port());
  }
  int serverListRequests() const { return accounts->requestCount(AccountProtocol::kServerInfoPath); }

  // The actions the game server was asked for, in order.
  std::vector<std::string> actions() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    for (const Json::Value& r : requests) names.push_back(r["action"].asString());
    return names;
  }
  Json::Value request(size_t i) const {
    std::lock_guard<std::mutex> lock(mutex);
    return i < requests.size() ? requests[i] : Json::Value();
  }
  void forgetRequests() {
    std::lock_guard<std::mutex> lock(mutex);
    requests.clear();
  }

  // The game as the host starts it: the login scene, signing in at once.
  void launch() {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director::getInstance()->mainLoop();
  }
  static DesktopGameProxy* standIn() { return dynamic_cast<DesktopGameProxy*>(GameProxy::getInstance()); }

  // Frames until the enter screen shows, on a bounded wall clock.
  static bool waitForEnterScreen(int timeoutMs = 15000) {
    return testenv::runFramesUntil([] { return shown("go_game_button"); }, timeoutMs);
  }
  // Frames until the city runs and every request the login queued has
  // been answered.
  static bool waitForCity(int timeoutMs = 20000) {
    return testenv::runFramesUntil(
        [] {
          return inCity() && !NetManager::getInstance()->isRequestInFlight() &&
                 NetManager::getInstance()->queuedRequestCount() == 0;
        },
        timeoutMs);
  }

  const std::string key = "login-" + Hex::random(16);
  vserver::ServerConfig gameConfig = testServerConfig();
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
  std::unique_ptr<vserver::AccountService> accounts;
  ContentFixture content;
  AppDelegate app;

  mutable std::mutex mutex;  // guards requests and onRequest (server threads)
  std::vector<Json::Value> requests;
  // Runs on the server's thread as a request arrives, before its answer.
  std::function<void(const Json::Value& request)> onRequest;
};

}  // namespace loginfx
