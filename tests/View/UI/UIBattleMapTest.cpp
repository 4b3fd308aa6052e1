// The campaign map on the packaged content (normal maps 1 and 2 of eight
// check points each, hard maps alike), driven by taps.
#include "View/UI/UIBattleMap.h"

#include <functional>
#include <utility>

#include "ScreenFixture.h"
#include "View/UI/UIBattleFormation.h"
#include "View/UI/UICavernsOfTime.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/UIManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"

namespace {

// Opens the map and reads back what it drew: the arrow's place, the stars on an icon, the pages.
// The helpers find these through positions and tags in the node tree, so they depend on how the
// map places its arrow and tags its icons.
class BattleMapTest : public screenfx::ScreenTest {
 protected:
  // The map puts itself up through showSelf, so no pushUI is needed. Progress has to be in the
  // level pool before this call, since pages, stars and arrow are expected to be right after a
  // single frame.
  UIBattleMap* openNormal() {
    UIBattleMap* map = UIBattleMap::createNormalUI();
    EXPECT_NE(map, nullptr);
    if (map) map->showSelf();
    frames(1);
    return map;
  }
  // Passes the normal check points from 1001 up to and including last, each with three stars and
  // one attempt used, so last + 1 becomes the next one to play.
  static void passUpTo(int last) {
    for (int id = 1001; id <= last; ++id) pass(id, 3, 1);
  }
  // The check point whose icon carries the arrow, or -1.
  static int arrowOver(UIBattleMap* map) {
    // The arrow is a sibling of the icons and holds no reference to its check point, so the match
    // is made by position: it stands at the middle of an icon's top edge. An icon of 80 by 60 at
    // (100, 200) would have its arrow at (140, 260). The tag of the matching icon is the check
    // point id.
    engine::Node* arrow = map->getArrow();
    if (arrow == nullptr) return -1;
    for (engine::Node* sibling : arrow->getParent()->getChildren()) {
      const engine::Size size = sibling->getContentSize();
      if (sibling != arrow &&
          arrow->getPosition() == sibling->getPosition() + engine::Vec2(size.width / 2, size.height)) {
        return sibling->getTag();
      }
    }
    return -1;
  }
  static std::string starOf(UIBattleMap* map, int checkPointId) {
    // The empty string stands both for an icon without a star picture and for an icon that does
    // not exist, so it is no proof that the icon is there.
    engine::ui::Widget* icon = map->getLevelIcon(checkPointId);
    auto* star =
        icon ? dynamic_cast<engine::ui::ImageView*>(icon->getChildByTag(UIBattleMap::kStarTag)) : nullptr;
    return star ? star->getImagePath() : "";
  }
};

}  // namespace

TEST_F(BattleMapTest, ANewPlayerSeesTheFirstMapWithTheArrowOnTheFirstCheckPoint) {
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getTag(), UIBattleMap::kTag);
  // The content holds two normal maps, but a map gets its page only once the player has reached
  // it. With one page there is nothing to turn to, so both page buttons are hidden.
  EXPECT_EQ(map->getPageCount(UIBattleMap::kNormal), 1);
  EXPECT_EQ(text("tc_zy_bt_label"), "第一章 烽烟初起");
  EXPECT_FALSE(shown("tc_zy_up_button"));
  EXPECT_FALSE(shown("tc_zy_down_button"));
  EXPECT_TRUE(map->getPageView(UIBattleMap::kNormal)->isVisible());
  EXPECT_FALSE(map->getPageView(UIBattleMap::kHard)->isVisible());
  EXPECT_EQ(arrowOver(map), 1001);
  // only the first check point can be played; the others are greyed
  EXPECT_FALSE(GrayRender::isGray(map->getLevelIcon(1001)));
  // A map has eight check points, so 1008 is the last one on this page.
  for (int id = 1002; id <= 1008; ++id) EXPECT_TRUE(GrayRender::isGray(map->getLevelIcon(id))) << id;
  EXPECT_EQ(starOf(map, 1001), "");
}

TEST_F(BattleMapTest, IconsCarryTheStarsWonAndTheArrowThePointToPlayNext) {
  pass(1001, 3, 1);
  pass(1002, 1, 1);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  // The number in the picture's name is the number of stars won, so 1001 and 1002 must differ
  // here.
  EXPECT_EQ(starOf(map, 1001), "battle/check_star_3.png");
  EXPECT_EQ(starOf(map, 1002), "battle/check_star_1.png");
  EXPECT_EQ(starOf(map, 1003), "");
  EXPECT_EQ(arrowOver(map), 1003);
  EXPECT_FALSE(GrayRender::isGray(map->getLevelIcon(1003)));
  // 1003 is open because 1002 is passed, even with one star; 1004 stays grey until 1003 is passed.
  EXPECT_TRUE(GrayRender::isGray(map->getLevelIcon(1004)));
}

