/*
 * Checks how the hero pool stores, updates, orders and groups heroes, and how a rival's user model
 * orders its own. The pool tests share the one instance behind getInstance, so the fixture empties
 * it before each of them. A hero has to be inserted before equipment or skills can be attached to
 * it. The later tests also load hero rows first, because position and sequence come from the
 * configuration and not from the insertHero arguments.
 */
#include "Data/Pool/HeroPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "Data/Pool/PVPUserModel.h"
#include "support/ConfigFixture.h"

namespace {

class HeroPoolTest : public ::testing::Test {
 protected:
  // Without this, heroes left by an earlier test would show up in the size and order checks, since
  // the pool outlives each fixture object.
  void SetUp() override { pool()->clear(); }
  static HeroPool* pool() { return HeroPool::getInstance(); }
};

TEST_F(HeroPoolTest, ReinsertingAHeroKeepsItsEquipmentSkillsAndFightPower) {
  ASSERT_TRUE(pool()->insertHero(7, 10, 50, 2, 1));
  HeroPoolModel* hero = pool()->getHero(7);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->fight, 0);
  EXPECT_EQ(hero->hp, 0);
  EXPECT_EQ(hero->energy, 0);
  ASSERT_TRUE(pool()->insertHeroEquip(7, 2, 3001, 1, 15));
  ASSERT_TRUE(pool()->insertHeroSkill(7, 900, 3));
  // Written straight into the model, because insertHero takes no fight value; 480 then shows
  // whether the second insert resets it.
  hero->fight = 480;

  // The same id with four new values: level, exp, star and color change, while everything
  // insertHero is not given has to survive.
  ASSERT_TRUE(pool()->insertHero(7, 11, 5, 3, 2));
  EXPECT_EQ(pool()->getHero(7), hero);  // same model, updated in place
  EXPECT_EQ(hero->level, 11);
  EXPECT_EQ(hero->exp, 5);
  EXPECT_EQ(hero->star, 3);
  EXPECT_EQ(hero->color, 2);
  EXPECT_EQ(hero->fight, 480);
  EXPECT_EQ(hero->getEquipID(2), 3001);
  EXPECT_EQ(hero->getSkillLv(900), 3);
  EXPECT_EQ(pool()->getAllHeros().size(), 1u);
}

TEST_F(HeroPoolTest, EquipmentAndSkillsOfAnUnknownHeroAreRefused) {
  EXPECT_FALSE(pool()->insertHeroEquip(8, 1, 3001, 0, 0));
  EXPECT_FALSE(pool()->deleteHeroEquip(8, 1));
  EXPECT_FALSE(pool()->insertHeroSkill(8, 900, 1));
  // A refused call must not create the hero as a side effect either.
  EXPECT_EQ(pool()->getHero(8), nullptr);
  EXPECT_TRUE(pool()->getAllHeros().empty());
}

TEST_F(HeroPoolTest, EquipmentSlotsAreSetReplacedAndCleared) {
  pool()->insertHero(7, 1, 0, 1, 0);
  HeroPoolModel* hero = pool()->getHero(7);
  EXPECT_EQ(hero->getEquipID(1), -1);
  EXPECT_EQ(hero->getEquip(1), nullptr);

  pool()->insertHeroEquip(7, 1, 3001, 0, 4);
  // Kept so that the next insert can be shown to write into this same model. The pointer is not
  // used again once the slot is cleared below.
  HeroEquipModel* equip = hero->getEquip(1);
  ASSERT_NE(equip, nullptr);
  pool()->insertHeroEquip(7, 1, 3002, 2, 9);
  EXPECT_EQ(hero->getEquip(1), equip);  // the slot's model is reused
  EXPECT_EQ(equip->equipId, 3002);
  EXPECT_EQ(equip->star, 2);
  EXPECT_EQ(equip->upgradePoints, 9);

  EXPECT_TRUE(pool()->deleteHeroEquip(7, 1));
  EXPECT_EQ(hero->getEquipID(1), -1);
  EXPECT_TRUE(pool()->deleteHeroEquip(7, 1));  // an empty slot is fine
}

TEST_F(HeroPoolTest, SkillLevelsAreSetAndMissingSkillsReadZero) {
  pool()->insertHero(7, 1, 0, 1, 0);
  pool()->insertHeroSkill(7, 900, 1);
  // The second call sets the level rather than adding to it: 1 then 4 reads 4, not 5, and the hero
  // still has one skill entry.
  pool()->insertHeroSkill(7, 900, 4);
  HeroPoolModel* hero = pool()->getHero(7);
  EXPECT_EQ(hero->getSkillLv(900), 4);
  EXPECT_EQ(hero->getSkillLv(901), 0);
  EXPECT_EQ(hero->skills.size(), 1u);
}

