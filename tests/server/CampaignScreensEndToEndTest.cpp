// The campaign as a player goes through it, against the reference game
// server started here on loopback: the map opened in the main scene, a
// check point, the formation, the battle on auto, the result and back to
// the map showing the new stars; and a sweep of three with its results.
// Every wait for the server is on the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/LS.h"
#include "App/SceneManager.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightLayer.h"
#include "Fight/FightResult.h"
#include "Net/NetSocket/LoginActions.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/support/RecordingNetUi.h"
#include "ServerFixture.h"
#include "View/UI/ScreenFixture.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UIMultiFightResult.h"
#include "View/Widget/UIManager.h"
#include "core/GameServer.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// The strong team of the sample content.
const int kTeam[] = {1, 3, 43, 21, 11};

class CampaignScreensEndToEnd : public screenfx::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    game.start();
    LS::getInstance()->prefix = "alice";  // what the login screen sets
  }
  void TearDown() override {
    game.stop();
    ScreenTest::TearDown();
  }

  Json::Value state() { return storedState(*game.service, "alice"); }
  // Alice's strong team at player level 30, then `more`, before she logs in.
  void prepare(const std::function<void(Json::Value&)>& more) {
    Json::Value s = state();
    for (int id : kTeam) s["heros"][std::to_string(id)] = heroState(id, 40, 4, 6);
    s["user_level"] = 30;
    more(s);
    storeState(*game.service, "alice", s);
  }
  static Json::Value passed(int id, int stars, int count) {
    Json::Value level(Json::objectValue);
    level["id"] = id;
    level["star"] = stars;
    level["count"] = count;
    return level;
  }

  // Frames until `done`, on the wall clock; false after `seconds`.
  static bool waitFor(const std::function<bool()>& done, int seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void login() {
    NetLogin login;
    bool done = false;
    login.addCallFunc([&done] { done = true; });
    login.doLogin("alice", "secret1");
    ASSERT_TRUE(waitFor([&done] { return done; }));
  }
  // The main scene with the campaign map on its window stack.
  UIBattleMap* openMap() {
    SceneManager::getInstance()->goMainScene();
    frames(1);
    // FIXME: through the city's campaign building once the city is built.
    UIBattleMap* map = UIBattleMap::createNormalUI();
    EXPECT_NE(map, nullptr);
    if (map) map->showSelf();
    frames(1);
    return map;
  }
  template <typename T>
  static T* findBelow(engine::Node* root) {
    if (root == nullptr) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
      if (T* found = findBelow<T>(child)) return found;
    }
    return nullptr;
  }
  static engine::Node* running() { return engine::Director::getInstance()->getRunningScene(); }

  LoopbackGame game;
};

}  // namespace

TEST_F(CampaignScreensEndToEnd, FromTheMapThroughTheFormationAndTheBattleBackToTheMapWithTheNewStars) {
  prepare([](Json::Value& s) { s["check_point"]["normal"]["1001"] = passed(1001, 3, 1); });
  login();
  UIBattleMap* map = openMap();
  ASSERT_NE(map, nullptr);
  engine::RefPtr<UIBattleMap> keepMap(map);
  ASSERT_EQ(map->getLevelIcon(1002)->getChildByTag(UIBattleMap::kStarTag), nullptr);

  tap("check_point_1002");
  ASSERT_NE(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  tap("next_button");
  for (int id : kTeam) {
    tap("list_hero_" + std::to_string(id));
    frames(20);  // the portrait moves to its slot
  }
  ASSERT_EQ(FormationFactory::getInstance()->getFormationLS(Formation_Level)->getHeroIds().size(), 5u);
  const int energyBefore = UserPool::getInstance()->energy;
  tap("start_button");
  // a second tap while the start is out (the loading overlay may take it)
  // sends nothing: the energy below is spent once
  engine::input::tap(engine::input::findWidget("start_button")->getWorldCenter());
  ASSERT_TRUE(waitFor([] { return SceneManager::getInstance()->isInBattle(); }));
  EXPECT_EQ(UserPool::getInstance()->energy, energyBefore - 6);
  EXPECT_EQ(state()["energy"].asInt(), energyBefore - 6);
  // the team was saved once the server accepted the start
  const std::vector<int> saved =
      FormationFactory::getInstance()->getFormationLS(Formation_Level)->getHeroIds();
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), FormationLS::toText(saved));

  FightLayer* battle = findBelow<FightLayer>(running());
  ASSERT_NE(battle, nullptr);
  battle->setAutoFight(true);
  // frames as fast as they go while the battle runs; then the result waits
  // for the server's reply on the wall clock
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  FightResult* result = nullptr;
  while (!(result = findBelow<FightResult>(battle)) && std::chrono::steady_clock::now() < deadline) {
    frames(1);
    if (battle->isFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->isSuccess());
  const int stars = battle->getOutcome().stars;
  ASSERT_GE(stars, 1);
  EXPECT_EQ(state()["check_point"]["normal"]["1002"]["star"].asInt(), stars);

  frames(60 * 3);  // the window's panels appear
  tap("next_button");
  frames(1);
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  // back on the map: the new stars on the check point, the arrow moved on
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleMap::kTag), map);
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  EXPECT_TRUE(engine::input::findWidget("tc_zy_PageView")->isAncestorsVisible());
  auto* star =
      dynamic_cast<engine::ui::ImageView*>(map->getLevelIcon(1002)->getChildByTag(UIBattleMap::kStarTag));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getImagePath(), UIBattleMap::getStarIcon(stars));
  EXPECT_EQ(map->getArrow()->getParent(), map->getLevelIcon(1003)->getParent());
}

