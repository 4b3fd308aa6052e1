// The dungeon halls by the server's weekday, their small check points and
// the closed ones' window, on the packaged content.
#include "View/UI/UICavernsOfTime.h"

#include <functional>
#include <memory>

#include "App/TimeDefault.h"
#include "ScreenFixture.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UICheckPointSelect.h"
#include "View/UI/UIPayEnergy.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/UIManager.h"
#include "engine/platform/DeviceClock.h"

namespace {

// Sets the weekday through the device clock, opens a hall, and finds the windows that come up over
// it. The weekday has to be set before the hall is opened, as the tests below do.
class DungeonTest : public screenfx::ScreenTest {
 protected:
  // Sunday 4 January 2026 plus `weekday` days, at noon (the server clock
  // is the device clock here).
  static void setWeekday(int weekday) {
    // Weekdays run from 0 for Sunday to 6 for Saturday, so the dates go from 4 to 10 January and
    // stay within one month. Noon keeps the time well away from the change of day.
    engine::DeviceClock::install(std::make_unique<engine::ManualClock>(2026, 1, 4 + weekday, 12, 0, 0));
    ASSERT_EQ(TimeDefault::getInstance()->getServerWeekday(), weekday);
  }
  template <typename Hall>
  Hall* openHall() {
    Hall* hall = Hall::create();
    EXPECT_NE(hall, nullptr);
    if (hall) UIManager::getInstance()->pushUI(hall);
    frames(1);
    return hall;
  }
  // The window a hall put on a mask, or null.
  template <typename W>
  static W* onMask() {
    // Walks the tree under the game layer depth first, a parent before its children, and keeps the
    // first node of the wanted type. The masked windows are looked for here and not by tag on the
    // UI stack, where the check point window is found.
    W* found = nullptr;
    // The lambda calls itself, so it needs a named std::function that it can capture by reference.
    std::function<void(engine::Node*)> seek = [&](engine::Node* n) {
      if (found) return;
      if (auto* w = dynamic_cast<W*>(n)) found = w;
      for (engine::Node* c : n->getChildren()) seek(c);
    };
    seek(GameLayer::getInstance());
    return found;
  }
};

}  // namespace

TEST_F(DungeonTest, OnEachWeekdayExactlyThatDaysHallsAreOpen) {
  struct Case {
    int weekday;
    bool time101, time102, trial103, trial104, trial105;
  };
  // Sunday opens all five halls. On each other day one time hall and one trial are open: 101 on
  // days 1, 3 and 5 and 102 on 2, 4 and 6, while 103, 104 and 105 take turns every three days.
  const Case cases[] = {
      {0, true, true, true, true, true},    {1, true, false, false, true, false},
      {2, false, true, true, false, false}, {3, true, false, false, false, true},
      {4, false, true, false, true, false}, {5, true, false, true, false, false},
      {6, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weekday);
    // Both halls are created anew after the clock is set, so no button keeps its state from the
    // day before.
    setWeekday(c.weekday);
    UICavernsOfTime* time = openHall<UICavernsOfTime>();
    ASSERT_NE(time, nullptr);
    // A closed hall's button is grey but still there, so the grey state is negated to compare it
    // with the table.
    EXPECT_EQ(!GrayRender::isGray(time->getHallButton(101)), c.time101);
    EXPECT_EQ(!GrayRender::isGray(time->getHallButton(102)), c.time102);
    UIManager::getInstance()->popUI();
    UIHeroTrial* trial = openHall<UIHeroTrial>();
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(!GrayRender::isGray(trial->getHallButton(103)), c.trial103);
    EXPECT_EQ(!GrayRender::isGray(trial->getHallButton(104)), c.trial104);
    EXPECT_EQ(!GrayRender::isGray(trial->getHallButton(105)), c.trial105);
    UIManager::getInstance()->popUI();
  }
}

TEST_F(DungeonTest, AClosedHallShowsWhenItOpensAndWhatItGives) {
  setWeekday(2);  // Tuesday: 101 is closed
  openHall<UICavernsOfTime>();
  tap("1_button");
  frames(30);
  auto* closed = onMask<bigCheckPointNoEnableUI>();
  ASSERT_NE(closed, nullptr);
  // The tap on a closed hall must bring up the notice instead of the choice of check points, not
  // both.
  EXPECT_EQ(onMask<smallCheckpointSelectUI>(), nullptr);
  EXPECT_EQ(text("name_label"), "时光之穴·金币");
  EXPECT_EQ(text("description_label"), "每周特定日子开放。");
  EXPECT_TRUE(shown("1_item_panel"));  // medium experience potions; the gold is no icon
  EXPECT_FALSE(shown("2_item_panel"));
}

