// The hero list against the reference server: the owned heroes of a row
// first, then the obtainable ones with their fragments; a hero whose
// fragments are short shows where they drop (an open check point through
// the campaign map, on to its battle), one whose fragments are
// complete is summoned on both sides; and the guide's stage-8 tour through
// the list, the detail and the equipment window.
#include "View/UI/UIHero.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "App/FormationLS.h"
#include "App/SceneManager.h"
#include "Data/DB/HeroDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"
#include "View/UI/UIComboBox.h"
#include "View/UI/UIEqLevelUp.h"
#include "View/UI/UIEquipInfo.h"
#include "View/UI/UIGetHeroMsgBox.h"
#include "View/UI/UIGetStone.h"
#include "View/UI/UIHeroFrame.h"
#include "View/UI/UIMain.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIMask.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"

using herofx::bagEntry;
using herofx::kHero;

namespace {

// Each test seeds the server state through play(), opens the hero list and then drives it by
// widget names, pumping frames between a tap and the look at its result. Checks run on the
// widgets, on the client's pools and, after replied(), on the server's state, so a mismatch
// between the two sides shows up. Window pointers are fetched anew after each step that opens one.
// The drop-source tests share playWithTheSourceOpen and openSources, while the summon tests seed
// ten fragments so that the same tap leads to the summon box instead.
class UIHeroTest : public herofx::HeroScreensTest {
 protected:
  // Nine of hero 1's ten fragments (7001, dropping in hard check point
  // 2010), with 2010 open: passed, level 20, 60 energy.
  void playWithTheSourceOpen() {
    // Level 20 is above the required 17 and 60 energy covers the cost of 12, so neither stops the
    // battle. Nine fragments keep the hero one short, which is what makes a tap on its cell open
    // the sources.
    play([](Json::Value& s) {
      s["package"]["hero_broken"]["7001"] = bagEntry(7001, 9);
      s["user_level"] = 20;
      s["energy"] = 60;
      herofx::passCheckPoints(s, "hard", 2009, 2010);
    });
  }
  // Hero 1's fragment sources, as a tap on its cell opens them.
  static UIGetStone* openSources(UIHero* list) {
    // Null means that the tap failed or that another window came up, as happens with ten
    // fragments, so callers assert the result before using it.
    if (!ScreenSession::tapIn(list, "hero_broken_frame_1")) return nullptr;
    ScreenSession::frames(30);
    return window<UIGetStone>("UIGetStone");
  }
  static bool has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

}  // namespace

TEST_F(UIHeroTest, ATabShowsItsRowsOwnedHeroesFirstThenTheObtainableOnes) {
  // owned: 6 (back row) and 1 (front row); hero 9 is in the back row too,
  // hero 3 in the middle one
  play([](Json::Value& s) {
    // The whole entry of hero 6 is copied so that hero 1 has every field an owned hero needs. The
    // id inside it must then be changed, or the entry under key 1 would still name hero 6.
    s["heros"]["1"] = s["heros"][std::to_string(kHero)];
    s["heros"]["1"]["id"] = 1;
    s["heros"]["1"]["level"] = 9;
  });
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  // all: the higher level first
  ASSERT_EQ(list->getOwnedIds(), (std::vector<int>{1, kHero}));
  // Owning a hero takes it out of the obtainable ids, so no hero is listed twice.
  EXPECT_FALSE(has(list->getUnownedIds(), 1));
  EXPECT_TRUE(has(list->getUnownedIds(), 3));
  EXPECT_NE(ScreenSession::find(list, "hero_get_image"), nullptr);
  EXPECT_NE(ScreenSession::find(list, "hero_broken_frame_3"), nullptr);

  ASSERT_TRUE(ScreenSession::tapIn(list, "houpai_Button"));
  // A tab refills the list over several frames. Ids and cells are read only once isFilled() holds,
  // since an earlier look could see a partly built row.
  ASSERT_TRUE(ScreenSession::waitFor([list] { return list->isFilled(); }));
  EXPECT_EQ(list->getOwnedIds(), (std::vector<int>{kHero}));
  EXPECT_TRUE(has(list->getUnownedIds(), 9));
  EXPECT_FALSE(has(list->getUnownedIds(), 3)) << "hero 3 is in the middle row";
  // Looks for the cell itself, not just the id: hero 1 is owned but stands in the front row, so
  // its frame must be gone from the back row's tab.
  EXPECT_EQ(ScreenSession::find(list, "hero_frame_1"), nullptr);
  EXPECT_FALSE(ScreenSession::find(list, "houpai_Button")->isBright()) << "the chosen tab";

  ASSERT_TRUE(ScreenSession::tapIn(list, "qianpai_Button"));
  ASSERT_TRUE(ScreenSession::waitFor([list] { return list->isFilled(); }));
  EXPECT_EQ(list->getOwnedIds(), (std::vector<int>{1}));
  // Without this check the loop below would pass on an empty list without testing anything.
  EXPECT_FALSE(list->getUnownedIds().empty());
  // Position 0 is the front row.
  for (int id : list->getUnownedIds()) EXPECT_EQ(HeroDB(id).getPosition(), 0) << id;
}

TEST_F(UIHeroTest, TheCellsStandInTwoColumnsInsideTheListWithoutCoveringEachOther) {
  play();
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(ScreenSession::waitFor([list] { return list->isFilled(); }));
  engine::ui::Widget* view = ScreenSession::find(list, "scroll_view_panel");
  ASSERT_NE(view, nullptr);
  // The children's positions are relative to the inner container, so its rectangle starts at zero
  // and can be compared with theirs directly. It is the full scrollable area, not just the visible
  // part.
  const engine::Rect inner(engine::Vec2::ZERO,
                           static_cast<engine::ui::ScrollView*>(view)->getInnerContainerSize());
  std::vector<std::pair<std::string, engine::Rect>> cells;
  for (engine::Node* child : static_cast<engine::ui::ScrollView*>(view)->getInnerContainer()->getChildren()) {
    // rfind with position 0 is a prefix test. It takes owned and obtainable cells alike, while
    // hero_get_image shares the prefix without being a cell and is left out.
    if (child->getName().rfind("hero_", 0) != 0 || child->getName() == "hero_get_image") continue;
    // A node's position is that of its anchor point, so the anchor's share of the size is taken
    // off to get the lower left corner. A cell 200 wide with anchor 0.5 at x 300 starts at 300 -
    // 100 = 200.
    const engine::Vec2 origin =
        child->getPosition() - engine::Vec2(child->getAnchorPoint().x * child->getContentSize().width,
                                            child->getAnchorPoint().y * child->getContentSize().height);
    cells.emplace_back(child->getName(), engine::Rect(origin, child->getContentSize()));
  }
  // Three cells cannot fit in one row of two columns, so the checks below cover neighbours both
  // beside and beneath each other.
  ASSERT_GE(cells.size(), 3u) << "the owned hero and the obtainable ones";
  for (size_t i = 0; i < cells.size(); ++i) {
    const engine::Rect& a = cells[i].second;
    // The bounds are inclusive: a cell may touch the edge of the list.
    EXPECT_TRUE(a.getMinX() >= 0 && a.getMaxX() <= inner.getMaxX() && a.getMinY() >= 0 &&
                a.getMaxY() <= inner.getMaxY())
        << cells[i].first << " lies outside the list";
    // Starting at i + 1 compares each pair once and never a cell with itself.
    for (size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_FALSE(a.intersectsRect(cells[j].second)) << cells[i].first << " covers " << cells[j].first;
    }
  }
}

TEST_F(UIHeroTest, FragmentsShortShowWhereTheyDropAndCompleteOnesSummonTheHero) {
  // hero 1 takes ten 7001 and 1000 gold; 7001 drops in hard check point 2010
  play([](Json::Value& s) {
    // One fragment short while 1500 gold covers the price of 1000, so the fragments alone decide
    // which window the tap opens.
    s["package"]["hero_broken"]["7001"] = bagEntry(7001, 9);
    s["golds"] = 1500;
  });
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  auto* frame = dynamic_cast<UIHeroBrokenFrame*>(ScreenSession::find(list, "hero_broken_frame_1"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(ScreenSession::text(frame, "broken_number_label"), "9/10");
  ASSERT_TRUE(ScreenSession::tapIn(list, "hero_broken_frame_1"));
  ScreenSession::frames(30);
  auto* stone = window<UIGetStone>("UIGetStone");
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(ScreenSession::text(stone, "broken_number_label"), "9/10");
  // The buttons are numbered by place in this list, so with a single source check point 1 stands
  // for 2010 and button 2 must be hidden.
  ASSERT_EQ(stone->getSources(), (std::vector<int>{2010}));
  EXPECT_TRUE(ScreenSession::find(stone, "1_pin_jy_label")->isVisible()) << "a hard check point";
  EXPECT_EQ(ScreenSession::text(stone, "1_times_label"), "(3/3)");
  EXPECT_FALSE(ScreenSession::find(stone, "check_point_2_button")->isVisible());
  ASSERT_TRUE(ScreenSession::tapIn(stone, "stone_close_button"));
  ScreenSession::frames(30);

  // one more fragment: the summon box, then the hero on both sides
  restart();
  // Only the fragment count differs from the first half: ten of ten turns the same tap on the same
  // cell into a summon.
  play([](Json::Value& s) {
    s["package"]["hero_broken"]["7001"] = bagEntry(7001, 10);
    s["golds"] = 1500;
  });
  list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(list, "hero_broken_frame_1"));
  ScreenSession::frames(30);
  auto* box = window<UIGetHeroMsgBox>("UIGetHeroMsgBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ScreenSession::text(box, "gold_number_label"), "1000");
  ASSERT_TRUE(ScreenSession::tapIn(box, "yes_button"));
  ASSERT_TRUE(replied());
  // The state is taken after the reply, so it includes the summon: 1500 - 1000 = 500 gold and 10 -
  // 10 = 0 fragments.
  const Json::Value s = session().state();
  EXPECT_TRUE(s["heros"].isMember("1"));
  EXPECT_EQ(s["golds"].asInt(), 500);
  // A missing entry also reads as 0 in JsonCpp, so this holds whether the server keeps the used-up
  // entry or drops it.
  EXPECT_EQ(s["package"]["hero_broken"]["7001"]["count"].asInt(), 0);
  ASSERT_NE(HeroPool::getInstance()->getHero(1), nullptr);
  // The summon makes the list fill again. Hero 1 must then have moved from a fragment cell to an
  // owned one.
  ASSERT_TRUE(ScreenSession::waitFor([list] { return list->isFilled(); }));
  EXPECT_NE(ScreenSession::find(list, "hero_frame_1"), nullptr);
  EXPECT_EQ(ScreenSession::find(list, "hero_broken_frame_1"), nullptr);
  // the new hero's card is presented
  EXPECT_NE(root()->getChildByTag(UINewBee::kCardLayerTag), nullptr);
}

TEST_F(UIHeroTest, AnOpenDropSourceOpensItsCheckPointOnTheCampaignMapThroughToTheBattle) {
  // 7001 drops in hard check point 2010 (after 2009, from level 17, 12 energy)
  playWithTheSourceOpen();
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  UIGetStone* stone = openSources(list);
  ASSERT_NE(stone, nullptr);
  ASSERT_EQ(stone->getSources(), (std::vector<int>{2010}));

  ASSERT_TRUE(ScreenSession::tapIn(stone, "check_point_1_button"));
  ScreenSession::frames(1);
  auto* map = window<UIBattleMap>("UIBattleMap");
  ASSERT_NE(map, nullptr);
  // The map has to open on the hard side, since 2010 is a hard check point.
  EXPECT_EQ(map->getMapType(), UIBattleMap::kHard);
  auto* info = window<UIBattleInfo>("UIBattleInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(ScreenSession::text(info, "bt_label"), "风雷谷(精英)");
  EXPECT_FALSE(stone->isAncestorsVisible()) << "the sources' mask does not cover the map";
  // the check point's start reaches the formation through the map
  ASSERT_TRUE(ScreenSession::tapIn(info, "next_button"));
  ScreenSession::frames(1);
  auto* formation = window<UILevelFormation>("UIBattleFormation");
  ASSERT_NE(formation, nullptr);
  EXPECT_EQ(formation->getCheckPointId(), 2010);
  // The formation may come up with heroes already in it. The hero is tapped in only when it is
  // empty, because the start needs at least one.
  if (formation->getFormation()->getHeroIds().empty()) {
    ASSERT_TRUE(ScreenSession::tapIn(formation, "list_hero_" + std::to_string(kHero)));
    ScreenSession::frames(20);
  }
  ASSERT_FALSE(formation->getFormation()->getHeroIds().empty());
  ASSERT_TRUE(ScreenSession::tapIn(formation, "start_button"));
  ASSERT_TRUE(replied());
  const Json::Value s = session().state();
  EXPECT_EQ(s["private"]["battle"]["check_point_id"].asInt(), 2010);
  // The server takes the check point's 12 energy when the battle starts, which leaves 48.
  EXPECT_EQ(s["energy"].asInt(), 60 - 12);
  ScreenSession::frames(1);
  EXPECT_TRUE(SceneManager::getInstance()->isInBattle());
}

TEST_F(UIHeroTest, LeavingTheMapOfADropSourceDismissesTheSourcesWithTheirMask) {
  playWithTheSourceOpen();
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  // Counted with the list open but before the sources, so that any window or mask still there at
  // the end makes the number differ.
  const size_t cityChildren = root()->getChildrenCount();
  UIGetStone* stone = openSources(list);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(stone, "check_point_1_button"));
  ScreenSession::frames(1);
  auto* info = window<UIBattleInfo>("UIBattleInfo");
  ASSERT_NE(info, nullptr);
  // The way back takes two steps: the first button closes the check point's window and uncovers
  // the map, the second leaves the map itself.
  ASSERT_TRUE(ScreenSession::tapIn(info, "city_back_button"));
  ScreenSession::frames(1);
  auto* map = window<UIBattleMap>("UIBattleMap");
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(map, "city_back_button"));
  ScreenSession::frames(30);
  EXPECT_EQ(window<UIBattleMap>("UIBattleMap"), nullptr);
  EXPECT_EQ(window<UIGetStone>("UIGetStone"), nullptr);
  EXPECT_EQ(root()->getChildrenCount(), cityChildren) << "no mask is left behind";
  // the hero list takes touches again
  EXPECT_NE(openSources(list), nullptr);
}

TEST_F(UIHeroTest, ADropSourceNotPassedYetOnlyTipsAndOpensNothing) {
  // Fragments alone are seeded here; no check point is passed, which is the difference from
  // playWithTheSourceOpen.
  play([](Json::Value& s) { s["package"]["hero_broken"]["7001"] = bagEntry(7001, 9); });
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  UIGetStone* stone = openSources(list);
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(stone, "check_point_1_button"));
  EXPECT_EQ(ScreenSession::toast(), "关卡尚未开启");
  // The same single frame after which the open source shows its map, so finding no window here
  // means that none was opened.
  ScreenSession::frames(1);
  EXPECT_EQ(window<UIBattleMap>("UIBattleMap"), nullptr);
  EXPECT_EQ(window<UIBattleInfo>("UIBattleInfo"), nullptr);
  EXPECT_NE(window<UIGetStone>("UIGetStone"), nullptr) << "the sources stay open";
}

TEST_F(UIHeroTest, ASummonTheGoldDoesNotCoverClosesTheBoxAndSendsNothing) {
  play([](Json::Value& s) {
    s["package"]["hero_broken"]["7001"] = bagEntry(7001, 10);
    // One gold below the price of 1000, with the fragments complete, so only the gold can refuse
    // the summon.
    s["golds"] = 999;
  });
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(list, "hero_broken_frame_1"));
  ScreenSession::frames(30);
  auto* box = window<UIGetHeroMsgBox>("UIGetHeroMsgBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(box, "yes_button"));
  EXPECT_EQ(ScreenSession::toast(), "金币不足");
  ScreenSession::frames(30);
  EXPECT_EQ(window<UIGetHeroMsgBox>("UIGetHeroMsgBox"), nullptr);
  // There is no wait for a reply because no request goes out: the client refuses by itself, and
  // the server's heroes stay as they were.
  EXPECT_NE(ScreenSession::lastAction(), "hero.create");
  EXPECT_FALSE(session().state()["heros"].isMember("1"));
}

TEST_F(UIHeroTest, TheStageEightTourLeadsThroughTheListTheHeroAndItsEquipment) {
  // The current stage is the one after the last completed, so 7 starts the tour at stage 8.
  play([](Json::Value& s) { s["guide_complete_stage"] = 7; });
  ASSERT_EQ(UINewBee::getInstance()->getNewbeeStage(), 8);
  UIHero* list = openList();
  ASSERT_NE(list, nullptr);
  // 84: a hole over the first portrait, where it is shown
  auto* mask = dynamic_cast<UIMask*>(root()->getChildByTag(UINewBee::kMaskTag));
  // The mask is looked up by its tag again at each step of the tour, so a check never relies on a
  // pointer from an earlier step.
  ASSERT_NE(mask, nullptr);
  engine::ui::Widget* frame = ScreenSession::find(list, "hero_frame_" + std::to_string(kHero));
  ASSERT_NE(frame, nullptr);
  // The widget's world centre must lie in the hole, which ties the hole to where the portrait is
  // really drawn and not to a fixed spot.
  EXPECT_TRUE(mask->showAreaContainsPoint(frame->getWorldCenter()));
  ASSERT_TRUE(ScreenSession::tapIn(list, "hero_frame_" + std::to_string(kHero)));
  UIHeroMain* main = window<UIHeroMain>("UIHeroMain");
  ASSERT_NE(main, nullptr);
  // 85 took the hole away; 86 points at slot 1
  auto* slotMask = dynamic_cast<UIMask*>(root()->getChildByTag(UINewBee::kMaskTag));
  ASSERT_NE(slotMask, nullptr);
  engine::ui::Widget* slot = ScreenSession::find(main, "1_item_panel");
  EXPECT_TRUE(slotMask->showAreaContainsPoint(slot->getWorldCenter()));
  ASSERT_TRUE(ScreenSession::tapIn(main, "1_item_panel"));
  ScreenSession::frames(30);
  auto* info = window<UIEquipInfo>("UIEquipInfo");
  ASSERT_NE(info, nullptr);
  // 88 points at the window's button; 89 wears 5001 and 90 points at the close button
  auto* buttonMask = dynamic_cast<UIMask*>(root()->getChildByTag(UINewBee::kMaskTag));
  ASSERT_NE(buttonMask, nullptr);
  EXPECT_TRUE(buttonMask->showAreaContainsPoint(ScreenSession::find(info, "mixin_button")->getWorldCenter()));
  ASSERT_TRUE(ScreenSession::tapIn(info, "mixin_button"));
  ASSERT_TRUE(replied());
  ScreenSession::frames(30);
  // Slot 1 on the screen is index 0 of the server's wear array.
  EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["wear"][0]["id"].asInt(), 5001);
  auto* closeMask = dynamic_cast<UIMask*>(root()->getChildByTag(UINewBee::kMaskTag));
  ASSERT_NE(closeMask, nullptr);
  EXPECT_TRUE(closeMask->showAreaContainsPoint(ScreenSession::find(main, "close_button")->getWorldCenter()));
  ASSERT_TRUE(ScreenSession::tapIn(main, "close_button"));
  EXPECT_TRUE(list->isVisible());
  // 92 points at the list's return button; 93 saves the stage
  ASSERT_TRUE(engine::input::tapWidget("city_back_button"));
  // The client's pool has the new stage right after the tap, while the server learns of it by a
  // request, so its side is waited for.
  EXPECT_EQ(GuideStagePool::getInstance()->stage, 8);
  ASSERT_TRUE(
      ScreenSession::waitFor([this] { return session().state()["guide_complete_stage"].asInt() == 8; }));
  EXPECT_EQ(root()->getChildByTag(UINewBee::kMaskTag), nullptr);
}

