// Hits of the units: damage and energy of one application, target choice by
// skill positions, bullets, the core skill with its pause hand-shake, and the
// healers.
#include "Fight/HeroCommon.h"

#include <gtest/gtest.h>

#include <functional>

#include "Fight/BulletModel.h"
#include "Fight/ControlStateManager.h"
#include "Fight/CoreSkill.h"
#include "Fight/HeroFactory.h"
#include "FightFixture.h"
#include "engine/base/Console.h"

namespace {

using fightfx::Battlefield;

// Shared battlefield and helpers for the hit tests. Units come from the factory and stand on
// field's layer, and a test either calls one hit method directly or wires the units together and
// steps frames until the hit lands.
class HeroCommonTest : public ::testing::Test {
 protected:
  // The pool is a singleton, so it is cleared before filling, or heroes left by an earlier test
  // would change the units built here. A failed ASSERT in SetUp makes gtest skip the test body.
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    fightfx::writeFixtureArt();
    HeroPool* pool = HeroPool::getInstance();
    pool->clear();
    pool->insertHero(fightfx::kBlade, 10, 0, 1, 2);
    pool->insertHeroSkill(fightfx::kBlade, 101, 2);
    pool->insertHeroSkill(fightfx::kBlade, 102, 1);
    pool->insertHero(fightfx::kArcher, 1, 0, 0, 0);
    pool->insertHero(fightfx::kHealer, 10, 0, 0, 2);
    pool->insertHeroSkill(fightfx::kHealer, 4302, 3);
    // A fixed seed makes the random draws repeat from run to run. The tests still accept the whole
    // spread of the damage factor, so another seed should not break them.
    FightHelper::seedBattleRandom(5);
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }

  HeroModel* hero(int id, float x) { return field.layer->add(HeroFactory::createHero(id), x); }
  // Replaces the configured hit points with hp and zeroes hit and dodge. Hit 0 never beats a
  // dodge, so the monster's own normal attacks miss, while an attacker with any hit above 0 beats
  // its dodge of 0.
  HeroModel* monster(float x, int hp = 1000) {
    HeroModel* m = field.layer->add(HeroFactory::createMonster(fightfx::kSwift, 0, 1, 0), x);
    m->maxHp = m->curHp = hp;
    m->damageData.hit = 0;
    m->damageData.miss = 0;
    return m;
  }
  // A damage function returning a fixed amount with a fixed hit kind.
  static HeroModel::DamageFn fixed(double amount, unsigned kind = HeroModel::kHitNormal) {
    // Captures by value, because amount and kind are gone once fixed() has returned and the
    // function is called later.
    return [amount, kind](const HeroModel*, unsigned* k) {
      *k = kind;
      return amount;
    };
  }

  // Declared before field, so the capture starts before the battlefield is built and ends only
  // after it is destroyed.
  engine::LogCapture log;
  Battlefield field;
};

TEST_F(HeroCommonTest, OneApplicationGivesHundredForSurvivorsAndThreeHundredPerKill) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t1 = monster(200);
  HeroModel* t2 = monster(220);
  HeroModel* t3 = monster(240, 50);
  int gain = 0;
  // The return value keeps the fraction, 250.7, while the hit points lose only the whole 250. The
  // same gain variable goes into each call below and is what makes them count as one application.
  EXPECT_DOUBLE_EQ(a->addEnergyAndCalculateDamage(t1, fixed(250.7), &gain), 250.7);
  EXPECT_EQ(t1->curHp, 750);   // truncated toward zero
  EXPECT_EQ(t1->energy, 250);  // 250.7 / 1000 x 1000
  EXPECT_EQ(gain, 100);
  a->addEnergyAndCalculateDamage(t2, fixed(100), &gain);
  EXPECT_EQ(gain, 100);  // still one hundred for any number of survivors
  // 80 damage against 50 hit points kills, so 300 joins the 100 already held for the survivors and
  // gain becomes 400. The dead unit's own energy ends at 0 instead of growing with the damage.
  a->addEnergyAndCalculateDamage(t3, fixed(80), &gain);
  EXPECT_FALSE(t3->isAlive);
  EXPECT_EQ(t3->energy, 0);
  EXPECT_EQ(gain, 400);
  EXPECT_TRUE(log.contains("target is dead:fx_swift"));
  // A dead target takes nothing and gives nothing.
  EXPECT_DOUBLE_EQ(a->addEnergyAndCalculateDamage(t3, fixed(80), &gain), 0.0);
  EXPECT_EQ(gain, 400);
}

