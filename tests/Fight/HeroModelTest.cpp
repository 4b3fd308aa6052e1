// The combat unit on a bare battle layer driven through the engine's frame
// loop: range, the action rotation, walking and arrival, energy and the
// core-skill button, hit points and death, pause, geometry.
#include "Fight/HeroModel.h"

#include <gtest/gtest.h>

#include "Fight/HeroFactory.h"
#include "FightFixture.h"
#include "engine/base/Console.h"

namespace {

using fightfx::Battlefield;

// Shared setup for the unit tests. A test adds a hero and usually some dummies, calls wire() once
// all of them stand on the layer, then starts the hero and steps frames.
class HeroModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    fightfx::writeFixtureArt();
    HeroPool* pool = HeroPool::getInstance();
    pool->clear();
    pool->insertHero(fightfx::kBlade, 10, 0, 1, 2);  // colour 2: skills 1 and 2 open
    pool->insertHero(fightfx::kSwift, 1, 0, 0, 0);   // colour 0: nothing open
    FightHelper::seedBattleRandom(42);
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }

  // A monster that never strikes back and cannot die in these tests.
  HeroModel* dummy(float x) {
    HeroModel* m = field.layer->add(HeroFactory::createMonster(fightfx::kSwift, 0, 1, 0), x);
    m->maxHp = m->curHp = 100000000;
    m->damageData.hit = 0;
    // Remembered so that wire() can take the dummy's opponents away again.
    dummies_.push_back(m);
    return m;
  }
  // The layer's wiring, with the dummies left without anyone to fight.
  void wire() {
    field.layer->wire();
    // Must follow the layer's wiring, which would otherwise fill the targets again and let the
    // dummies walk and fight.
    for (HeroModel* d : dummies_) d->targets.clear();
  }

  // Plain pointers that are never deleted here; the list only marks which units of the layer are
  // dummies.
  std::vector<HeroModel*> dummies_;

  engine::LogCapture log;
  Battlefield field;
};

TEST_F(HeroModelTest, RangeCountsOnlyTargetsInFrontOfTheUnit) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  HeroModel* b = dummy(100);
  a->attackRange = 150;
  // The unit stands at 100 with range 150. Facing 1, a target at 250 is just inside, 251 is
  // outside, and 100 (the same spot) or 50 (behind) never counts. Facing -1 mirrors this, and a
  // facing of 0.5 finds nobody.
  struct Case {
    float facing;
    float targetX;
    bool inRange;
  };
  for (Case c : {Case{1, 250, true}, Case{1, 251, false}, Case{1, 100, false}, Case{1, 50, false},
                 Case{-1, 0, true}, Case{-1, -51, false}, Case{-1, 150, false}, Case{0.5f, 150, false}}) {
    a->actionScaleX = c.facing;
    b->setPositionX(c.targetX);
    EXPECT_EQ(a->isTargetOnAttackArea(b), c.inRange) << c.facing << " " << c.targetX;
  }
  EXPECT_FALSE(a->isTargetOnAttackArea(nullptr));
}

TEST_F(HeroModelTest, UnitTurnsTowardItsTargetOnlyWhenBothFaceTheSameWay) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 500);
  HeroModel* b = dummy(100);
  wire();
  b->setActionScaleX(-1);  // facing each other: the target is behind, no turn
  a->walkToFirstTarget();
  EXPECT_EQ(a->actionScaleX, 1);
  // Ends the first walk so that the second call decides the facing afresh.
  a->stopWalkAction();
  b->setActionScaleX(1);  // same facing: the unit turns around
  a->walkToFirstTarget();
  EXPECT_EQ(a->actionScaleX, -1);
}

// Records the action each time the unit starts attack (2), skill 1 (3) or
// skill 2 (4), with the frame it started on.
struct Recorder {
  std::vector<int> actions;
  std::vector<int> frames;
  int last = -1;
  void sample(const HeroModel* u, int frame) {
    int s = u->actionState;
    if (s != last &&
        (s == HeroModel::kActionAttack || s == HeroModel::kActionSkill1 || s == HeroModel::kActionSkill2)) {
      actions.push_back(s);
      frames.push_back(frame);
    }
    // Updated on every sample, also for actions that are not recorded. Two attacks in a row are
    // therefore told apart by the other state between them, and one long action is recorded once.
    last = s;
  }
};

