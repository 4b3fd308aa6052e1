// The new-player guide's steps in the real city, against the reference
// server: the start of the staged tour, a level tour of a building, the
// side menu at stage 8 and the task tour of the first guide check point,
// played through the input API.
#include <gtest/gtest.h>

#include "App/GameLayer.h"
#include "CityFixture.h"
#include "View/UI/CityScreens.h"
#include "View/UI/UIComboBox.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UITop.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/ui/ScrollView.h"

namespace {

using cityfx::CityTest;

// The guide is a singleton shared with the running city, so the tests read its mask and bubble
// through this accessor without opening anything themselves.
UINewBee* guide() { return UINewBee::getInstance(); }

// The saved stage has to be set before enterCity, because the guide picks its step from the state
// it finds on login. From a saved 0, stage 1 is already stored on the server once the city is up,
// while getNewbeeNumber has moved on to 2. The checks therefore cover both the hero card of stage
// 1 and the locked city of stage 2.
TEST_F(CityTest, ANewPlayerSeesTheFirstHeroThenTheDrawHall) {
  edit([](Json::Value& s) { s["guide_complete_stage"] = 0; });  // stage 1 after login
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(guide()->isOpen());
  EXPECT_NE(GameLayer::getInstance()->getChildByTag(UINewBee::kCardLayerTag), nullptr) << "the hero card";
  EXPECT_EQ(state()["guide_complete_stage"].asInt(), 1);
  EXPECT_EQ(main->getNewbeeNumber(), 2);
  // stage 2: the city stands still over the draw hall
  EXPECT_FALSE(main->getComboBox()->isVisible());
  // The inner container is 1536 wide, so at x = -512 its right edge falls on 1024.
  EXPECT_FLOAT_EQ(main->getScrollView()->getInnerContainerSize().width, 1024 * 1.5f);
  EXPECT_TRUE(main->isScrollLocked());
  EXPECT_NEAR(main->getScrollView()->getInnerContainerPosition().x, -512, 0.5f) << "at the right end";
  UIMask* mask = guide()->getGuideMask();
  ASSERT_NE(mask, nullptr);
  engine::ui::Widget* hall = main->getBuilding("choujiang_panel_11");
  // The building lies inside the scrolled container, so its own position says nothing about the
  // screen. Converting its origin to world space includes the scroll offset, which is what the
  // mask's rectangle is compared with.
  const engine::Vec2 onScreen = hall->convertToWorldSpace(engine::Vec2(0, 0));
  EXPECT_NEAR(mask->getShowRect().origin.x, onScreen.x, 0.5f) << "the hole lies over the building";
  EXPECT_NEAR(mask->getShowRect().origin.y, onScreen.y, 0.5f);
}

TEST_F(CityTest, TheArenaTourHoldsTheCityUntilTheBuildingIsTapped) {
  edit([](Json::Value& s) { s["user_level"] = 10; });
  int arenas = 0;
  // The hook replaces the arena screen with an empty node and counts the calls, so the test can
  // tell that the building's handler ran exactly once.
  cityScreens().pvp = [&arenas] {
    ++arenas;
    return engine::Node::create();
  };
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  // The level tour is started directly with the level as argument; the player's saved level is set
  // to the same 10 beforehand.
  GameLayer::getInstance()->doNewbeeLv(10);
  EXPECT_TRUE(main->isScrollLocked());
  EXPECT_NEAR(main->getScrollView()->getInnerContainerPosition().x, -1024, 0.5f);
  ASSERT_NE(guide()->getGuideMask(), nullptr);
  // A long drag is tried while the lock is on. The position must still be -1024 afterwards, which
  // shows that the lock stops the player's scrolling and not only the guide's own.
  dragCity(1000);
  EXPECT_NEAR(main->getScrollView()->getInnerContainerPosition().x, -1024, 0.5f) << "locked";
  // The refused tap comes before the accepted one on purpose: a tap through the hole ends the tour
  // and removes the mask that is being tested.
  EXPECT_FALSE(engine::input::tapWidget("rank_panel_8")) << "the mask holds every other touch";
  ASSERT_TRUE(engine::input::tapWidget("pvp_panel_6")) << "through the hole";
  frames(30);
  EXPECT_EQ(arenas, 1);
  EXPECT_EQ(guide()->getGuideMask(), nullptr);
  EXPECT_FALSE(main->isScrollLocked());
}

// Unlike the arena tour, this one points at a button and not at a building. No frames run between
// the tap and the checks, so both the removal of the mask and the opening of the exchange have to
// happen within the tap itself.
TEST_F(CityTest, TheGoldTourEndsOnTheGoldButton) {
  edit([](Json::Value& s) { s["user_level"] = 12; });
  ASSERT_NE(enterCity(), nullptr);
  GameLayer::getInstance()->doNewbeeLv(12);
  ASSERT_NE(guide()->getGuideMask(), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("gold_Button"));
  EXPECT_EQ(guide()->getGuideMask(), nullptr);
  EXPECT_NE(shown("UIPayGold"), nullptr) << "the gold exchange opens";
}

TEST_F(CityTest, AtStageEightThePullButtonLeadsToTheHeroButton) {
  // A saved stage of 7 makes 8 the stage to be played.
  edit([](Json::Value& s) { s["guide_complete_stage"] = 7; });
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(guide()->getGuideBubble(), nullptr) << "step 80 on the pull button";
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  UIMask* mask = guide()->getGuideMask();
  ASSERT_NE(mask, nullptr) << "step 82: the hole over the hero button";
  engine::ui::Widget* pull = main->getComboBox()->getPullButton();
  // At this moment the menu is still opening, so the hole's place is checked against the pull
  // button: its y less its height and a gap of 20. With a button 80 high, the hole would start 100
  // below the button's position.
  EXPECT_NEAR(mask->getShowRect().origin.y, pull->getPositionY() - (pull->getContentSize().height + 20),
              0.5f);
  frames(40);  // the menu has opened
  ASSERT_TRUE(engine::input::tapWidget("city_right_1_button"));
  EXPECT_EQ(guide()->getGuideMask(), nullptr);
  EXPECT_TRUE(log.contains("the hero list has not landed yet"));
}

TEST_F(CityTest, TheFirstClearOfTheTaskCheckPointShowsTheWayToTheTasks) {
  UIMain* main = enterCity();
  ASSERT_NE(main, nullptr);
  int tasks = 0;
  cityScreens().openTask = [&tasks] { ++tasks; };
  // Handing the guide the id of its first check point starts the task tour without a battle being
  // fought.
  guide()->setLeveId(guide()->getNewbeeLevelId(1));
  ASSERT_NE(guide()->getGuideBubble(), nullptr) << "step 210 on the pull button";
  ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
  ASSERT_NE(guide()->getGuideMask(), nullptr) << "step 212: the hole over the task button";
  frames(40);
  ASSERT_TRUE(engine::input::tapWidget("city_right_4_button"));
  EXPECT_EQ(guide()->getGuideMask(), nullptr);
  EXPECT_EQ(tasks, 1);
  // Choosing the task button ends the tour but must leave the side menu open.
  EXPECT_TRUE(main->getComboBox()->isOpen());
}

}  // namespace