TEST_F(BattleMapTest, ClearingTheLastCheckPointOfMapOneOpensPageTwo) {
  // Leaves exactly one check point of the first map open, so the second page must not exist yet.
  passUpTo(1007);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->getPageCount(UIBattleMap::kNormal), 1);
  EXPECT_FALSE(shown("tc_zy_down_button"));
  // the battle result of 1008 comes back to the map
  pass(1008, 2, 1);
  // The call carries only the id, so the new stars have to be in the level pool before it. The map
  // already on the screen is updated in place: star, page count, page button and arrow all follow
  // without opening it again.
  map->refreshLevelInfo(1008);
  EXPECT_EQ(starOf(map, 1008), "battle/check_star_2.png");
  EXPECT_EQ(map->getPageCount(UIBattleMap::kNormal), 2);
  EXPECT_TRUE(shown("tc_zy_down_button"));
  EXPECT_EQ(arrowOver(map), 1009);
  EXPECT_FALSE(GrayRender::isGray(map->getLevelIcon(1009)));
  tap("tc_zy_down_button");
  // Gives the page time to finish turning before the index and the title are read.
  frames(20);
  EXPECT_EQ(map->getCurPageIndex(), 1);
  EXPECT_EQ(text("tc_zy_bt_label"), "第二章 群雄逐鹿");
  // Page two is the last, so the way down disappears and the way up appears, the reverse of page
  // one.
  EXPECT_TRUE(shown("tc_zy_up_button"));
  EXPECT_FALSE(shown("tc_zy_down_button"));
  tap("tc_zy_up_button");
  frames(20);
  EXPECT_EQ(map->getCurPageIndex(), 0);
  EXPECT_EQ(text("tc_zy_bt_label"), "第一章 烽烟初起");
}

TEST_F(BattleMapTest, OpensOnTheMapOfTheNextCheckPointOrOfTheOneAskedFor) {
  // Two check points into the second map, which begins at 1009, so the next one to play is 1011 on
  // page index 1.
  passUpTo(1010);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getPageCount(UIBattleMap::kNormal), 2);
  EXPECT_EQ(map->getCurPageIndex(), 1);
  EXPECT_EQ(arrowOver(map), 1011);
  UIManager::getInstance()->popUI();

  // from an item's where-to-get window: the map of that check point, the
  // arrow on it
  UIBattleMap* focus = UIBattleMap::create(1003);
  ASSERT_NE(focus, nullptr);
  focus->showSelf();
  frames(1);
  // Both pages exist and progress points to 1011 on the second, yet the check point asked for
  // decides the page and the arrow.
  EXPECT_EQ(focus->getCurPageIndex(), 0);
  EXPECT_EQ(arrowOver(focus), 1003);
}

TEST_F(BattleMapTest, ALevelTooLowIsToldALockedCheckPointDoesNothingAndAnOpenOneOpensItsWindow) {
  // Passing 1003 unlocks 1004 but not 1005, so the first tap can be refused only for the level and
  // the later tap on 1005 only for the missing pass.
  passUpTo(1003);
  UserPool::getInstance()->setUserLv(6);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  tap("check_point_1004");  // needs level 7
  EXPECT_EQ(takeToast(), "等级达到7级方能开启该关卡");
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  // Raised far above the need of 1004, so that the level no longer explains a refusal.
  UserPool::getInstance()->setUserLv(30);
  tap("check_point_1005");  // its required check point is not passed
  // A locked check point gives no message at all, unlike one whose level is too high.
  EXPECT_EQ(takeToast(), "");
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag), nullptr);
  tap("check_point_1004");
  auto* info = dynamic_cast<UIBattleInfo*>(UIManager::getInstance()->getPushUIByTag(UIBattleInfo::kTag));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getCheckPointId(), 1004);
  // start opens the campaign formation over it
  tap("next_button");
  EXPECT_TRUE(shown("tc_zy_rank_panel"));
  // Both windows call their back button by the same name, so the same tap is repeated and closes
  // the topmost window each time: first the formation, then the check point window.
  tap("city_back_button");  // the formation
  tap("city_back_button");  // the check point window
  EXPECT_TRUE(shown("tc_zy_PageView"));
}

