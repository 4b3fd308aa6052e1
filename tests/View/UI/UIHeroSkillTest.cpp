// The skill screen against the reference server: an add button is bright
// only with a skill point, the gold of the next level and the hero above
// the skill's level; a greyed one tells why, a bright one raises the skill
// by one level on both sides. Free skill points count down to their limit
// and never past it; buying them is within the VIP level's purchases.
#include "View/UI/UIHeroSkill.h"

#include <gtest/gtest.h>

#include "View/UI/HeroScreensFixture.h"
#include "engine/input/Input.h"

using herofx::kHero;

namespace {

class UIHeroSkillTest : public herofx::HeroScreensTest {
 protected:
  // The skill screen of hero 6 from its detail, with the server's points.
  UIHeroSkill* openSkills() {
    UIHeroMain* main = openHero(kHero);
    if (main == nullptr) return nullptr;
    EXPECT_TRUE(ScreenSession::tapIn(main, "skill_button"));
    EXPECT_TRUE(replied());     // "shop.refresh_skill_point"
    ScreenSession::frames(20);  // the panels have slid
    return dynamic_cast<UIHeroSkill*>(main->getSubWindow());
  }
};

}  // namespace

TEST_F(UIHeroSkillTest, TheAddButtonNeedsAPointTheGoldAndAHeroAboveTheSkill) {
  // skill 61 (slot 1) of hero 6: level 2 costs 100 gold and needs the hero above level 1
  struct Case {
    const char* what;
    int points, gold, heroLevel;
    const char* tip;  // null: the raise is sent
  };
  const Case cases[] = {
      {"everything there", 3, 500, 5, nullptr},
      {"no skill point", 0, 500, 5, "技能点不足"},
      {"gold short of the next level", 3, 99, 5, "金币不足"},
      {"the hero not above the skill", 3, 500, 1, "技能等级不能超过英雄等级"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    play([&](Json::Value& s) {
      s["skill_point"] = c.points;
      s["golds"] = c.gold;
      s["heros"][std::to_string(kHero)]["level"] = c.heroLevel;
    });
    UIHeroSkill* skills = openSkills();
    ASSERT_NE(skills, nullptr);
    engine::ui::Widget* add = ScreenSession::find(skills, "add_skill_1_button");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->isBright(), c.tip == nullptr);
    EXPECT_EQ(ScreenSession::text(skills, "skill_1_level_label"), "Lv.1");
    EXPECT_EQ(ScreenSession::text(skills, "gold_1_label"), "100");
    // the cost is red when the gold is short
    EXPECT_EQ(ScreenSession::find(skills, "gold_1_label")->getColor().g, c.gold < 100 ? 0 : 255);
    ASSERT_TRUE(ScreenSession::tapIn(skills, "add_skill_1_button"));
    if (c.tip != nullptr) {
      EXPECT_EQ(ScreenSession::toast(), c.tip);
      EXPECT_NE(ScreenSession::lastAction(), "hero.upgrade_skill");
      EXPECT_EQ(session().state()["heros"][std::to_string(kHero)]["skills"]["61"]["level"].asInt(), 1);
      continue;
    }
    ASSERT_TRUE(replied());
    // the request names the level above the current one
    EXPECT_EQ(ScreenSession::lastRequest()["skill_id"].asInt(), 61);
    EXPECT_EQ(ScreenSession::lastRequest()["skill_level"].asInt(), 2);
    const Json::Value s = session().state();
    EXPECT_EQ(s["heros"][std::to_string(kHero)]["skills"]["61"]["level"].asInt(), 2);
    EXPECT_EQ(s["golds"].asInt(), 400);
    EXPECT_EQ(s["skill_point"].asInt(), 2);
    EXPECT_EQ(ScreenSession::text(skills, "skill_1_level_label"), "Lv.2");
    EXPECT_EQ(ScreenSession::text(skills, "gold_1_label"), "150");
    EXPECT_EQ(HeroPool::getInstance()->getHero(kHero)->getSkillLv(61), 2);
  }
}

TEST_F(UIHeroSkillTest, ASlotTheColourHasNotOpenedHidesItsButtonAndCost) {
  play();
  UIHeroSkill* skills = openSkills();
  ASSERT_NE(skills, nullptr);
  // colour 1 opens slots 1 and 2; slot 3 opens at colour 2
  EXPECT_TRUE(ScreenSession::find(skills, "add_skill_2_button")->isVisible());
  EXPECT_FALSE(ScreenSession::find(skills, "add_skill_3_button")->isVisible());
  EXPECT_FALSE(ScreenSession::find(skills, "gold_3_label")->isVisible());
  EXPECT_FALSE(ScreenSession::find(skills, "gold_4_image")->isVisible());
}

TEST_F(UIHeroSkillTest, FreePointsCountDownToTheirLimitAndNeverPastIt) {
  // the VIP 0 tier caps free points at 20; one comes every 300 s
  play([](Json::Value& s) { s["skill_point"] = 19; });
  UIHeroSkill* skills = openSkills();
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(UserPool::getInstance()->skill_point, 19);
  EXPECT_TRUE(skills->isCountingDown());
  const int seconds = skills->getCountdown();
  EXPECT_GT(seconds, 0);
  EXPECT_LE(seconds, 300);
  EXPECT_EQ(
      ScreenSession::text(skills, "skill_point_info_labe"),
      std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60));
  // far more than the seconds to the next point
  ScreenSession::frames((seconds + 2) * 60 + 60 * 300 * 2);
  EXPECT_EQ(UserPool::getInstance()->skill_point, 20);
  EXPECT_EQ(ScreenSession::text(skills, "skill_point_number_labe"), "20/20");
  EXPECT_FALSE(skills->isCountingDown());
  EXPECT_EQ(ScreenSession::text(skills, "skill_point_info_labe"), "");
}

TEST_F(UIHeroSkillTest, BuyingPointsIsWithinTheVipLevelsPurchasesAndItsDiamonds) {
  // VIP 0 allows one purchase a day: row 1, 20 diamonds for 10 points
  play([](Json::Value& s) {
    s["skill_point"] = 5;
    s["diamond"] = 30;
  });
  UIHeroSkill* skills = openSkills();
  ASSERT_NE(skills, nullptr);
  ASSERT_TRUE(ScreenSession::tapIn(skills, "Button_9"));
  ScreenSession::frames(30);
  auto* buy = window<UIBuySkill>("UIBuySkill");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(ScreenSession::text(buy, "buy_diamond_label"), "20");
  EXPECT_EQ(ScreenSession::text(buy, "buy_point_label"), "10");
  ASSERT_TRUE(ScreenSession::tapIn(buy, "buy_button"));
  ASSERT_TRUE(replied());
  EXPECT_EQ(session().state()["skill_point"].asInt(), 15);
  EXPECT_EQ(session().state()["diamond"].asInt(), 10);
  EXPECT_EQ(ScreenSession::text(skills, "skill_point_number_labe"), "15/20");
  ScreenSession::frames(40);
  ScreenSession::clearToast();
  // the day's purchase is used
  ASSERT_TRUE(ScreenSession::tapIn(skills, "Button_9"));
  EXPECT_EQ(ScreenSession::toast(), "VIP等级不足，请提升VIP等级");
}