TEST_F(CampaignScreensEndToEnd, ASweepOfThreeUpdatesEnergyGoldExperienceAndTheBagAsTheReplySays) {
  prepare([](Json::Value& s) {
    s["check_point"]["normal"]["1001"] = passed(1001, 3, 1);
    s["vip_level"] = 1;
    s["energy"] = 20;  // three sweeps of 6
  });
  login();
  FormationFactory::getInstance()->getFormationLS(Formation_Level)->insertHero(1);
  const Json::Value before = state();
  const int bagBefore = PackagePool::getInstance()->getCount(5001);
  openMap();
  tap("check_point_1001");
  auto* info = dynamic_cast<UIBattleInfo*>(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag));
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(engine::input::findWidget("xinxi_saodang_panel")->isVisible());
  auto* sweep = dynamic_cast<engine::ui::Button*>(engine::input::findWidget("saodang_3_button"));
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(sweep->getTitleText(), "扫荡3次");
  tap("saodang_3_button");
  ASSERT_TRUE(waitFor([info] { return findBelow<UIMultiFightResult>(info) != nullptr; }));
  UIMultiFightResult* results = findBelow<UIMultiFightResult>(info);
  ASSERT_EQ(results->getRows().size(), 3u);

  // check point 1001 gives 120 gold, 6 experience and one equipment 5001 a run
  const Json::Value after = state();
  const UserPool* user = UserPool::getInstance();
  EXPECT_EQ(after["energy"].asInt(), before["energy"].asInt() - 18);
  EXPECT_EQ(user->energy, after["energy"].asInt());
  EXPECT_EQ(after["golds"].asInt(), before["golds"].asInt() + 3 * 120);
  EXPECT_EQ(user->golds, after["golds"].asInt());
  EXPECT_EQ(user->user_exp, after["user_exp"].asInt());
  EXPECT_EQ(PackagePool::getInstance()->getCount(5001), bagBefore + 3);
  for (UISubFightResult* row : results->getRows()) {
    EXPECT_EQ(row->getGold(), 120);
    EXPECT_EQ(row->getExperience(), 6);
    EXPECT_EQ(row->getItemIds(), std::vector<int>{5001});
  }
  // today's attempts as the server counts them, and the window refreshed with them
  const int fought = after["check_point"]["normal"]["1001"]["count"].asInt();
  EXPECT_GE(fought, 3);
  EXPECT_EQ(LevelPool::getInstance()->getLevel(1001)->count, fought);
  auto* limit = dynamic_cast<engine::ui::Text*>(engine::input::findWidget("limit_label"));
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->getString(), std::to_string(99 - fought) + "/99");
  // no energy is left for another sweep: the window says so and sends nothing
  EXPECT_EQ(info->getSweepCount(), 0);
}

TEST_F(CampaignScreensEndToEnd, AStartTheServerRefusesCanBeTriedAgain) {
  prepare([](Json::Value& s) { s["check_point"]["normal"]["1001"] = passed(1001, 3, 1); });
  login();
  FormationFactory::getInstance()->getFormationLS(Formation_Level)->insertHero(1);
  openMap();
  tap("check_point_1002");
  tap("next_button");
  auto* formation = dynamic_cast<UIBattleFormation*>(engine::input::findWidget("UIBattleFormation"));
  ASSERT_NE(formation, nullptr);
  // the server knows the energy is gone; the client does not yet
  Json::Value s = state();
  s["energy"] = 0;
  storeState(*game.service, "alice", s);
  tap("start_button");
  ASSERT_TRUE(formation->isBusy());
  ASSERT_TRUE(waitFor([formation] { return !formation->isBusy(); }));
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), "");  // not saved: nothing started
  EXPECT_FALSE(game.ui.tips.empty());                                   // the error tip
  // with the energy back the same button starts the battle
  s = state();
  s["energy"] = 60;
  storeState(*game.service, "alice", s);
  tap("start_button");
  ASSERT_TRUE(waitFor([] { return SceneManager::getInstance()->isInBattle(); }));
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), "1");
}
