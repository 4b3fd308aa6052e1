// Battle statistics of the three kinds of unit against hand-computed values
// from the fixture database (see FightFixture.h for the rows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "Fight/DamageData.h"
#include "Fight/FightHelper.h"
#include "FightFixtureDb.h"
#include "engine/base/Console.h"

namespace {

// Builds the same fixture hero as a player's hero, a monster and a rival, and compares the
// resulting battle statistics with numbers worked out by hand. The player's hero is read from the
// hero pool by id, the monster is described by its arguments alone, and the rival comes from its
// own model with equipment and a skill level. SetUp therefore has to fill the pool and the model
// before a DamageData is initialised. The later tests check the single formulas and the random
// rolls, which share one battle generator and are seeded first.
class DamageDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    HeroPool* pool = HeroPool::getInstance();
    pool->clear();
    pool->insertHero(fightfx::kBlade, 10, 0, 1, 1);
    pool->insertHeroSkill(fightfx::kBlade, 102, 3);
    pool->insertHeroSkill(fightfx::kBlade, 104, 2);
    pool->insertHero(fightfx::kSwift, 1, 0, 0, 0);

    rival_.reset(new HeroPoolModel(fightfx::kBlade, 10, 0, 1, 1));
    // The three pieces cover the multiplier cases checked below: one scaled by 1.5, one whose
    // multiplier is ignored, and one counted once.
    rival_->modifyEquip(1, 501, 2, 0);
    rival_->modifyEquip(2, 502, 3, 0);
    rival_->modifyEquip(3, 503, 1, 0);
    rival_->modifySkill(101, 5);
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }

  std::unique_ptr<HeroPoolModel> rival_;
  engine::LogCapture log_;
};

// Computes the defence factor apart from FightHelper, so the two can disagree. The formula equals
// 1 / (1 + x): defence 18.71428175 gives x of about 0.802 and a factor of about 0.555, the share
// of damage that gets through.
double factor(double defence) {
  double x = defence * 0.0428571;
  return 1.0 - x / (1.0 + x);
}

// Holds def and mdef as raw defence; expectStats turns them into factors before comparing. kind
// only labels failure messages.
struct Expected {
  const char* kind;
  double atk, matk, def, mdef, crit, hit, miss, suck;
  int hp;
};

void expectStats(const DamageData& d, int maxHp, const Expected& e) {
  EXPECT_NEAR(d.atk, e.atk, 1e-9) << e.kind;
  EXPECT_NEAR(d.matk, e.matk, 1e-9) << e.kind;
  EXPECT_NEAR(d.defDamage, factor(e.def), 1e-12) << e.kind;
  EXPECT_NEAR(d.mdefDamage, factor(e.mdef), 1e-12) << e.kind;
  EXPECT_NEAR(d.crit, e.crit, 1e-12) << e.kind;
  EXPECT_NEAR(d.hit, e.hit, 1e-12) << e.kind;
  EXPECT_NEAR(d.miss, e.miss, 1e-12) << e.kind;
  EXPECT_NEAR(d.suck, e.suck, 1e-12) << e.kind;
  EXPECT_EQ(maxHp, e.hp) << e.kind;
}

TEST_F(DamageDataTest, StatsOfEachKindOfUnitFollowTheFormulas) {
  // Player's hero: agility 21 + learned skill 102 (2 x level 3); defence
  // includes skill 104 (1 x level 2) although colour 1 has not opened it.
  DamageData hero;
  // Takes nothing but the id: level, star, colour and learned skills come from the pool.
  hero.initHero(fightfx::kBlade);
  expectStats(hero, static_cast<int>(FightHelper::getHeroHp(fightfx::kBlade)),
              {"hero", 111.3, 37.2, 18.71428175, 5.05, 0.0708, 0.95, 0.1, 0.1, 745});

  // Monster: skills by colour only (sequences 1 and 2 open at colour 1, level
  // 4 at hero level 10), so agility is 21 + 8 and skill 104 adds nothing.
  DamageData monster;
  monster.initMonster(fightfx::kBlade, 1, 10, 1);
  // Agility is 29 here against the hero's 27 (21 + 2 x 3), and attack counts 0.4 of it, hence
  // 112.1 against 111.3.
  expectStats(monster, FightHelper::getMonsterHp(fightfx::kBlade, 1, 10, 1),
              {"monster", 112.1, 37.2, 16.85713875, 5.05, 0.0716, 0.95, 0.1, 0.1, 745});

  // Rival: monster-like skills plus equipment: 501 (colour 2) x 1.5, 502
  // (colour 0) once, 503 (times 0) once.
  DamageData rival;
  rival.initEnermy(rival_.get());
  expectStats(rival, FightHelper::getEnermyHp(rival_.get()),
              {"rival", 154.5, 37.2, 24.71428075, 5.05, 0.104, 0.95, 0.1, 0.1, 895});
}

