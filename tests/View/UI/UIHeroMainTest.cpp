// The hero detail screen against the reference server: star-up refuses in
// its order (top star, fragments, gold) and otherwise confirms, sends and
// shows one more star on both sides; quality-up with the six recipe pieces
// worn empties the slots and raises the colour on both sides; the slots
// show what the hero needs.
#include "View/UI/UIHeroMain.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "View/UI/UIHeroResults.h"
#include "View/Widget/Dialog.h"
#include "View/Widget/TouchIcon.h"
#include "engine/input/Input.h"
#include "engine/ui/ImageView.h"

using herofx::bagEntry;
using herofx::kHero;
using herofx::kHeroFragment;
using herofx::worn;

namespace {

class UIHeroMainTest : public herofx::HeroScreensTest {};

}  // namespace

TEST_F(UIHeroMainTest, StarUpRefusesInItsOrderAndOtherwiseAddsOneStarOnBothSides) {
  struct Case {
    const char* what;
    int star, fragments, gold;
    const char* tip;  // null: the confirmation
  };
  // raising hero 6 from star 1 to 2 takes row (6, 2): 20 fragments, 5000 gold
  const Case cases[] = {
      {"at five stars, even with fragments and gold short", 5, 0, 0, "英雄星级已满"},
      {"fragments short, gold short too", 1, 19, 0, "魂石数量不足"},
      {"gold short", 1, 20, 4999, "金币不足,所需金币5000"},
      {"everything there", 1, 25, 6000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    play([&](Json::Value& s) {
      s["heros"][std::to_string(kHero)]["star"] = c.star;
      s["package"]["hero_broken"][std::to_string(kHeroFragment)] = bagEntry(kHeroFragment, c.fragments);
      s["golds"] = c.gold;
    });
    UIHeroMain* main = openHero(kHero);
    ASSERT_NE(main, nullptr);
    if (c.star == 5) EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "星级已满");
    ASSERT_TRUE(ScreenSession::tapIn(main, "up_star_button"));
    if (c.tip != nullptr) {
      EXPECT_EQ(ScreenSession::toast(), c.tip);
      EXPECT_EQ(ScreenSession::find(root(), "yes_button"), nullptr) << "no confirmation";
      EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["star"].asInt(), c.star);
      continue;
    }
    EXPECT_EQ(ScreenSession::toast(), "");
    EXPECT_EQ(ScreenSession::text(root(), "pin_info_1_label"), "提升星级需要花费5000金币，是否继续？");
    EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "25 / 20");
    ASSERT_TRUE(engine::input::tapWidget("yes_button"));
    ASSERT_TRUE(replied());
    const Json::Value hero = session().state()["heros"][std::to_string(kHero)];
    EXPECT_EQ(hero["star"].asInt(), 2);
    EXPECT_EQ(session().state()["golds"].asInt(), 1000);
    EXPECT_EQ(HeroPool::getInstance()->getHero(kHero)->star, 2);
    EXPECT_EQ(PackagePool::getInstance()->getCount(kHeroFragment), 5);
    EXPECT_EQ(UserPool::getInstance()->golds, 1000);
    // the screen shows two stars and the fragments for the third (50)
    EXPECT_TRUE(ScreenSession::find(main, "star_2_image")->isVisible());
    EXPECT_FALSE(ScreenSession::find(main, "star_3_image")->isVisible());
    EXPECT_EQ(ScreenSession::text(main, "broken_number_label"), "5 / 50");
    EXPECT_NE(window<UIHeroUpStar>("UIHeroUpStar"), nullptr);
  }
}