TEST_F(HeroPoolTest, SortsByLevelThenStarThenColour) {
  struct Hero {
    int id, level, star, color;
  };
  // Level decides first: 31 puts hero 2 in front and 29 puts hero 5 last despite its star and
  // color of 5. Among the three at level 30, star 4 puts hero 3 ahead, and heroes 4 and 1, equal
  // at star 3, are split by color 5 against 2.
  const Hero heros[] = {{1, 30, 3, 2}, {2, 31, 1, 0}, {3, 30, 4, 0}, {4, 30, 3, 5}, {5, 29, 5, 5}};
  for (const auto& h : heros) pool()->insertHero(h.id, h.level, 0, h.star, h.color);
  std::vector<int> order;
  for (const HeroPoolModel* hero : pool()->getSortedAllHeros()) order.push_back(hero->heroId);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 5}));
}

}  // namespace

namespace {

// Heroes 1-2 front, 3 middle, 4-5 back; sequences differ from the ids.
const char* kHeroRows = R"sql(
insert into hero(id, position, sequence) values (1, 0, 20), (2, 0, 10), (3, 1, 30), (4, 2, 50), (5, 2, 40);
)sql";

TEST_F(HeroPoolTest, EqualHeroesAreOrderedByHigherSequenceAndALevelAheadGoesFirst) {
  ASSERT_TRUE(testconfig::loadConfig(kHeroRows));
  pool()->insertHero(2, 30, 0, 3, 2);  // sequence 10
  pool()->insertHero(1, 30, 0, 3, 2);  // sequence 20
  pool()->insertHero(3, 31, 0, 1, 0);  // one level higher
  std::vector<int> order;
  for (const HeroPoolModel* hero : pool()->getSortedAllHeros()) order.push_back(hero->heroId);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  // Asked both ways round, because a comparator used for sorting must not put each of two heroes
  // before the other.
  EXPECT_TRUE(HeroPool::heroSortFunction(pool()->getHero(1), pool()->getHero(2)));
  EXPECT_FALSE(HeroPool::heroSortFunction(pool()->getHero(2), pool()->getHero(1)));
}

TEST_F(HeroPoolTest, SplitsHeroesByFormationRow) {
  ASSERT_TRUE(testconfig::loadConfig(kHeroRows));
  for (int id = 1; id <= 5; ++id) pool()->insertHero(id, 10, 0, 1, 0);
  auto ids = [](const HeroPool::HeroRefMap& map) {
    std::vector<int> out;
    for (const auto& entry : map) out.push_back(entry.first);
    return out;
  };
  auto sortedIds = [](const HeroPool::HeroList& list) {
    std::vector<int> out;
    for (const HeroPoolModel* hero : list) out.push_back(hero->heroId);
    return out;
  };
  EXPECT_EQ(ids(pool()->getFrontHeros()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(pool()->getMiddleHeros()), (std::vector<int>{3}));
  EXPECT_EQ(ids(pool()->getBackHeros()), (std::vector<int>{4, 5}));
  // All five heroes are equal in level, star and color, so the sequence decides: 20 before 10
  // gives 1, 2 and 50 before 40 gives 4, 5.
  EXPECT_EQ(sortedIds(pool()->getSortedFrontHeros()), (std::vector<int>{1, 2}));
  EXPECT_EQ(sortedIds(pool()->getSortedMiddleHeros()), (std::vector<int>{3}));
  EXPECT_EQ(sortedIds(pool()->getSortedBackHeros()), (std::vector<int>{4, 5}));
}

// Uses a model of its own instead of the pool, so it needs no fixture. The direction is the
// reverse of the pool's tie-break: sequences 10, 20, 30, 40, 50 belong to heroes 2, 1, 3, 5, 4.
TEST(PVPUserModel, SortsHeroesByAscendingSequence) {
  ASSERT_TRUE(testconfig::loadConfig(kHeroRows));
  PVPUserModel rival(1, 1, 1, "u", "n");
  for (int id : {4, 1, 3, 2, 5}) rival.insertHero(id, 1, 0, 1, 0);
  rival.sortHeros();
  std::vector<int> order;
  for (const auto& hero : rival.getHeros()) order.push_back(hero->heroId);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 5, 4}));
}

}  // namespace