TEST_F(DamageDataTest, SkillIdsLevelsAndBaseDamagesComeFromTheRightSource) {
  DamageData hero;
  hero.initHero(fightfx::kBlade);
  DamageData monster;
  monster.initMonster(fightfx::kBlade, 1, 10, 1);
  DamageData rival;
  rival.initEnermy(rival_.get());
  // Ids and base damages belong to the hero's configuration, so they must be equal for the three
  // kinds; only the levels further down differ.
  for (const DamageData* d : {&hero, &monster, &rival}) {
    EXPECT_EQ(d->heroId, fightfx::kBlade);
    EXPECT_EQ(d->skillCoreId, 101);
    EXPECT_EQ(d->skill1Id, 102);
    EXPECT_EQ(d->skill2Id, 103);
    EXPECT_DOUBLE_EQ(d->skillCoreDamage, 30);  // damage_type 0: attack
    EXPECT_DOUBLE_EQ(d->skill1Damage, 20);     // damage_type 1: magic_attack
    EXPECT_DOUBLE_EQ(d->skill2Damage, 0);      // damage_type 2: magic_attack (0 here)
    EXPECT_EQ(d->skill2DamageType, 2);
  }
  struct Levels {
    const DamageData* d;
    int core, s1, s2;
  };
  // Each kind has its own source of levels. The pool hero learned only 102, at level 3. The
  // monster's colour 1 opens the first two skills at level 4. The rival had only 101 set, to 5. A
  // skill that is not learned or open reads as level 0.
  for (Levels l : {Levels{&hero, 0, 3, 0}, Levels{&monster, 4, 4, 0}, Levels{&rival, 5, 0, 0}}) {
    EXPECT_EQ(l.d->skillCoreLv, l.core);
    EXPECT_EQ(l.d->skill1Lv, l.s1);
    EXPECT_EQ(l.d->skill2Lv, l.s2);
  }
}

TEST_F(DamageDataTest, MainAttributeDependsOnProfession) {
  // Agility hero (profession 1) counts its agility twice: 40 + 0.4 x 30 + 30.
  EXPECT_NEAR(FightHelper::getHeroAtk(fightfx::kSwift), 82.0, 1e-9);
  // Star 0, level 1 and colour 0 match the pool entry of SetUp, so the hero and monster paths must
  // agree.
  EXPECT_NEAR(FightHelper::getMonsterAtk(fightfx::kSwift, 0, 1, 0), 82.0, 1e-9);
  // Profession 3 has no main attribute: 20 + 0.4 x 10.
  EXPECT_NEAR(FightHelper::getMonsterAtk(fightfx::kOdd, 0, 1, 0), 24.0, 1e-9);
}

TEST_F(DamageDataTest, RegenerationAddsUnlockedSkillsUnscaled) {
  // restore_life 10 + skills of sequences 1 and 2 (5 + 7), none scaled.
  EXPECT_DOUBLE_EQ(FightHelper::getHeroHpRecover(fightfx::kBlade), 22.0);
  EXPECT_DOUBLE_EQ(FightHelper::getHeroEgRecover(fightfx::kBlade), 70.0);
}