TEST_F(HeroModelTest, FreshUnitAttacksAtOnceThenFollowsTheRotation) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  dummy(600);
  ASSERT_TRUE(a->skill1Enabled);
  ASSERT_TRUE(a->skill2Enabled);
  wire();
  a->walkToFirstTarget();
  Recorder r;
  // The frame limit ends the test if the rotation stalls. Seven starts are enough to see the cycle
  // of four (attack, attack, skill 1, skill 2) begin again.
  for (int f = 0; f < 900 && r.actions.size() < 7; ++f) {
    field.step();
    r.sample(a, f);
  }
  using H = HeroModel;
  EXPECT_EQ(r.actions,
            (std::vector<int>{H::kActionAttack, H::kActionAttack, H::kActionSkill1, H::kActionSkill2,
                              H::kActionAttack, H::kActionAttack, H::kActionSkill1}));
  ASSERT_GE(r.frames.size(), 2u);
  // The second attack follows the first one's animation plus actionSeconds.
  int expectedGap = fightfx::kAttackFrames + static_cast<int>(a->actionSeconds * 60);
  EXPECT_NEAR(r.frames[1] - r.frames[0], expectedGap, 2);
  EXPECT_GT(field.layer->adjusts, 0);
}

TEST_F(HeroModelTest, UnitWithoutUnlockedSkillsOnlyAttacks) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kSwift), 100);
  dummy(500);
  // The pool entry has colour 0, so no skill is open, and the rotation must fill the skills' turns
  // with attacks instead of idling.
  EXPECT_FALSE(a->skill1Enabled || a->skill2Enabled || a->skillCoreEnabled);
  wire();
  a->walkToFirstTarget();
  Recorder r;
  for (int f = 0; f < 900 && r.actions.size() < 6; ++f) {
    field.step();
    r.sample(a, f);
  }
  EXPECT_EQ(r.actions, std::vector<int>(6, HeroModel::kActionAttack));
}

TEST_F(HeroModelTest, WalkEndsAsSoonAsTheTargetIsInRange) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  HeroModel* b = dummy(700);
  wire();
  a->walkToFirstTarget();
  EXPECT_EQ(a->actionState, HeroModel::kActionWalk);
  int frames = field.runUntil([&] { return a->actionState != HeroModel::kActionWalk; }, 600);
  ASSERT_GT(frames, 0);
  // 280 points a second: 450 points of the 600 to cover before the target
  // is within 150.
  EXPECT_NEAR(frames, 450.0 / 280.0 * 60.0, 2.0);
  EXPECT_TRUE(a->isTargetOnAttackArea(b));
  // Movement goes in steps of one frame, so the walk may end slightly inside the range and not
  // exactly on its edge.
  EXPECT_LE(b->getPositionX() - a->getPositionX(), a->attackRange);
}

TEST_F(HeroModelTest, PausingAWalkingUnitFreezesTheWalkAndResumingContinuesIt) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  dummy(900);
  wire();
  a->walkToFirstTarget();
  field.step(10);
  float before = a->getPositionX();
  EXPECT_GT(before, 100);
  a->pauseAll();
  field.step(30);
  EXPECT_FLOAT_EQ(a->getPositionX(), before);
  // A pause freezes the walk without cancelling it; the flag stays set, and resumeAll carries on
  // toward the same target.
  EXPECT_TRUE(a->isWalkingToTarget);
  a->resumeAll();
  field.step(10);
  EXPECT_GT(a->getPositionX(), before);
}

