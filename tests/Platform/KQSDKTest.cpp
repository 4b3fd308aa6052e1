// The role report sent to the channel SDK.
#include "Platform/KQSDK.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "App/GameLayer.h"
#include "App/ShellServices.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/UserPool.h"
#include "Platform/DesktopGameProxy.h"
#include "engine/base/Console.h"
#include "engine/base/JsonText.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// A text that does not parse fails the test but does not stop it; the caller goes on with whatever
// value is left.
Json::Value parsed(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(engine::json::parse(text, &v, &error)) << error << ": " << text;
  return v;
}

// Gives null when the proxy in use is of another type, so the tests assert on it before reading
// reports.
DesktopGameProxy* standIn() { return dynamic_cast<DesktopGameProxy*>(GameProxy::getInstance()); }

// The servers go in as 1, 5, 3. The highest id is neither first nor last, so a report that took
// the first or the last inserted server would show 1 or 3 instead of 5.
void playerAtLevel12() {
  UserPool* user = UserPool::getInstance();
  user->setUserLv(12);
  user->diamond = 300;
  user->vip_level = 2;
  user->nickname = "小明";
  KQPool::getInstance()->sdkUserId = "uid-77";
  ServerListPool* servers = ServerListPool::getInstance();
  servers->insertServer(1, 5000, "10.0.0.1", "1服", 43257, "流畅");
  servers->insertServer(5, 5000, "10.0.0.5", "5服", 43261, "新服");
  servers->insertServer(3, 5000, "10.0.0.3", "3服", 43259, "流畅");
}

}  // namespace

TEST(KQSDK, TheReportCarriesThePlayerAndTheNewestServerAsTexts) {
  playerAtLevel12();
  engine::LogCapture log;
  KQSDK::getInstance()->setKQSeverUserInfo("enterServer");

  ASSERT_NE(standIn(), nullptr);
  ASSERT_EQ(standIn()->getRoleReports().size(), 1u);
  const std::string& sent = standIn()->getRoleReports().back();
  EXPECT_TRUE(log.contains("userJson: " + sent));
  // The keys in the SDK's order.
  EXPECT_EQ(
      sent.rfind("{\"partyName\":\"无帮派\",\"balance\":\"300\",\"vip\":\"2\",\"_id\":\"enterServer\","
                 "\"roleLevel\":\"12\",\"roleName\":\"小明\",\"zoneName\":\"5服\",\"roleId\":\"uid-77\","
                 "\"zoneId\":\"5\"}",
                 0),
      0u)
      << sent;
  const Json::Value report = parsed(sent);
  // The numbers have to be texts too: a diamond count of 300 goes out as "300".
  for (const char* key :
       {"partyName", "balance", "vip", "_id", "roleLevel", "roleName", "zoneName", "roleId", "zoneId"}) {
    EXPECT_TRUE(report[key].isString()) << key;
  }
  EXPECT_EQ(report.size(), 9u);
}

TEST(KQSDK, ANicknameWithQuotesAndBackslashesStaysOneValue) {
  playerAtLevel12();
  // Pasted in without escaping, the first quote would end roleName and the rest would add a second
  // vip of 99. The checks want the nickname back byte for byte, vip still "2" and no tenth key.
  const std::string nickname = "a\",\"vip\":\"99\\\"}\n";
  UserPool::getInstance()->nickname = nickname;
  const Json::Value report = parsed(KQSDK::getInstance()->buildRoleJson("levelUp"));
  EXPECT_EQ(report["roleName"].asString(), nickname);
  EXPECT_EQ(report["vip"].asString(), "2");
  EXPECT_EQ(report["_id"].asString(), "levelUp");
  EXPECT_EQ(report.size(), 9u);
}

TEST(KQSDK, WithoutServersTheZoneHasItsPlaceholderName) {
  // The pools are singletons, so this case needs a server list that nothing has filled yet. The id
  // is then reported as "-1".
  UserPool::getInstance()->setUserLv(3);
  const Json::Value report = parsed(KQSDK::getInstance()->buildRoleJson("enterServer"));
  EXPECT_EQ(report["zoneName"].asString(), "游戏名称+1服");
  EXPECT_EQ(report["zoneId"].asString(), "-1");
}

TEST(KQSDK, ALevelUpReportsLevelUpThroughTheShell) {
  engine::LogCapture log;
  // The report is expected to come from the level change itself, so the shell services and a
  // running scene with the GameLayer have to be in place before the level moves.
  ShellServices::install();
  auto* director = engine::Director::getInstance();
  auto* scene = engine::Scene::create();
  scene->addChild(GameLayer::getInstance());
  director->runWithScene(scene);
  director->runFrames(1);
  playerAtLevel12();

  UserPool::getInstance()->setUserLv(13);
  ASSERT_NE(standIn(), nullptr);
  // One report in total: setting level 12 in playerAtLevel12 sent none, and the step from 12 to 13
  // sent this one.
  ASSERT_EQ(standIn()->getRoleReports().size(), 1u);
  const Json::Value report = parsed(standIn()->getRoleReports().back());
  EXPECT_EQ(report["_id"].asString(), "levelUp");
  EXPECT_EQ(report["roleLevel"].asString(), "13");  // the new level, not the one left behind
  EXPECT_EQ(report["zoneId"].asString(), "5");
  EXPECT_TRUE(log.contains("GameLayer::showUserLvUpUI:12, 13"));
}
