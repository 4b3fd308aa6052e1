// Hero attributes, equipment sums and fight power.
#include <gtest/gtest.h>

#include "Data/Pool/HeroPool.h"
#include "Logic/LogicHelper.h"
#include "engine/base/Console.h"
#include "support/ConfigFixture.h"

namespace {

// Hero 1: the worked example. Heroes 10-13: one per profession. Hero 3: every
// term of the fight power. Hero 2: a fight power sum of 99.99.
const char* kRows = R"sql(
insert into hero(id, profession, strong, health_point) values (1, 0, 20, 300);
insert into hero_star values (1, 3, 2.5, 1.5, 0.5);
insert into hero_color_seven(hero_id, color, strong, health_point) values (1, 2, 5, 40);

insert into hero(id, profession, strong, agility, intelligence, attack, magic_attack) values
  (10, 0, 10, 20, 30, 100, 50), (11, 1, 10, 20, 30, 100, 50), (12, 2, 10, 20, 30, 100, 50),
  (13, 3, 10, 20, 30, 100, 50);
insert into hero_color_seven(hero_id, color, attack, magic_attack) values (10, 1, 7, 9), (11, 1, 7, 9),
  (12, 1, 7, 9), (13, 1, 7, 9);

insert into hero values (3, 'h3', 'h3.png', 0, 0, 1, 10, 20, 30, 1000, 999, 999, 999, 50, 100, 200, 0.5, 30,
  20, 10);
insert into hero_star values (3, 1, 1, 2, 3);
insert into hero_color_seven(hero_id, color, strong) values (3, 1, 1);
insert into skill(id, hero_id, sequence) values (301, 3, 1), (302, 3, 2), (303, 3, 3), (304, 3, 4);

insert into hero(id, profession, strong, hit_rate) values (2, 3, 99, 99);

insert into hero(id, defence, magic_defence, crit, restore_life, restore_energy, suck_blood, hit_rate,
  miss_rate) values (4, 3, 4, 0.25, 6, 7, 0.1, 0.2, 0.3);
insert into hero_star values (4, 0, 0, 0, 0);
insert into hero(id, strong, agility) values (5, 7, 14);
insert into hero_color_seven(hero_id, color, defence, magic_defence, crit, restore_life, restore_energy,
  suck_blood, hit_rate, miss_rate) values (4, 1, 1, 2, 0.125, 3, 4, 0.05, 0.01, 0.02);

insert into equipment(id, color, strong, crit, health_point) values (3001, 0, 10, 0.1, 100),
  (3002, 2, 10, 0.1, 100), (3003, 1, 4, 0, 0), (3004, 1, 4, 0, 0);
insert into equipment_up(equipment_id, star, add_property_times) values (3001, 3, 2.0), (3002, 1, 1.5),
  (3003, 2, 0);
)sql";

// The rows are loaded anew for each test, and tests that need owned heroes insert them into the
// shared pool themselves.
class LogicHelperAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here is fatal, so the test body does not run on missing configuration.
    ASSERT_TRUE(testconfig::loadConfig(kRows));
    // The pool is a singleton and would otherwise keep heroes and equipment from the test before.
    HeroPool::getInstance()->clear();
  }
  LogicHelper* logic = LogicHelper::getInstance();
};

TEST_F(LogicHelperAttributes, WorkedExampleGivesPower47Point5AndHp745) {
  // The arguments are hero, star, level and colour. Power is 20 from the hero, 5 from colour 2 and
  // 2.5 for each of the 9 levels gained: 20 + 5 + 22.5 = 47.5.
  EXPECT_DOUBLE_EQ(logic->getPower(1, 3, 10, 2), 47.5);
  // 300 + 40 from the rows, plus 18 for each point of power gained by levelling: 18 x 22.5 = 405.
  // The base power of 25 adds no hit points, as the level 1 value of 340 shows.
  EXPECT_DOUBLE_EQ(logic->getHp(1, 3, 10, 2), 745);
  EXPECT_DOUBLE_EQ(logic->getPowerUp(1, 3), 2.5);
  EXPECT_DOUBLE_EQ(logic->getAgiUp(1, 3), 1.5);
  EXPECT_DOUBLE_EQ(logic->getIntelUp(1, 3), 0.5);
  // At level 1 the growth terms vanish.
  EXPECT_DOUBLE_EQ(logic->getPower(1, 3, 1, 2), 25);
  EXPECT_DOUBLE_EQ(logic->getHp(1, 3, 1, 2), 340);
  // The owned-hero and record forms read star, level and colour from the hero.
  HeroPool::getInstance()->insertHero(1, 10, 0, 3, 2);
  // These forms take no star, level or colour, so they match the numbers above just because the
  // hero was inserted with the same ones.
  EXPECT_DOUBLE_EQ(logic->getHeroPower(1), 47.5);
  EXPECT_DOUBLE_EQ(logic->getHeroHp(HeroPool::getInstance()->getHero(1)), 745);
  EXPECT_DOUBLE_EQ(logic->getHeroPowerUp(1), 2.5);
}