TEST_F(BattleMapTest, TheTabsSwitchBetweenTheNormalAndTheHardMaps) {
  passUpTo(1002);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(widget("tc_zy_pt_button")->isHighlighted());
  tap("tc_zy_jy_button");
  EXPECT_EQ(map->getMapType(), UIBattleMap::kHard);
  EXPECT_TRUE(widget("tc_zy_jy_button")->isHighlighted());
  EXPECT_FALSE(widget("tc_zy_pt_button")->isHighlighted());
  EXPECT_FALSE(map->getPageView(UIBattleMap::kNormal)->isVisible());
  EXPECT_TRUE(map->getPageView(UIBattleMap::kHard)->isVisible());
  EXPECT_EQ(text("tc_zy_bt_label"), "精英 烽烟初起");
  // Progress is kept apart for the two kinds: passing 1001 and 1002 moves the normal arrow to 1003
  // but leaves the hard one on its first check point.
  EXPECT_EQ(arrowOver(map), 2001);
  tap("tc_zy_pt_button");
  EXPECT_EQ(map->getMapType(), UIBattleMap::kNormal);
  // The arrow reported is the one of the type now shown, so it has to return to 1003 with the tab.
  EXPECT_EQ(arrowOver(map), 1003);
}

TEST_F(BattleMapTest, AWhereToGetLinkOpensOnlyPassedCheckPointsAndClosesItsSourceOnReturn) {
  // Nothing is passed yet, so the link must give a message and no map. The source is null here
  // because it is not needed for a refusal.
  EXPECT_EQ(UIBattleMap::showFromSource(1003, nullptr), nullptr);
  EXPECT_EQ(takeToast(), "关卡尚未开启");
  passUpTo(1003);
  // The map takes this widget off its parent when it closes. The RefPtr keeps it alive past that
  // point, so that its parent can still be read at the end.
  engine::RefPtr<engine::ui::Widget> source = engine::ui::Widget::create();
  GameLayer::getInstance()->addChild(source.get(), 999);
  bool returned = false;
  UIBattleMap* map = UIBattleMap::showFromSource(1003, source.get());
  ASSERT_NE(map, nullptr);
  // The lambda refers to a local variable, which is fine because the tap below runs it before the
  // test ends.
  map->setReturnCallback([&returned] { returned = true; });
  frames(1);
  tap("city_back_button");
  EXPECT_TRUE(returned);
  EXPECT_EQ(source->getParent(), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getPushUIByTag(UIBattleMap::kTag), nullptr);
}

TEST_F(BattleMapTest, EachTypeOpensOnItsOwnCurrentMap) {
  // Clears the whole first hard map and nothing of the normal campaign, so the two types have
  // different current pages and a shared page index would show.
  for (int id = 2001; id <= 2008; ++id) LevelPool::getInstance()->insertHardLevel(id, 3, 1);
  UIBattleMap* map = openNormal();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getCurPageIndex(), 0);
  tap("tc_zy_jy_button");
  EXPECT_EQ(map->getPageCount(UIBattleMap::kHard), 2);
  EXPECT_EQ(map->getCurPageIndex(), 1);
  EXPECT_EQ(text("tc_zy_bt_label"), "精英 群雄逐鹿");
  EXPECT_EQ(arrowOver(map), 2009);
}

TEST_F(BattleMapTest, EveryCampaignWindowCoversTheScreenFromItsLowerLeftCorner) {
  // The table holds functions, not windows, so each window is created only in its own turn, after
  // the one before it has been popped.
  const std::vector<std::pair<const char*, std::function<engine::Node*()>>> windows = {
      {"map", [] { return UIBattleMap::createNormalUI(); }},
      {"check point", [] { return UIBattleInfo::create(1001); }},
      {"formation", [] { return UILevelFormation::create(1001); }},
      {"time dungeon", [] { return UICavernsOfTime::create(); }},
      {"hero trial", [] { return UIHeroTrial::create(); }},
  };
  for (const auto& [what, make] : windows) {
    engine::Node* window = make();
    ASSERT_NE(window, nullptr) << what;
    UIManager::getInstance()->pushUI(window);
    frames(1);
    // The window's own origin must fall on the screen's origin. A window placed by its middle
    // would fail here even with the right size.
    EXPECT_EQ(window->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0)) << what;
    EXPECT_EQ(window->getContentSize(), engine::Size(1024, 615)) << what;
    // the back button stands where its layout puts it on the screen
    engine::ui::Widget* back = engine::ui::Helper::seekWidgetByName(window, "city_back_button");
    ASSERT_NE(back, nullptr) << what;
    // The position of a node is that of its anchor in its parent's space. For a button anchored at
    // its middle, both ways must lead to the same point on the screen; a shift between them would
    // put touches beside the picture.
    EXPECT_EQ(back->getWorldCenter(), back->getParent()->convertToWorldSpace(back->getPosition())) << what;
    UIManager::getInstance()->popUI();
  }
}