TEST_F(DamageDataTest, RivalEquipmentCountsStarMultiplierOnlyForUpgradableQuality) {
  const auto& equips = rival_->equips;
  EXPECT_DOUBLE_EQ(FightHelper::getEnermyEquipAtk(equips), 30.0);    // 20 x 1.5
  EXPECT_DOUBLE_EQ(FightHelper::getEnermyEquipDef(equips), 6.0);     // colour 0: times ignored
  EXPECT_DOUBLE_EQ(FightHelper::getEnermyEquipPower(equips), 10.0);  // times 0 counts once
  EXPECT_NEAR(FightHelper::getEnermyEquipCrit(equips), 0.03, 1e-12);
  // This is the whole gap between the rival's 895 hit points and the monster's 745.
  EXPECT_DOUBLE_EQ(FightHelper::getEnermyEquipHp(equips), 150.0);
}

TEST(FightHelper, DefenceFactorIsOneWithoutDefenceAndNeverReachesZero) {
  struct Case {
    double defence, factor, tolerance;
  };
  // A defence of 23.3334 makes x about 1 and so halves the damage. At 1e6 the factor is about
  // 0.000023: near zero, yet still positive. The zero tolerance of the first case demands exactly
  // 1.
  for (Case c : {Case{0.0, 1.0, 0.0}, Case{23.3334, 0.5, 1e-5}, Case{1e6, 0.0, 1e-4}}) {
    EXPECT_NEAR(FightHelper::getDefenceFactor(c.defence), c.factor, c.tolerance) << c.defence;
    EXPECT_GT(FightHelper::getDefenceFactor(c.defence), 0.0) << c.defence;
  }
}

TEST(FightHelper, RandomFactorTakesTheFiveSinglePrecisionSteps) {
  FightHelper::seedBattleRandom(7);
  std::set<double> seen;
  for (int i = 0; i < 500; ++i) seen.insert(FightHelper::getRandomFactor());
  // The set compares exactly, so the float suffixes matter: 0.8f widened to double is not the
  // double 0.8.
  EXPECT_EQ(seen, (std::set<double>{0.8f, 0.9f, 1.0f, 1.1f, 1.2f}));
}

TEST(FightHelper, CriticalAndHitRollsRespectTheirEdges) {
  engine::LogCapture log;
  FightHelper::seedBattleRandom(11);
  struct Case {
    double crit;
    bool always, never;
  };
  for (Case c :
       {Case{0.0, false, true}, Case{1.0, true, false}, Case{1.5, true, false}, Case{0.0005, false, true}}) {
    // A chance of 0.0005 would give about one critical in 2000 rolls if taken literally; the test
    // demands none, so such a small chance counts as zero.
    int crits = 0;
    for (int i = 0; i < 2000; ++i) crits += FightHelper::isCritical(c.crit);
    if (c.always) EXPECT_EQ(crits, 2000) << c.crit;
    if (c.never) EXPECT_EQ(crits, 0) << c.crit;
  }
  struct Hit {
    double hit, miss;
    int expected;
  };
  // The chance is hit minus miss. Results of 0 and -0.3 never hit, while 1.0 and 1.3 always do, so
  // values outside 0 to 1 act like the nearest edge.
  for (Hit h : {Hit{0.5, 0.5, 0}, Hit{0.3, 0.6, 0}, Hit{1.0, 0.0, 1000}, Hit{1.5, 0.2, 1000}}) {
    int hits = 0;
    for (int i = 0; i < 1000; ++i) hits += FightHelper::isHit(h.hit, h.miss);
    EXPECT_EQ(hits, h.expected) << h.hit << " - " << h.miss;
  }
}

TEST(FightHelper, SameSeedReplaysTheSameRolls) {
  engine::LogCapture log;
  auto draw = [] {
    std::vector<double> v;
    // A factor lies between 0.8 and 1.2 and a critical adds 1, so the sums of the two cases do not
    // overlap and one number shows both rolls.
    for (int i = 0; i < 50; ++i) v.push_back(FightHelper::getRandomFactor() + FightHelper::isCritical(0.3));
    return v;
  };
  FightHelper::seedBattleRandom(1234);
  std::vector<double> first = draw();
  // Without seeding again, the second draw would go on from where the first one stopped.
  FightHelper::seedBattleRandom(1234);
  EXPECT_EQ(draw(), first);
  EXPECT_TRUE(log.contains("battle random seed:1234"));
}

}  // namespace
