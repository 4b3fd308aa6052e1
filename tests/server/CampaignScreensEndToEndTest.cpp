// The campaign as a player goes through it, against the reference game
// server started here on loopback: from the city's campaign building to the
// map, a check point, the formation, the battle on auto, the result and
// back to the map showing the new stars; a sweep of three with its results;
// a start the server refuses. Every wait for the server is on the wall
// clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/LS.h"
#include "App/SceneManager.h"
#include "CityFixture.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightLayer.h"
#include "Fight/FightResult.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UIMultiFightResult.h"
#include "View/Widget/UIManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// The strong team of the sample content.
const int kTeam[] = {1, 3, 43, 21, 11};

class CampaignScreensEndToEnd : public cityfx::CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    LS::getInstance()->prefix = "alice";  // what the login screen sets
  }

  // Alice's strong team at player level 30, then `more`, before she logs in.
  void prepare(const std::function<void(Json::Value&)>& more) {
    edit([&more](Json::Value& s) {
      for (int id : kTeam) s["heros"][std::to_string(id)] = heroDocument(id, 40, 4, 6);
      s["user_level"] = 30;
      more(s);
    });
  }
  static Json::Value passed(int id, int stars, int count) {
    Json::Value level(Json::objectValue);
    level["id"] = id;
    level["star"] = stars;
    level["count"] = count;
    return level;
  }
  static void tap(const std::string& name) { EXPECT_TRUE(engine::input::tapWidget(name)) << name; }

  // Into the city, to its left end, and onto the campaign building.
  UIBattleMap* openMap() {
    if (enterCity() == nullptr) return nullptr;
    dragCity(1200);
    EXPECT_TRUE(engine::input::tapWidget("fb_panel_2"));
    frames(30);  // the building's tap animation, then the map
    return dynamic_cast<UIBattleMap*>(UIManager::getInstance()->getPushUIByTag(UIBattleMap::kTag));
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
};

}  // namespace

TEST_F(CampaignScreensEndToEnd, FromTheCityThroughMapFormationAndBattleBackToTheMapWithTheNewStars) {
  prepare([](Json::Value& s) { s["check_point"]["normal"]["1001"] = passed(1001, 3, 1); });
  UIBattleMap* map = openMap();
  ASSERT_NE(map, nullptr);
  engine::RefPtr<UIBattleMap> keepMap(map);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 2u);  // over the city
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
  tap("start_button");  // a second tap while the start is out sends nothing: energy is spent once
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
  ASSERT_NE(openMap(), nullptr);
  FormationFactory::getInstance()->getFormationLS(Formation_Level)->insertHero(1);
  const Json::Value before = state();
  const int bagBefore = PackagePool::getInstance()->getCount(5001);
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
  ASSERT_NE(openMap(), nullptr);
  FormationFactory::getInstance()->getFormationLS(Formation_Level)->insertHero(1);
  tap("check_point_1002");
  tap("next_button");
  auto* formation = dynamic_cast<UIBattleFormation*>(engine::input::findWidget("UIBattleFormation"));
  ASSERT_NE(formation, nullptr);
  // the server knows the energy is gone; the client does not yet
  Json::Value s = state();
  s["energy"] = 0;
  ASSERT_TRUE(service->store().saveState(accountOf("alice"), s));
  tap("start_button");
  ASSERT_TRUE(formation->isBusy());
  ASSERT_TRUE(waitFor([formation] { return !formation->isBusy(); }));
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), "");  // not saved: nothing started
  EXPECT_TRUE(log.contains("server error:"));  // the generic error handling told the player
  // with the energy back the same button starts the battle
  s = state();
  s["energy"] = 60;
  ASSERT_TRUE(service->store().saveState(accountOf("alice"), s));
  tap("start_button");
  ASSERT_TRUE(waitFor([] { return SceneManager::getInstance()->isInBattle(); }));
  EXPECT_EQ(LS::getInstance()->getStringForKey("LevelFormation"), "1");
}