TEST_F(HeroCommonTest, DamageBelowOnePointChangesNothingButStillCountsAsAHit) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t = monster(200);
  int gain = 0;
  // 0.9 truncates to 0 hit points and 0 energy for the target, but the caster's hundred depends on
  // the hit and not on the loss.
  a->addEnergyAndCalculateDamage(t, fixed(0.9), &gain);
  EXPECT_EQ(t->curHp, 1000);
  EXPECT_EQ(t->energy, 0);
  EXPECT_EQ(gain, 100);
}

TEST_F(HeroCommonTest, SkillDamageFollowsItsDamageType) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t = monster(200);
  // The two attack values and the two defence factors all differ, so a formula that picks the
  // wrong one gives another number. Crit 0 keeps the hit kind normal and the factor free of a
  // critical bonus.
  a->damageData.atk = 100;
  a->damageData.matk = 40;
  a->damageData.crit = 0;
  t->damageData.defDamage = 0.5;
  t->damageData.mdefDamage = 0.25;
  struct Case {
    int type;
    double perLevel;
    int level;
    double beforeFactor;
  };
  // beforeFactor is the expected damage without the random factor. Type 0 gives (2 x 30 + atk 100)
  // x mdefDamage 0.25 = 40, and type 1 gives (20 + matk 40) x defDamage 0.5 = 30. Type 2 and the
  // unlisted type 7 give exactly 0, still reported as a normal hit.
  for (Case c : {Case{0, 30, 2, (2 * 30 + 100) * 0.25}, Case{1, 20, 1, (20 + 40) * 0.5}, Case{2, 40, 3, 0},
                 Case{7, 40, 3, 0}}) {
    a->damageData.skill1DamageType = c.type;
    a->damageData.skill1Damage = c.perLevel;
    a->damageData.skill1Lv = c.level;
    unsigned kind = 0;
    double d = a->getSkill1Damage(t, &kind);
    EXPECT_EQ(kind, HeroModel::kHitNormal);
    // Zero cases are compared directly, since the other branch would divide by zero.
    if (c.beforeFactor == 0) {
      EXPECT_EQ(d, 0.0) << c.type;
    } else {
      // Dividing by the expected base leaves only the random factor, which must be one of five
      // steps from 0.8 to 1.2. The literals are floats on purpose: 0.8f widened to double is not
      // equal to the double 0.8.
      double f = d / c.beforeFactor;
      EXPECT_TRUE(f == 0.8f || f == 0.9f || f == 1.0f || f == 1.1f || f == 1.2f) << c.type << " " << f;
    }
  }
  // Normal attack: the target's physical factor with atk.
  unsigned kind = 0;
  double f = a->getCommonDamage(t, &kind) / (0.5 * 100);
  EXPECT_TRUE(f == 0.8f || f == 0.9f || f == 1.0f || f == 1.1f || f == 1.2f) << f;
}

TEST_F(HeroCommonTest, NoDamageSkillHitsWithoutLossYetGivesTheCasterEnergy) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t = monster(200);
  // Type 2 is the no-damage type. onSkill2 must still treat the target as hit, which is why the
  // caster earns the hundred for survivors although nothing is lost.
  a->damageData.skill2DamageType = 2;
  a->onSkill2({t}, nullptr);
  EXPECT_EQ(t->curHp, 1000);
  EXPECT_EQ(t->energy, 0);
  EXPECT_EQ(a->energy, 100);
}

