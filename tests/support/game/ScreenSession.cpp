/*
 * Runs the game server and the client in one process and steps the client by running director
 * frames. The constructor starts the server before it connects the client, and login() has to
 * succeed before there are city screens to open. state() and edit() go to the service's store
 * directly, past the client, so the client sees a change only through a new login. The static
 * helpers work on the process-wide director, network manager and toast and keep nothing in the
 * session.
 */
#include "support/game/ScreenSession.h"

#include <gtest/gtest.h>

#include "App/AppDelegate.h"
#include "App/SceneManager.h"
#include "App/ShellServices.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/NetUi.h"
#include "View/Widget/MsgTips.h"
#include "core/GameServer.h"
#include "core/GameService.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "server/ServerFixture.h"
#include "support/TestEnv.h"

namespace {

int64_t accountId(vserver::GameService& service) {
  vserver::Account account;
  EXPECT_TRUE(service.store().findAccount(ScreenSession::kUser, &account));
  return account.id;
}

}  // namespace

// The service comes first because the server is built on a reference to it. The player is
// registered by a call on the service itself, so no client is needed yet; the password must stay
// the one login() sends.
ScreenSession::ScreenSession() {
  service_ = std::make_unique<vserver::GameService>(testServerConfig());
  EXPECT_TRUE(service_->start());
  server_ = std::make_unique<vserver::GameServer>(*service_);
  EXPECT_TRUE(server_->start());
  EXPECT_EQ(call(*service_, "user.register", credentials(kUser, "secret1"))["status"].asInt(), 0);

  engine::Director* director = engine::Director::getInstance();
  director->reset();
  // Frame and design size are equal, so one design unit is one pixel and EXACT_FIT stretches
  // nothing.
  director->setFrameSize(1024, 615);
  director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
  // the reset dropped the dispatcher's per-frame update
  NetHandlerManager::getInstance()->scheduleOnEngine();
  AppDelegate::setupSearchPaths();
  ShellServices::install();
  connectClient(*server_, ShellServices::getInstance());
}

// Requests still running get up to 15 s to finish before the server goes away under them. The
// server is then destroyed before the service it refers to.
ScreenSession::~ScreenSession() {
  EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
  NetUi::setDelegate(nullptr);
  server_.reset();
  service_.reset();
}

Json::Value ScreenSession::state() {
  Json::Value s;
  EXPECT_TRUE(service_->store().loadState(accountId(*service_), &s));
  return s;
}

void ScreenSession::edit(const std::function<void(Json::Value&)>& change) {
  Json::Value s = state();
  change(s);
  EXPECT_TRUE(service_->store().saveState(accountId(*service_), s));
}

bool ScreenSession::login() {
  bool done = false, failed = false;
  NetLogin request;
  request.addCallFunc([&] { done = true; });
  request.addFailedCallFunc([&](int, const std::string&) {
    failed = true;
    return true;
  });
  UserPool::getInstance()->user_name = kUser;
  request.doLogin(kUser, "secret1");
  // Either callback ends the wait, so a refused login returns false at once instead of using up
  // the 15 s.
  waitFor([&] { return done || failed; }, 15000);
  if (!done) return false;
  // into the city as the login screen goes, once its first requests are answered
  SceneManager::getInstance()->goMainScene();
  // Lets the city start and queue its first requests; without this frame the check below could
  // find an idle network too early.
  frames(1);
  return waitFor([] {
    // A queued request is not in flight yet, so both have to be clear.
    return !NetManager::getInstance()->isRequestInFlight() &&
           NetManager::getInstance()->queuedRequestCount() == 0;
  });
}

bool ScreenSession::waitFor(const std::function<bool()>& done, int ms) {
  return testenv::runFramesUntil(done, ms);
}

void ScreenSession::frames(int n) { engine::Director::getInstance()->runFrames(n); }

// A null root gives nullptr, so tapIn() and text() can be called for a screen that did not open.
engine::ui::Widget* ScreenSession::find(engine::Node* root, const std::string& name) {
  return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

bool ScreenSession::tapIn(engine::Node* root, const std::string& name) {
  engine::ui::Widget* w = find(root, name);
  if (w == nullptr) {
    ADD_FAILURE() << "no widget \"" << name << "\" to tap";
    return false;
  }
  return engine::input::tapWidget(w);
}

// Gives "" for a widget that is absent or no Text, so "" alone does not prove that the label is
// there.
std::string ScreenSession::text(engine::Node* root, const std::string& name) {
  auto* label = dynamic_cast<engine::ui::Text*>(find(root, name));
  return label ? label->getString() : std::string();
}

std::string ScreenSession::toast() {
  if (!MsgTips::getInstance()->isShowing()) return std::string();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return std::string();
  // the toast's text is a direct child of the running scene
  std::string found;
  // With several Text children the last one in child order wins.
  for (engine::Node* child : scene->getChildren()) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(child)) found = label->getString();
  }
  return found;
}

void ScreenSession::clearToast() {
  // The limit of 600 frames keeps a toast that stays up from hanging the test.
  for (int i = 0; i < 600 && MsgTips::getInstance()->isShowing(); ++i) frames(1);
}

const Json::Value& ScreenSession::lastRequest() { return NetMask::getInstance()->getSendBuffer(); }