TEST_F(UIHeroTest, TheCityOpensTheHeroListCraftingAndTheEquipmentStarScreen) {
  // the equipment building opens at level 20
  play([](Json::Value& s) { s["user_level"] = 20; });
  // Opening a screen from the city takes a varying number of frames, so this polls for the widget
  // up to a limit instead of pumping a fixed count.
  const auto pushed = [](const char* name) {
    return ScreenSession::waitFor([name] { return ScreenSession::find(root(), name) != nullptr; }, 3000);
  };
  const struct {
    const char* button;
    const char* window;
  } menu[] = {{"city_right_1_button", "UIHero"}, {"city_right_3_button", "UICombine"}};
  // Each round has to end back in the city with a stack of 1, since the next one starts from the
  // city's side menu.
  for (const auto& entry : menu) {
    SCOPED_TRACE(entry.window);
    // back in the city the side menu opens by itself
    auto* city = dynamic_cast<UIMain*>(GameLayer::getInstance()->getMainDelegate());
    ASSERT_NE(city, nullptr);
    // The button is tapped only while the menu is closed, as the menu may already have opened by
    // itself.
    if (!city->getComboBox()->isOpen()) ASSERT_TRUE(engine::input::tapWidget("right_button_down"));
    ScreenSession::frames(40);
    ASSERT_TRUE(engine::input::tapWidget(entry.button));
    ASSERT_TRUE(pushed(entry.window));
    EXPECT_EQ(UIManager::getInstance()->getStackSize(), 2u);
    ASSERT_TRUE(ScreenSession::tapIn(ScreenSession::find(root(), entry.window), "city_back_button"));
    EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
    ScreenSession::frames(10);
  }
  engine::ui::Widget* building = ScreenSession::find(root(), "eq_up_panel_7");
  ASSERT_NE(building, nullptr);
  // the city scrolls to bring the building under the finger
  const float dx = 512 - building->getWorldCenter().x;
  // The drag moves the city by the building's distance from x 512. With the building at 812, dx is
  // -300 and the finger goes from 512 to 212, which brings the building to 512.
  engine::input::drag(engine::Vec2(512, 300), engine::Vec2(512 + dx, 300), 16);
  ScreenSession::frames(2);
  ASSERT_TRUE(engine::input::tapWidget("eq_up_panel_7"));
  ASSERT_TRUE(pushed("UIEqLevelUp"));
  auto* screen = window<UIEqLevelUp>("UIEqLevelUp");
  ASSERT_NE(screen, nullptr);
  // No hero was chosen on the way in, so the screen has to pick one itself, here hero 6.
  EXPECT_EQ(screen->getHeroId(), kHero);
  ASSERT_TRUE(ScreenSession::tapIn(screen, "city_back_button"));
  EXPECT_EQ(UIManager::getInstance()->getStackSize(), 1u);
}
