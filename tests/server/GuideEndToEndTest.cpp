// The guide's stage against the reference server started here: a new
// account starts at stage 1, each stage save is one request the server
// keeps (never moving back), and the next login resumes at the saved stage
// + 1; completing the guide grants its heroes once.
#include <gtest/gtest.h>

#include "Data/DB/UserGuideDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Net/NetSocket/Actions/AccountActions.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/SessionManager.h"
#include "Net/support/RecordingNetUi.h"
#include "Net/support/ScriptedPeer.h"
#include "ServerFixture.h"
#include "View/UI/UINewBee.h"
#include "core/GameServer.h"
#include "engine/base/Console.h"

namespace {

class GuideEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    config = testServerConfig();
    startServer();
    ASSERT_EQ(call(*service, "user.register", credentials("alice", "secret1"))["status"].asInt(), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(NetManager::getInstance()->waitForWorkers(15000));
    NetUi::setDelegate(nullptr);
    SessionManager::getInstance()->clear();
    UINewBee::destroyInstance();
    GuideStagePool::destroyInstance();
    HeroPool::getInstance()->clear();
  }
  void startServer() {
    server.reset();
    service = std::make_unique<vserver::GameService>(config);
    ASSERT_TRUE(service->start());
    server = std::make_unique<vserver::GameServer>(*service);
    ASSERT_TRUE(server->start());
    connectClient(*server, &ui);
  }
  bool login() {
    bool done = false;
    NetLogin request;
    request.addCallFunc([&] { done = true; });
    request.doLogin("alice", "secret1");
    return runFramesUntil([&] { return done; }, 10000);
  }
  int serverStage() {
    vserver::Account a;
    Json::Value s;
    EXPECT_TRUE(service->store().findAccount("alice", &a));
    EXPECT_TRUE(service->store().loadState(a.id, &s));
    return s["guide_complete_stage"].asInt();
  }
  // Waits until the server holds `stage` (the save has no callback).
  bool serverReaches(int stage) {
    return runFramesUntil(
        [&] { return !NetManager::getInstance()->isRequestInFlight() && serverStage() == stage; }, 10000);
  }

  engine::LogCapture log;
  vserver::ServerConfig config;
  std::unique_ptr<vserver::GameService> service;
  std::unique_ptr<vserver::GameServer> server;
  RecordingNetUi ui;
};

TEST_F(GuideEndToEnd, StageSavesReachTheServerAndTheNextLoginResumesAfterThem) {
  ASSERT_TRUE(login());
  UINewBee* guide = UINewBee::getInstance();
  EXPECT_EQ(guide->getNewbeeStage(), 1) << "a new account starts the staged tour";

  guide->SaveNewbeeStage(1);
  EXPECT_EQ(guide->getNewbeeStage(), 2) << "at once, before the reply";
  ASSERT_TRUE(serverReaches(1));
  guide->SaveNewbeeStage(3);
  ASSERT_TRUE(serverReaches(3));
  // An older save arriving late does not move the server back.
  NetGuideStage late;
  late.doGuideStage(2);
  ASSERT_TRUE(runFramesUntil([] { return !NetManager::getInstance()->isRequestInFlight(); }, 10000));
  EXPECT_EQ(serverStage(), 3);

  // A new run of the program on a restarted server.
  UINewBee::destroyInstance();
  GuideStagePool::destroyInstance();
  SessionManager::getInstance()->clear();
  startServer();
  ASSERT_TRUE(login());
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 3);
  EXPECT_EQ(UINewBee::getInstance()->getNewbeeStage(), 4);
  EXPECT_TRUE(ui.tips.empty());
}

TEST_F(GuideEndToEnd, CompletingTheGuideGrantsItsHeroesOnce) {
  ASSERT_TRUE(login());
  bool done = false;
  NetUserGuide complete;
  complete.addCallFunc([&] { done = true; });
  complete.doFinishGuide();
  ASSERT_TRUE(runFramesUntil([&] { return done; }, 10000));
  for (int k = 0; k < 3; ++k) {
    const int hero = UINewBee::getInstance()->getNewbeeHeroData(k);
    EXPECT_NE(HeroPool::getInstance()->getHero(hero), nullptr) << "guide hero " << k << ": " << hero;
  }
  int status = 0;
  NetUserGuide again;
  again.addFailedCallFunc([&](int code, const std::string&) {
    status = code;
    return true;
  });
  again.doFinishGuide();
  ASSERT_TRUE(runFramesUntil([&] { return status != 0; }, 10000));
  EXPECT_EQ(status, 8);
}

}  // namespace