TEST_F(HeroCommonTest, NormalAttackMissesWhenHitDoesNotBeatDodge) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t = monster(200);
  a->damageData.hit = 0.4;
  t->damageData.miss = 0.4;
  // Hit equal to dodge counts as a miss, so the comparison is strict. Twenty tries rule out a
  // single lucky draw, and a miss gives no energy, unlike a hit that does no damage.
  for (int i = 0; i < 20; ++i) a->onAttack({t}, nullptr);
  EXPECT_EQ(t->curHp, 1000);
  EXPECT_EQ(a->energy, 0);
  a->damageData.hit = 1.0;
  t->damageData.miss = 0.0;
  a->onAttack({t}, nullptr);
  EXPECT_LT(t->curHp, 1000);
  EXPECT_EQ(a->energy, 100);
}

TEST_F(HeroCommonTest, LifeStealHealsTheAttackerByItsShareOfTheDamage) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t = monster(200, 100000);
  a->damageData.hit = 1;
  a->damageData.crit = 0;
  a->damageData.suck = 0.5;
  a->damageData.atk = 400;
  t->damageData.defDamage = 1;
  // Starting from 1 hit point leaves room for the healing, which would otherwise be cut at the
  // maximum.
  a->curHp = 1;
  a->onAttack({t}, nullptr);
  int dealt = 100000 - t->curHp;
  // The smallest random factor gives 400 x 0.8 = 320. Half of the damage comes back through suck,
  // so 320 dealt brings the attacker to about 161; the tolerance of 1 absorbs truncation.
  EXPECT_GE(dealt, 320);
  EXPECT_NEAR(a->curHp, 1 + dealt / 2, 1);
}

TEST_F(HeroCommonTest, KillNotifiesTheControllerOncePerApplication) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  HeroModel* t1 = monster(200, 1);
  HeroModel* t2 = monster(220, 1);
  a->damageData.skill1DamageType = 1;
  a->damageData.skill1Damage = 100;
  a->damageData.skill1Lv = 1;
  a->onSkill1({t1, t2}, nullptr);
  EXPECT_FALSE(t1->isAlive);
  EXPECT_FALSE(t2->isAlive);
  // Two units die in one onSkill1 call, yet the controller hears of it once. The energy counts
  // both: 2 x 300 = 600, with no hundred because nobody survived.
  EXPECT_EQ(field.layer->kills, 1);
  EXPECT_EQ(a->energy, 600);
}

TEST_F(HeroCommonTest, SkillPositionsCountOnlyLivingUnits) {
  HeroModel* a = hero(fightfx::kBlade, 100);
  std::vector<HeroModel*> list;
  for (int i = 0; i < 6; ++i) list.push_back(monster(300 + 20 * i));
  // The dead stay in the list, so the lookup itself has to skip them when it numbers the
  // positions.
  list[0]->setToDeath();
  list[1]->setToDeath();
  // 102: monster_1 only, front-anchored: the third unit of the list.
  EXPECT_EQ(a->getSkillTargetBySkillID(list, 102), std::vector<HeroModel*>{list[2]});
  // 101: all five positions; the sixth living unit is never chosen.
  list[1] = monster(600);
  EXPECT_EQ(a->getSkillTargetBySkillID(list, 101),
            (std::vector<HeroModel*>{list[1], list[2], list[3], list[4], list[5]}));
  // 103: monster_5 only, rear-anchored: the last living unit even with fewer
  // than five alive.
  std::vector<HeroModel*> three{list[2], list[3], list[4]};
  EXPECT_EQ(a->getSkillTargetBySkillID(three, 103), std::vector<HeroModel*>{list[4]});
  // 201: only monster_2 set, neither end anchored: nobody.
  EXPECT_TRUE(a->getSkillTargetBySkillID(list, 201).empty());
  EXPECT_TRUE(a->getSkillTargetBySkillID(list, 104).empty());
}