TEST_F(HeroModelTest, EnergyIsClampedAndReportedToHudAndController) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  a->addEnergy(400);
  EXPECT_EQ(a->energy, 400);
  EXPECT_FLOAT_EQ(field.layer->lastEnergyPercent, 40);
  // 400 + 5000 is cut to 1000, and the -3000 below stops at 0. The HUD hears of each of the three
  // changes, with the clamped value as a percentage of 1000.
  a->addEnergy(5000);
  EXPECT_EQ(a->energy, 1000);
  EXPECT_FLOAT_EQ(field.layer->lastEnergyPercent, 100);
  a->addEnergy(-3000);
  EXPECT_EQ(a->energy, 0);
  EXPECT_EQ(field.layer->countUi("energy"), 3);
}

TEST_F(HeroModelTest, FullEnergyWhileWalkingDisablesTheButtonUntilArrival) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  dummy(600);
  wire();
  a->addEnergy(1000);
  ASSERT_TRUE(a->skillCoreEnabled);
  // Forgets the reports caused by addEnergy, so the counts below cover only the walk and the
  // arrival.
  field.layer->ui.clear();
  a->walkToFirstTarget();
  EXPECT_FALSE(a->skillCoreEnabled);
  ASSERT_EQ(field.layer->countUi("disable"), 1);
  // A few frames into the walk the button must still be off, although the energy is full all the
  // time.
  field.step(5);
  EXPECT_FALSE(a->skillCoreEnabled);
  field.runUntil([&] { return a->actionState != HeroModel::kActionWalk; }, 600);
  EXPECT_TRUE(a->skillCoreEnabled);
  ASSERT_EQ(field.layer->countUi("enable"), 1);
  for (const auto& c : field.layer->ui) {
    if (c.kind == "enable") EXPECT_DOUBLE_EQ(c.percent, 100);
  }
}

TEST_F(HeroModelTest, HitPointsClampHealsAndDamageToZeroKills) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  int max = a->maxHp;
  a->addHp(50, HeroModel::kHitHeal);  // heal at full: shown, nothing changes
  EXPECT_EQ(a->curHp, max);
  ASSERT_FALSE(field.layer->ui.empty());
  EXPECT_DOUBLE_EQ(field.layer->ui.back().percent, 100);
  // Gives the unit some energy, so that the 0 checked after its death proves that dying clears it.
  a->addEnergy(300);
  // Leaves exactly 1 hit point, which is still alive; the next single point brings it to 0 and
  // kills.
  a->addHp(-(max - 1), HeroModel::kHitNormal);
  EXPECT_TRUE(a->isAlive);
  a->addHp(-1, HeroModel::kHitCrit);
  EXPECT_FALSE(a->isAlive);
  EXPECT_EQ(a->curHp, 0);
  EXPECT_EQ(a->energy, 0);
  EXPECT_EQ(a->actionState, HeroModel::kActionLose);
  // The unit stays visible for its lose animation and is hidden only when that has ended.
  field.step(fightfx::kLoseFrames + 2);
  EXPECT_FALSE(a->isVisible());
}

TEST_F(HeroModelTest, SetCurHpClipsToMaximumWithoutDeathTest) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  a->setCurHp(a->maxHp + 500);
  EXPECT_EQ(a->curHp, a->maxHp);
  // Unlike addHp, setCurHp runs no death test and sends nothing to the HUD, so a unit can stand at
  // 0 hit points and still be alive.
  a->setCurHp(0);
  EXPECT_EQ(a->curHp, 0);
  EXPECT_TRUE(a->isAlive);
  EXPECT_TRUE(field.layer->ui.empty());
}

TEST_F(HeroModelTest, CoreSkillOnNextActionNeedsTheSkillArmed) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  a->nextActionType = HeroModel::kNextSkill1;
  // With the core skill disarmed the request is ignored and the planned skill 1 stays. Full energy
  // arms it, and only then does the same call replace the next action.
  a->enableSkillCore(false);
  a->playCoreSkillOnNextAction();
  EXPECT_EQ(a->nextActionType, HeroModel::kNextSkill1);
  a->addEnergy(1000);
  ASSERT_TRUE(a->skillCoreEnabled);
  a->playCoreSkillOnNextAction();
  EXPECT_EQ(a->nextActionType, HeroModel::kNextSkillCore);
}