TEST_F(LogicHelperAttributes, AttackAddsTheMainAttributeOfTheProfession) {
  // power 10, agility 20, intelligence 30 at level 1; attack 100 + 0.4 x 10 + main + 7
  struct Case {
    int heroId;
    double attack;
  };
  // The main attribute is intelligence for profession 0, agility for 1 and power for 2; profession
  // 3 has none, so its sum stops at 111.
  const Case cases[] = {
      {10, 100 + 4 + 30 + 7}, {11, 100 + 4 + 20 + 7}, {12, 100 + 4 + 10 + 7}, {13, 100 + 4 + 7}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(logic->getAtk(c.heroId, 0, 1, 1), c.attack) << c.heroId;
    // Magic attack ignores the profession: 50 + 72 + 9 = 131 for all four heroes.
    EXPECT_DOUBLE_EQ(logic->getMatk(c.heroId, 0, 1, 1), 50 + 2.4 * 30 + 9) << c.heroId;
  }
}

TEST_F(LogicHelperAttributes, DefenceFactorsAreTheSevenDigitDecimals) {
  // power 7, agility 14: 1/7 and 1/14 would give exactly 2.
  EXPECT_NEAR(logic->getDef(5, 0, 1, 0), 0.1428571 * 7 + 0.0714285 * 14, 1e-12);
  // The shortened factors give 0.9999997 + 0.999999 = 1.9999987. Replacing them with exact
  // fractions would change the result and fail both checks.
  EXPECT_NE(logic->getDef(5, 0, 1, 0), 2.0);
  EXPECT_NEAR(logic->getCrit(5, 0, 1, 0), 0.0004 * 14, 1e-15);
  EXPECT_NEAR(logic->getMdef(10, 0, 1, 0), 0.1 * 30, 1e-12);
}

TEST_F(LogicHelperAttributes, ColourAttributesAddTheHeroAndColourRows) {
  // Hero 4 has no power, agility or intelligence, so nothing but the two rows contributes to these
  // sums.
  EXPECT_DOUBLE_EQ(logic->getDef(4, 0, 1, 1), 3 + 1);
  EXPECT_DOUBLE_EQ(logic->getMdef(4, 0, 1, 1), 4 + 2);
  EXPECT_DOUBLE_EQ(logic->getCrit(4, 0, 1, 1), 0.25 + 0.125);
  EXPECT_DOUBLE_EQ(logic->getHpRecover(4, 1), 9);
  EXPECT_DOUBLE_EQ(logic->getEgRecover(4, 1), 11);
  EXPECT_DOUBLE_EQ(logic->getSuck(4, 1), 0.1 + 0.05);
  EXPECT_DOUBLE_EQ(logic->getHit(4, 1), 0.2 + 0.01);
  EXPECT_DOUBLE_EQ(logic->getMiss(4, 1), 0.3 + 0.02);
  // A colour without a row adds nothing; an unknown hero reads 0.
  EXPECT_DOUBLE_EQ(logic->getHpRecover(4, 5), 6);
  EXPECT_DOUBLE_EQ(logic->getPower(999, 1, 10, 1), 0);
}