TEST_F(HeroCommonTest, BulletCarriesTheHitToTheTargetsVisibleArea) {
  HeroModel* archer = hero(fightfx::kArcher, 100);
  HeroModel* t = monster(450);
  field.layer->wire();
  // wire() gives the units their opponents. Clearing the monster's afterwards leaves it nobody to
  // walk to or strike, so it stays at 450 and the flight time stays predictable.
  t->targets.clear();
  archer->damageData.hit = 1;
  archer->damageData.atk = 100;
  archer->attack();
  // The "go" event fires the bullet; nothing lands before it arrives.
  field.step(fightfx::kAttackGo + 1);
  ASSERT_EQ(field.layer->effectLayer->getChildrenCount(), 1u);
  auto* bullet = dynamic_cast<BulletModel*>(field.layer->effectLayer->getChildren().at(0));
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->getSender(), archer);
  EXPECT_EQ(t->curHp, 1000);
  // About 320 points to fly at 600 a second.
  int frames = field.runUntil([&] { return t->curHp < 1000; }, 120);
  EXPECT_GT(frames, 20);
  EXPECT_LT(frames, 40);
  field.step();
  EXPECT_EQ(field.layer->effectLayer->getChildrenCount(), 0u);
  // The energy comes with the landing and not with the shot; the next test loses its target in
  // flight and ends with 0.
  EXPECT_EQ(archer->energy, 100);
}

TEST_F(HeroCommonTest, BulletAtAUnitThatDiesFirstVanishesWithoutEffect) {
  HeroModel* archer = hero(fightfx::kArcher, 100);
  HeroModel* t = monster(500);
  field.layer->wire();
  t->targets.clear();
  archer->attack();
  field.step(fightfx::kAttackGo + 2);
  ASSERT_EQ(field.layer->effectLayer->getChildrenCount(), 1u);
  // Death comes while the bullet is in the air. One frame later it must have left the layer
  // without calling the hit, so the archer earns nothing.
  t->setToDeath();
  field.step();
  EXPECT_EQ(field.layer->effectLayer->getChildrenCount(), 0u);
  EXPECT_EQ(archer->energy, 0);
}

class CoreSkillTest : public HeroCommonTest {
 protected:
  // The blade (full energy, in range) against two monsters.
  void SetUp() override {
    // The base SetUp has to run first, because it fills the pool from which the caster is created.
    HeroCommonTest::SetUp();
    caster = hero(fightfx::kBlade, 100);
    m1 = monster(200, 100000);
    m2 = monster(230, 100000);
    field.layer->wire();
    m1->targets.clear();
    m2->targets.clear();
    caster->addEnergy(1000);
  }
  HeroModel* caster = nullptr;
  HeroModel* m1 = nullptr;
  HeroModel* m2 = nullptr;
};

TEST_F(CoreSkillTest, CastFreezesTheFieldUntilGoAndLandsThroughTheEffect) {
  // The cast spends all energy and pauses the others, but not the caster, whose pose must keep
  // running to reach the "go" that releases the field. skillCounts is 1 while this cast holds the
  // field.
  ASSERT_TRUE(caster->playSkillCore());
  EXPECT_TRUE(caster->isCastingCore);
  EXPECT_EQ(caster->energy, 0);
  EXPECT_EQ(field.layer->skillCounts, 1);
  EXPECT_TRUE(m1->isPaused);
  EXPECT_FALSE(caster->isPaused);
  field.step(fightfx::kSkillTxGo - 1);
  EXPECT_TRUE(m1->isPaused);
  EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u);
  field.step(1);  // the pose's "go": the effect starts, the field runs again
  EXPECT_FALSE(caster->isCastingCore);
  EXPECT_FALSE(m1->isPaused);
  EXPECT_EQ(field.layer->skillCounts, 0);
  ASSERT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 1u);
  // The pose's "go" only starts the effect. Hit points change kEffectGo frames later, when the
  // battle is already running again.
  EXPECT_EQ(m1->curHp, 100000);
  field.step(fightfx::kEffectGo);  // the effect's own "go" applies the damage
  EXPECT_LT(m1->curHp, 100000);
  EXPECT_LT(m2->curHp, 100000);
  EXPECT_EQ(m1->actionState, HeroModel::kActionBeAttack);
  // Two survivors still give one flat hundred, counted from the 0 left by the cast.
  EXPECT_EQ(caster->energy, 100);
  field.step(fightfx::kEffectFrames + 1);
  EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u) << "a finished effect leaves its layer";
}