TEST_F(HeroModelTest, VisibleAreaIsTheCollisionBoxInWorldSpace) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 300, 200);
  // The box is 60 wide and 120 high, centred on x 300 and standing on y 200, so it starts at 270
  // and its centre is at y 260. Mirroring must not move it or make its width negative; only the
  // collision point changes sides, 330 or 270.
  for (float facing : {1.0f, -1.0f}) {
    a->setActionScaleX(facing);
    engine::Rect r = a->getVisibleArea();
    EXPECT_NEAR(r.origin.x, 270, 0.01) << facing;
    EXPECT_NEAR(r.origin.y, 200, 0.01) << facing;
    EXPECT_NEAR(r.size.width, 60, 0.01) << facing;
    EXPECT_NEAR(r.size.height, 120, 0.01) << facing;
    EXPECT_NEAR(a->getCenterPos().y, 260, 0.01);
    EXPECT_NEAR(a->getCollisionPos().x, 300 + 30 * facing, 0.01);
  }
}

TEST_F(HeroModelTest, FactoryRefusesHeroesOutsideThePoolAndUnitsWithoutArt) {
  EXPECT_EQ(HeroFactory::createHero(999), nullptr);
  EXPECT_TRUE(log.contains("not in the hero pool"));
  // A configuration id with no hero row has no animation to play.
  EXPECT_EQ(HeroFactory::createMonster(777, 1, 1, 1), nullptr);
  EXPECT_TRUE(log.contains("has no battle animation"));
}

}  // namespace

namespace {

TEST_F(HeroModelTest, WalksTakeDistanceOverSpeedAndCallTheirDoneOnce) {
  HeroModel* a = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  struct Case {
    int dx, dy;
    bool doubleRate;
    int frames;
  };
  // 280 points a second; the double rate is the integer part of 280 x 1.5.
  for (Case c :
       {Case{280, 0, false, 60}, Case{0, 140, false, 30}, Case{420, 0, true, 60}, Case{0, 0, false, 1}}) {
    int done = 0;
    auto count = [&done](HeroModel*) { ++done; };
    // The unit is not put back between cases, so each end point is measured from where the last
    // walk stopped.
    float x0 = a->getPositionX(), y0 = a->getPositionY();
    if (c.doubleRate) {
      a->walkByWithDoubleRate(c.dx, count);
    } else {
      a->walkBy(c.dx, c.dy, count);
    }
    EXPECT_EQ(a->actionState, HeroModel::kActionWalk);
    int frames = field.runUntil([&] { return done > 0; }, 200);
    EXPECT_NEAR(frames, c.frames, 1) << c.dx << "," << c.dy;
    EXPECT_NEAR(a->getPositionX(), x0 + c.dx, 0.01);
    EXPECT_NEAR(a->getPositionY(), y0 + c.dy, 0.01);
    // Extra frames after the arrival would show a callback that fires a second time.
    field.step(5);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(HeroModelTest, RivalHeroIsBuiltFromItsOwnRecord) {
  // This record is never put into the pool, and it differs from the pooled blade in its last
  // argument and its equipment. The unit's hit points and attack must match the values computed
  // from this record.
  HeroPoolModel rival(fightfx::kBlade, 10, 0, 1, 1);
  rival.modifyEquip(1, 501, 2, 0);
  HeroModel* u = HeroFactory::createEnermy(&rival);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->heroType, kHeroTypeEnermy);
  EXPECT_EQ(u->maxHp, FightHelper::getEnermyHp(&rival));
  EXPECT_EQ(u->curHp, u->maxHp);
  EXPECT_DOUBLE_EQ(u->damageData.atk, FightHelper::getEnermyAtk(&rival));
  // A missing record yields no unit instead of a crash, so callers have to check the result.
  EXPECT_EQ(HeroFactory::createEnermy(nullptr), nullptr);
}

}  // namespace