TEST_F(LogicHelperAttributes, EquipmentCountsItsStarMultiplierOnlyWhenItsColourCanGainStars) {
  HeroPool* heros = HeroPool::getInstance();
  heros->insertHero(1, 10, 0, 3, 2);
  struct Case {
    int equipId, star;
    double strong;
  };
  const Case cases[] = {
      {3001, 3, 10},  // colour 0: base only, though its star row says 2.0
      {3002, 1, 15},  // colour 2, x1.5
      {3003, 2, 4},   // multiplier 0 counts as 1
      {3004, 5, 4},   // no star row counts as 1
  };
  for (const auto& c : cases) {
    // Each pass puts its piece into the same slot and replaces the one before; otherwise the
    // second pass would read 25 instead of 15.
    heros->insertHeroEquip(1, 1, c.equipId, c.star, 0);
    EXPECT_DOUBLE_EQ(logic->getHeroEquipPower(1), c.strong) << c.equipId;
  }
  heros->insertHeroEquip(1, 1, 3001, 3, 0);
  heros->insertHeroEquip(1, 2, 3002, 1, 0);
  // The multiplier applies per piece and to every property: strength 10 + 10 x 1.5 = 25, and hit
  // points 100 + 150 = 250.
  EXPECT_DOUBLE_EQ(logic->getHeroEquipPower(1), 25);
  EXPECT_NEAR(logic->getHeroEquipCrit(1), 0.1 + 0.15, 1e-12);
  EXPECT_DOUBLE_EQ(logic->getHeroEquipHp(1), 250);
  EXPECT_DOUBLE_EQ(logic->getHeroEquipAtk(1), 0);
  // The same sum, asked for by column name on the equipment list itself.
  EXPECT_DOUBLE_EQ(logic->getEquipsProperty(heros->getHero(1)->equips, "strong"), 25);
}

TEST_F(LogicHelperAttributes, FightPowerSumsItsTermsAndTruncates) {
  HeroPool* heros = HeroPool::getInstance();
  heros->insertHero(3, 2, 0, 1, 1);
  heros->insertHeroSkill(3, 301, 2);
  heros->insertHeroSkill(3, 303, 1);
  // If it counted, level 50 would add 200, as each skill level is worth 4: the two valid skills
  // give (2 + 1) x 4 = 12.
  heros->insertHeroSkill(3, 999, 50);        // not one of the four slots
  heros->insertHeroEquip(3, 1, 3002, 1, 0);  // equipment does not count
  // power 12, agility 22, intelligence 33, magic defence 53.3, HP 1018,
  // crit 0.5088, recoveries 100 and 200, steal 10, miss 20, hit 30, skills 3.
  const double expected = 12 + 22 + 33 + 0.3 * 53.3 + 0.04 * 1018 + 0.5088 + 4 + 8 + 0.1 + 0.2 + 0.3 + 12;
  EXPECT_EQ(logic->getHeroFight(heros->getHero(3)), static_cast<int>(expected));
  // The literal guards against a mistake shared with the expression above; rounding instead of
  // truncating would give 149.
  EXPECT_EQ(logic->getHeroFight(heros->getHero(3)), 148);

  // Capturing starts here so that the line found comes from the call by hero id, which looks the
  // hero up in the pool.
  engine::LogCapture capture;
  EXPECT_EQ(logic->getHeroFight(3), 148);
  EXPECT_TRUE(capture.contains("aculate hero:3 fight time:"));
}

TEST_F(LogicHelperAttributes, AFightPowerOf99Point99IsReportedAs99) {
  HeroPoolModel hero(2, 1, 0, 0, 0);  // strong 99 and 0.01 x hit 99
  // 99 + 0.99 is cut to 99 where rounding would give 100. The record is a local one that was never
  // put in the pool, so this form works from the record alone.
  EXPECT_EQ(logic->getHeroFight(&hero), 99);
}

TEST_F(LogicHelperAttributes, HeroesNotInThePoolReadZeroAndAreLogged) {
  engine::LogCapture capture;
  EXPECT_DOUBLE_EQ(logic->getHeroPower(77), 0);
  EXPECT_DOUBLE_EQ(logic->getHeroEquipPower(77), 0);
  EXPECT_EQ(logic->getHeroFight(77), 0);
  // The cast selects the overload that takes a record; a null record reads 0 like an unowned id.
  EXPECT_EQ(logic->getHeroFight(static_cast<const HeroPoolModel*>(nullptr)), 0);
  EXPECT_TRUE(capture.contains("hero 77 is not owned"));
}

}  // namespace