TEST_F(CoreSkillTest, NotReadyControlledOrOutOfEnergyDoesNothing) {
  // 999 energy is one short and must be refused. The point is then given back, so the second
  // refusal can come only from the control state.
  caster->addEnergy(-1);
  EXPECT_FALSE(caster->playSkillCore());
  caster->addEnergy(1);
  caster->controlStateManager->addSlientState(5);
  EXPECT_FALSE(caster->playSkillCore());
  EXPECT_EQ(caster->energy, 1000);
  // A refused cast must not touch the field: no pause is sent, so there is none that would need a
  // matching resume.
  EXPECT_EQ(field.layer->pauses, 0);
}

TEST_F(CoreSkillTest, PoseWithoutGoReleasesTheFieldWhenItEnds) {
  // The art is rewritten with a "go" for the attack and none for the core skill. This has to come
  // before the unit is created, so that it is built from the new poses.
  fightfx::writeArmature("fx_blade", fightfx::unitMovements({fightfx::kAttackGo}, {}));
  HeroModel* silent = hero(fightfx::kBlade, 120);
  // wire() already ran in SetUp, before this unit existed, so its opponents and friends are set by
  // hand.
  silent->targets = {m1, m2};
  silent->friends = {silent};
  silent->addEnergy(1000);
  ASSERT_TRUE(silent->playSkillCore());
  EXPECT_TRUE(m1->isPaused);
  field.step(fightfx::kSkillTxFrames + 1);
  EXPECT_FALSE(silent->isCastingCore);
  EXPECT_FALSE(m1->isPaused);
  EXPECT_EQ(field.layer->skillCounts, 0);
  EXPECT_EQ(m1->curHp, 100000);
  EXPECT_TRUE(log.contains("skill_tx ended without a go event"));
}

// Whatever replaces the core-skill pose before its "go" (the run off screen
// between waves, a control state, a hit, death) gives the battle back: the
// field never stays frozen for a "go" that cannot come any more.
TEST_F(CoreSkillTest, ActionReplacingThePoseBeforeItsGoReleasesTheField) {
  // Each case cuts the pose with one call that replaces the action. All of them share the checks
  // below, so a new way to interrupt the pose needs only one more row.
  struct Case {
    const char* name;
    std::function<void(HeroModel*)> interrupt;
  };
  const Case cases[] = {
      {"stand", [](HeroModel* u) { u->stand(); }},
      {"walk", [](HeroModel* u) { u->walkByWithDoubleRate(300, nullptr); }},
      {"next action", [](HeroModel* u) { u->continueNextAction(); }},
      {"attack", [](HeroModel* u) { u->attack(); }},
      {"be_attack", [](HeroModel* u) { u->playBeAttack(); }},
      {"win", [](HeroModel* u) { u->win(); }},
      {"death", [](HeroModel* u) { u->addHp(-u->maxHp, HeroModel::kHitNormal); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One caster serves all the cases, so whatever the last interruption left behind (a walk, a
    // shifted position, an action, lost hit points, death) is undone before the next cast.
    caster->stopAllActions();
    caster->setPosition(100, 300);
    caster->resetAction();
    caster->setCurHp(caster->maxHp);
    caster->isAlive = true;
    caster->addEnergy(1000);
    caster->skillCoreEnabled = true;
    ASSERT_TRUE(caster->playSkillCore());
    // Half way to the "go", so the field is still frozen when the interruption comes.
    field.step(fightfx::kSkillTxGo / 2);
    ASSERT_TRUE(m1->isPaused);
    c.interrupt(caster);
    EXPECT_FALSE(caster->isCastingCore);
    EXPECT_FALSE(caster->pauseNotified);
    EXPECT_EQ(field.layer->skillCounts, 0);
    EXPECT_FALSE(m1->isPaused);
    // Both counters run on over all the cases, so they are equal only if each pause so far was
    // answered by exactly one resume.
    EXPECT_EQ(field.layer->pauses, field.layer->resumes);
    // Runs past the moment the "go" would have come. A late event must neither start the effect
    // nor release the field again.
    field.step(fightfx::kSkillTxFrames);
    EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u) << "the cut-off skill applied";
    EXPECT_EQ(field.layer->pauses, field.layer->resumes) << "released twice";
  }
  EXPECT_TRUE(log.contains("core skill interrupted by"));
}

TEST_F(CoreSkillTest, EffectWithTwoGoEventsAppliesOnce) {
  // The effect fires "go" at frames 10 and 20 of 40. The 40 frames stepped after the pose's own
  // "go" cover both, so the second one has its chance to apply the skill twice.
  fightfx::writeArmature("fx_blade_tx", {{"skill_tx", 40, false, {10, 20}}});
  ASSERT_TRUE(caster->playSkillCore());
  field.step(fightfx::kSkillTxGo + 40);
  EXPECT_EQ(log.count("CoreSkill::play go skillname:fx_blade_tx"), 1u);
  EXPECT_EQ(log.count("onSkillCore end fx_blade"), 1u);
}

TEST_F(CoreSkillTest, UnknownLayoutSpendsTheEnergyAndAppliesNothing) {
  // Hero 2's core skill has big_type 9 in the fixture.
  HeroPool::getInstance()->insertHero(fightfx::kSwift, 1, 0, 0, 0);
  HeroModel* odd = hero(fightfx::kSwift, 120);
  odd->targets = {m1, m2};
  // This hero is added with nothing unlocked, so the test arms the skill and fills the energy
  // directly instead of going through addEnergy.
  odd->skillCoreEnabled = true;
  odd->energy = 1000;
  ASSERT_TRUE(odd->playSkillCore());
  field.step(fightfx::kSkillTxFrames + 1);
  EXPECT_EQ(odd->energy, 0);
  EXPECT_EQ(m1->curHp, 100000);
  EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u);
  EXPECT_TRUE(log.contains("big_type 9; no effect"));
  EXPECT_EQ(field.layer->skillCounts, 0);
}

TEST_F(CoreSkillTest, EffectOfACasterWhoDiesBeforeItsGoAppliesNothing) {
  ASSERT_TRUE(caster->playSkillCore());
  // Stops between the two events: the effect is already on its layer, but its own "go" has not
  // come. The caster's death in this gap must cancel the damage.
  field.step(fightfx::kSkillTxGo);
  caster->setToDeath();
  ASSERT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 1u);
  field.step(fightfx::kEffectFrames);
  EXPECT_EQ(m1->curHp, 100000);
  EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u) << "the effect stopped and left";
}

