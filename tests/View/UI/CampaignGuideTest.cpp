// The new-player guide through the campaign screens, on the packaged
// content and by taps only: stage 5 from the first check point to three
// heroes in the formation, stage 6 to the start, the trial hall's pointed
// button, the map's way back to the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Data/Pool/GuideStagePool.h"
#include "GuideFixture.h"
#include "Net/NetSocket/NetMask.h"
#include "ScreenFixture.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UICavernsOfTime.h"
#include "View/UI/UICheckPointSelect.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/TouchHero.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/platform/DeviceClock.h"

namespace {

class CampaignGuide : public screenfx::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GameLayer::getInstance()->setMainDelegate(&city);
    UINewBee::getInstance()->setMainDelegate(&city);
  }
  void TearDown() override {
    GameLayer::getInstance()->setMainDelegate(nullptr);
    ScreenTest::TearDown();
  }
  static UIMask* guideMask() {
    return dynamic_cast<UIMask*>(GameLayer::getInstance()->getChildByTag(UINewBee::kMaskTag));
  }
  // Whether the guide's hole lies over the named widget's centre.
  static bool holeOver(const std::string& name) {
    UIMask* mask = guideMask();
    engine::ui::Widget* w = engine::input::findWidget(name);
    return mask != nullptr && w != nullptr &&
           mask->showAreaContainsPoint(mask->convertToNodeSpace(w->getWorldCenter()));
  }
  static int stage() { return UINewBee::getInstance()->getNewbeeStage(); }

  guidefx::RecordingCity city;
};

}  // namespace

TEST_F(CampaignGuide, StageFiveLeadsFromTheFirstCheckPointToThreeHeroesAndStageSixToTheStart) {
  give({{1, 10, 1, 1}, {3, 10, 1, 1}, {6, 10, 1, 1}, {9, 10, 1, 1}});
  GuideStagePool::getInstance()->stage = 4;
  ASSERT_EQ(stage(), 5);
  UIBattleMap::createNormalUI()->showSelf();
  frames(1);
  // step 50: only the first check point can be touched
  ASSERT_TRUE(holeOver("check_point_1001"));
  EXPECT_FALSE(engine::input::tapWidget("tc_zy_jy_button"));
  tap("check_point_1001");  // 51, then the window's 52 on its start button
  ASSERT_NE(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  EXPECT_TRUE(holeOver("next_button"));
  tap("next_button");  // 53, then the formation's 54 on its first portrait
  const HeroPool::HeroList order = HeroPool::getInstance()->getSortedAllHeros();
  std::vector<std::string> portraits;
  for (int i = 0; i < 3; ++i)
    portraits.push_back("list_hero_" + std::to_string(order[static_cast<size_t>(i)]->heroId));
  EXPECT_TRUE(holeOver(portraits[0]));
  // step 55 points at the next of the first three after each tap; the third ends stage 5
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(holeOver(portraits[static_cast<size_t>(i)])) << i;
    tap(portraits[static_cast<size_t>(i)]);
    frames(20);
  }
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 5);
  // stage 6: the start button is next, and starting saves the stage
  ASSERT_EQ(stage(), 6);
  EXPECT_TRUE(holeOver("start_button"));
  NetMask::getInstance()->removeMask();  // the stage save's reply (no server here) lifts its overlay
  tap("start_button");
  EXPECT_EQ(guideMask(), nullptr);
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 6);
}

TEST_F(CampaignGuide, WhileTheTrialTourPointsAtATrialOnlyThatOneOpens) {
  engine::DeviceClock::install(std::make_unique<engine::ManualClock>(2026, 1, 5, 12, 0, 0));  // Monday: 104
  UINewBee* guide = UINewBee::getInstance();
  guide->isDoit(180);  // the tour led from the building (steps 180, 181)
  guide->isDoit(181);
  UIHeroTrial* trial = UIHeroTrial::create();
  ASSERT_NE(trial, nullptr);
  UIManager::getInstance()->pushUI(trial);
  frames(1);
  ASSERT_EQ(trial->getGuideButton(), trial->getHallButton(104));
  EXPECT_NE(guideMask(), nullptr);
  tapIn(trial, "1_button");  // another trial: the guide's mask takes the tap
  frames(30);
  EXPECT_EQ(trial->getGuideButton(), trial->getHallButton(104));
  EXPECT_EQ(engine::input::findWidget("smallCheckpointSelectUI"), nullptr);
  tapIn(trial, "2_button");
  frames(30);
  EXPECT_EQ(guideMask(), nullptr);  // step 183
  EXPECT_TRUE(guide->hasDone(183));
  EXPECT_EQ(trial->getGuideButton(), nullptr);
  EXPECT_NE(engine::input::findWidget("smallCheckpointSelectUI"), nullptr);
}

TEST_F(CampaignGuide, TheFirstClearOfTheStoreTourPointsTheMapBackToTheCity) {
  for (int id = 1001; id <= 1006; ++id) pass(id, 3, 1);
  UIBattleMap* map = UIBattleMap::createNormalUI();
  ASSERT_NE(map, nullptr);
  map->showSelf();
  frames(1);
  // the result of the first clear of the store tour's check point
  UINewBee::getInstance()->setLeveId(UINewBee::getInstance()->getNewbeeLevelId(2));
  map->refreshLevelInfo(1006);  // step 220
  EXPECT_TRUE(holeOver("city_back_button"));
  tap("city_back_button");  // step 221: the city leads on to the store
  EXPECT_EQ(guideMask(), nullptr);
  EXPECT_NE(std::find(city.calls.begin(), city.calls.end(), "store tour"), city.calls.end());
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleMap::kTag), nullptr);
}