TEST_F(DungeonTest, AnOpenHallListsItsCheckPointsByPlaceAndGreysThoseAboveThePlayersLevel) {
  setWeekday(1);  // Monday: 101 is open
  UserPool::getInstance()->setUserLv(20);
  openHall<UICavernsOfTime>();
  tap("1_button");
  frames(30);
  auto* choice = onMask<smallCheckpointSelectUI>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->getDungeonType(), 2);
  EXPECT_EQ(text("energy_count_label"), "6");
  // At level 20 the needs 14 and 18 are met, so buttons 1 and 2 are in colour and 3 to 6 are grey.
  const int needs[] = {14, 18, 22, 26, 30, 34};
  for (int k = 1; k <= smallCheckpointSelectUI::kChoices; ++k) {
    engine::ui::Widget* button =
        engine::ui::Helper::seekWidgetByName(choice->getRoot(), std::to_string(k) + "_button");
    ASSERT_NE(button, nullptr);
    // The tag carries the check point id, 3001 to 3006 in the order of the places; the first
    // button leads to 3001 below.
    EXPECT_EQ(button->getTag(), 3000 + k);
    EXPECT_EQ(GrayRender::isGray(button), needs[k - 1] > 20) << k;
  }
  auto* first =
      dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(choice->getRoot(), "1_button"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getTitleText(), "时光之穴·金币 1");

  // The hall underneath has a 1_button as well, so taps from here on name the window they are
  // meant for.
  tapIn(choice, "3_button");  // needs level 22
  EXPECT_EQ(takeToast(), "等级达到22级方能开启该关卡");
  // low on energy: the energy purchase comes up instead
  UserPool::getInstance()->energy = 5;
  // Check point 3001 costs 6 energy and the player has 5, so no check point window may open.
  tapIn(choice, "1_button");
  UIPayEnergy* purchase = onMask<UIPayEnergy>();
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  // Closes the purchase together with its mask, so that the choice underneath can be tapped again.
  UIManager::getInstance()->closeUIWithMask(purchase, false);

  UserPool::getInstance()->energy = 60;
  tapIn(choice, "1_button");
  auto* info = dynamic_cast<UIBattleInfo*>(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getCheckPointId(), 3001);
  // its start opens the timer formation
  tap("next_button");
  // The formations share one widget name, so the name finds the window and the cast tells which
  // kind it is.
  EXPECT_NE(dynamic_cast<UITimerFormation*>(engine::input::findWidget("UIBattleFormation")), nullptr);
}

TEST_F(DungeonTest, ATrialCheckPointTakesTheTrainingFormation) {
  setWeekday(0);
  smallCheckpointSelectUI* choice = smallCheckpointSelectUI::create(104);
  ASSERT_NE(choice, nullptr);
  // This choice is not added to any parent, so the reference is what keeps it alive during the
  // test.
  engine::RefPtr<smallCheckpointSelectUI> keep(choice);
  EXPECT_EQ(choice->getDungeonType(), 3);
  // Calls the delegate method that the check point window would call, so no hall, energy or level
  // is involved. The dungeon type 3 leads to the training formation, where type 2 led to the timer
  // one.
  choice->goBattleFormationUI(4007);
  EXPECT_NE(dynamic_cast<UITrainingFormation*>(engine::input::findWidget("UIBattleFormation")), nullptr);
}

TEST_F(DungeonTest, WhileTheGuidePointsAtATrialOnlyThatTrialReacts) {
  // On Sunday all trials are open, so a tap without effect can be due only to the guide.
  setWeekday(0);
  UIHeroTrial* trial = openHall<UIHeroTrial>();
  ASSERT_NE(trial, nullptr);
  trial->setGuideButton(trial->getHallButton(104));
  // The first button belongs to trial 103, not to the guided 104. It and the back button must both
  // be ignored, or the player could leave the guided path.
  tapIn(trial, "1_button");
  tapIn(trial, "city_back_button");
  frames(30);
  EXPECT_EQ(onMask<smallCheckpointSelectUI>(), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);  // still open
  tapIn(trial, "2_button");
  frames(30);
  auto* choice = onMask<smallCheckpointSelectUI>();
  ASSERT_NE(choice, nullptr);
  // The guided tap also ends the guide, so the hall reacts normally afterwards.
  EXPECT_EQ(trial->getGuideButton(), nullptr);
}