TEST_F(HeroCommonTest, HealerSkillHealsFriendsAndGivesAFlatHundred) {
  HeroModel* healer = hero(fightfx::kHealer, 100);
  HeroModel* ally = hero(fightfx::kBlade, 150);
  HeroModel* foe = monster(400);
  field.layer->wire();
  ASSERT_NE(dynamic_cast<HeroKuanDQX*>(healer), nullptr);
  ally->curHp = 10;
  healer->damageData.crit = 0;
  // 4302 reaches every position among friends; level 3 x 40 + matk.
  std::vector<HeroModel*> chosen = healer->getSkillTargetBySkillID(healer->friends, 4302);
  // The friends include the healer itself, so it takes a position and is healed like the others.
  EXPECT_EQ(chosen, (std::vector<HeroModel*>{healer, ally}));
  healer->onSkill1(chosen, nullptr);
  double heal = ally->curHp - 10;
  double base = 3 * 40 + healer->damageData.matk;
  // The random factor spreads the heal from 0.8 to 1.2 of the base. The lower bound is truncated
  // because hit points are whole, and the extra 1 above leaves room for rounding.
  EXPECT_GE(heal, static_cast<int>(base * 0.8f));
  EXPECT_LE(heal, static_cast<int>(base * 1.2f) + 1);
  EXPECT_EQ(healer->curHp, healer->maxHp);  // full: "+N" shown, nothing changes
  EXPECT_EQ(healer->energy, 100);
  EXPECT_EQ(foe->curHp, 1000);
}

// A plain TEST without the fixture: createModel picks the class from the id alone, with no pool,
// database or battlefield set up.
TEST(HeroFactory, HeroIdsPickTheirClasses) {
  struct Case {
    int id;
    const char* cls;
  };
  for (Case c : {Case{6, "HuangXX"}, Case{9, "YiLY"}, Case{18, "WuSC"}, Case{35, "SJ"}, Case{43, "KuanDQX"},
                 Case{52, "ZXS"}, Case{1, "Common"}}) {
    HeroModel* m = HeroFactory::createModel(c.id);
    std::string expected = c.cls;
    // dynamic_cast also accepts derived classes, so the default case compares typeid to prove that
    // the object is exactly a HeroCommon.
    bool ok = expected == "HuangXX"   ? dynamic_cast<HeroHuangXX*>(m) != nullptr
              : expected == "YiLY"    ? dynamic_cast<HeroYiLY*>(m) != nullptr
              : expected == "WuSC"    ? dynamic_cast<HeroWuSC*>(m) != nullptr
              : expected == "SJ"      ? dynamic_cast<HeroSJ*>(m) != nullptr
              : expected == "KuanDQX" ? dynamic_cast<HeroKuanDQX*>(m) != nullptr
              : expected == "ZXS"     ? dynamic_cast<HeroZXS*>(m) != nullptr
                                      : typeid(*m) == typeid(HeroCommon);
    EXPECT_TRUE(ok) << c.id;
    // The model never joins a layer, so the test has to drop the reference itself.
    m->release();
  }
}

}  // namespace

namespace {

class SpecialHeroTest : public HeroCommonTest {
 protected:
  void SetUp() override {
    // Must run before the inserts below, because the base SetUp clears the pool.
    HeroCommonTest::SetUp();
    HeroPool* pool = HeroPool::getInstance();
    pool->insertHero(fightfx::kHuang, 10, 0, 0, 1);
    pool->insertHeroSkill(fightfx::kHuang, 601, 2);
    pool->insertHero(fightfx::kSj, 10, 0, 0, 1);
    pool->insertHeroSkill(fightfx::kSj, 3501, 1);
  }
};

TEST_F(SpecialHeroTest, HuangXXCoreSkillHealsTheFriendsOnItsPositions) {
  HeroModel* front = hero(fightfx::kBlade, 140);
  HeroModel* healer = hero(fightfx::kHuang, 100);
  HeroModel* back = hero(fightfx::kBlade, 60);
  HeroModel* foe = monster(250, 100000);
  field.layer->wire();
  foe->targets.clear();
  ASSERT_NE(dynamic_cast<HeroHuangXX*>(healer), nullptr);
  // Low hit points make healing visible; at full health a healed unit would look the same as one
  // left out.
  for (HeroModel* u : {front, healer, back}) u->curHp = 10;
  // 601 reaches positions 1 and 2 of the friends: front and the healer.
  healer->onSkillCore({foe}, nullptr);
  EXPECT_GT(front->curHp, 10);
  EXPECT_GT(healer->curHp, 10);
  EXPECT_EQ(back->curHp, 10);
  EXPECT_EQ(foe->curHp, 100000);
  EXPECT_EQ(healer->energy, 0);  // healing the core skill's way gives no energy
  EXPECT_EQ(field.layer->kills, 0);
}

TEST_F(SpecialHeroTest, SjCoreSkillLandsWithItsOwnPoseAndNoEffectNode) {
  HeroModel* sj = hero(fightfx::kSj, 100);
  HeroModel* foe = monster(200, 100000);
  field.layer->wire();
  foe->targets.clear();
  ASSERT_NE(dynamic_cast<HeroSJ*>(sj), nullptr);
  sj->addEnergy(1000);
  ASSERT_TRUE(sj->playSkillCore());
  EXPECT_EQ(field.layer->pauses, 1);
  EXPECT_TRUE(foe->isPaused);
  // This hero's damage lands on the pose's "go" itself. There is no effect to wait for, so one
  // step releases the field and lowers the foe's hit points.
  field.step(fightfx::kSkillTxGo);
  EXPECT_FALSE(sj->isCastingCore);
  EXPECT_FALSE(foe->isPaused);
  EXPECT_LT(foe->curHp, 100000);
  EXPECT_EQ(field.layer->coreSkillLayer->getChildrenCount(), 0u);
  EXPECT_EQ(field.layer->resumes, 1);
}

}  // namespace
