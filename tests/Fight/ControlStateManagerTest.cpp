// Control states on the 0.1 s clock: what each does to its unit, how long it
// lasts, re-application, attack-self's target swap, and skills coming back.
#include "Fight/ControlStateManager.h"

#include <gtest/gtest.h>

#include "Fight/FightEffects.h"
#include "Fight/HeroFactory.h"
#include "FightFixture.h"
#include "engine/base/Console.h"

namespace {

using fightfx::Battlefield;
using CSM = ControlStateManager;

// Puts a hero, one ally and one enemy on a bare battle layer, applies sleep, silence, swim or
// attack-self to the hero, and steps frames to watch its action, skill flags and targets. csm is
// the hero's own manager, so unit and csm show two sides of the same state. States are timed by
// the manager's clock, which moves only with stepped frames, so a test must step the field before
// time can pass. The foe has huge hit points and no targets, so neither its death nor its attacks
// disturb the timing.
class ControlStateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    fightfx::writeFixtureArt();
    HeroPool* pool = HeroPool::getInstance();
    pool->clear();
    // createHero takes only an id, so the pool must hold the hero before either unit is built;
    // this one entry serves both unit and mate.
    pool->insertHero(fightfx::kBlade, 10, 0, 1, 2);
    unit = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
    mate = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 60);
    foe = field.layer->add(HeroFactory::createMonster(fightfx::kSwift, 0, 1, 0), 200);
    foe->maxHp = foe->curHp = 100000000;
    field.layer->wire();
    // Has to follow wire(), which fills the target lists; in the reverse order the foe would get
    // its targets back and fight.
    foe->targets.clear();
    csm = unit->controlStateManager;
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }

  // Frames of `seconds` at 60 a second.
  static int frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

  // Declared before field, so it is already capturing while the layer is built and is destroyed
  // after it.
  engine::LogCapture log;
  Battlefield field;
  HeroModel* unit = nullptr;
  HeroModel* mate = nullptr;
  HeroModel* foe = nullptr;
  ControlStateManager* csm = nullptr;
};

TEST_F(ControlStateManagerTest, ControlColumnMapsToTheFourStates) {
  // The fixture's skill 102 carries control 2 (silent, 3 s).
  EXPECT_TRUE(unit->playControlEffectOfSkill(102));
  EXPECT_EQ(csm->getState(CSM::kSilent), CSM::kSilent);
  EXPECT_NE(csm->getEffect()->getAction("common_silent"), nullptr);
  // No frame has run, so the clock is still at 0 and the absolute end time equals the duration.
  EXPECT_NEAR(csm->getEndTime(CSM::kSilent), 3.0, 1e-6);
  // Skill 101 has control 0: no state, the caller restarts the target.
  EXPECT_FALSE(unit->playControlEffectOfSkill(101));
  EXPECT_FALSE(unit->playControlEffectOfSkill(9999));
}

TEST_F(ControlStateManagerTest, SleepStandsTheUnitForItsDurationThenItActsAgain) {
  unit->walkToFirstTarget();
  // Lets the walk get under way, so that the stand seen later is the work of the sleep and not the
  // unit's starting pose.
  field.step(5);
  csm->addSleepState(1.0);
  field.step();
  EXPECT_EQ(unit->actionState, HeroModel::kActionStand);
  EXPECT_FALSE(unit->skillsAllowed);
  EXPECT_FALSE(unit->skill1Enabled);
  EXPECT_TRUE(csm->existHeroState(CSM::kSleep));
  EXPECT_TRUE(log.contains("heroName:fx_blade, addSleepState"));
  EXPECT_TRUE(log.contains("heroName:fx_blade, playSleep"));
  // Stands still: no walk, no action while it lasts.
  float x = unit->getPositionX();
  // With the frame above this makes 55 frames, about 0.92 s, still inside the 1.0 s sleep.
  field.step(frames(0.9));
  EXPECT_EQ(unit->actionState, HeroModel::kActionStand);
  EXPECT_FLOAT_EQ(unit->getPositionX(), x);
  // Ends once the clock passes 1.0 s (strictly), then the unit resumes.
  field.runUntil([&] { return !csm->isControlStateExist(); }, frames(0.5));
  EXPECT_FALSE(csm->isControlStateExist());
  // In steps of 0.1 the first clock value past 1.0 is 1.1; the tolerance allows one step either
  // way.
  EXPECT_NEAR(csm->getClock(), 1.1, 0.15);
  // Skills return on the frame after the state has ended, so one more step is needed before
  // checking them.
  field.step();
  EXPECT_TRUE(unit->skillsAllowed);
  EXPECT_TRUE(unit->skill1Enabled);
  EXPECT_EQ(csm->getEffect()->getAction("common_sleep"), nullptr);
}

TEST_F(ControlStateManagerTest, ReapplyingReplacesTheRemainingTime) {
  csm->addSleepState(3.0);
  field.step(frames(0.5));
  csm->addSleepState(2.0);  // 2.5 s left become 2 s
  // End times are absolute on the manager's clock: the second call sets now + 2.0 and neither
  // keeps the later end nor adds the two durations.
  EXPECT_NEAR(csm->getEndTime(CSM::kSleep), csm->getClock() + 2.0, 1e-6);
  // Only the first application logs; renewing a running state does not start it again.
  EXPECT_EQ(log.count("addSleepState"), 1u);
  int frame = field.runUntil([&] { return !csm->isControlStateExist(); }, frames(4));
  // 120 frames are expected, and 8 either way covers the 6 frames of one 0.1 s clock step.
  EXPECT_NEAR(frame, frames(2.0), 8);
}

TEST_F(ControlStateManagerTest, SilenceKeepsAttackingButForbidsEverySkillUntilItEnds) {
  field.layer->wire();
  foe->targets.clear();
  unit->walkToFirstTarget();
  csm->addSlientState(2.0);
  // With energy at hand, a refused core skill can be put down to the silence.
  unit->addEnergy(1000);
  std::vector<int> actions;
  int last = -1;
  // Stops at 1.9 s so that each sampled frame lies within the 2.0 s silence. Only changes of
  // action are recorded.
  for (int f = 0; f < frames(1.9); ++f) {
    field.step();
    if (unit->actionState != last) actions.push_back(unit->actionState);
    last = unit->actionState;
  }
  EXPECT_FALSE(unit->skill1Enabled);
  EXPECT_FALSE(unit->skillCoreEnabled);
  EXPECT_FALSE(unit->playSkillCore());
  EXPECT_NE(std::find(actions.begin(), actions.end(), HeroModel::kActionAttack), actions.end());
  EXPECT_EQ(std::find(actions.begin(), actions.end(), HeroModel::kActionSkill1), actions.end());
  EXPECT_EQ(std::find(actions.begin(), actions.end(), HeroModel::kActionSkill2), actions.end());
  field.runUntil([&] { return !csm->isControlStateExist(); }, frames(1));
  field.step();
  EXPECT_TRUE(unit->skill1Enabled);
  EXPECT_TRUE(unit->skill2Enabled);
}

TEST_F(ControlStateManagerTest, SleepWinsOverSilenceAndSilenceOutlastingItLetsTheUnitAttack) {
  unit->walkToFirstTarget();
  csm->addSlientState(3.0);
  csm->addSleepState(1.0);
  field.step();
  EXPECT_EQ(unit->actionState, HeroModel::kActionStand);
  field.runUntil([&] { return csm->getState(CSM::kSleep) == 0; }, frames(2));
  EXPECT_EQ(csm->getState(CSM::kSilent), CSM::kSilent);
  // Sleep ends near 1.1 s, so a 1.5 s wait is over by about 2.6 s, before the silence runs out at
  // 3.0 s. The attack therefore happens while still silenced.
  bool attacked =
      field.runUntil([&] { return unit->actionState == HeroModel::kActionAttack; }, frames(1.5)) > 0;
  EXPECT_TRUE(attacked);
  EXPECT_FALSE(unit->skill1Enabled);
}

TEST_F(ControlStateManagerTest, AttackSelfTurnsTheUnitOnItsOwnSideAndBack) {
  std::vector<HeroModel*> real = unit->targets;
  csm->addAtkSelfState(1.0);
  field.step();
  // The mate is the only other unit on the hero's side, so the list holds it alone: the unit does
  // not target itself.
  EXPECT_EQ(unit->targets, std::vector<HeroModel*>{mate});
  EXPECT_EQ(unit->getFirstTarget(), mate);
  EXPECT_FALSE(unit->skillsAllowed);
  field.runUntil([&] { return !csm->isControlStateExist(); }, frames(1.5));
  EXPECT_EQ(unit->targets, real);
  field.step();
  EXPECT_TRUE(unit->skillsAllowed);
}

// The end of a wave or a victory ends attack-self early: the unit must aim
// at its opponents again, not at its own side.
TEST_F(ControlStateManagerTest, EndingAllStatesDuringAttackSelfGivesTheRealTargetsBack) {
  std::vector<HeroModel*> real = unit->targets;
  csm->addAtkSelfState(5.0);
  field.step();
  ASSERT_EQ(unit->targets, std::vector<HeroModel*>{mate});
  unit->stopAllControlState();
  // Checked without a step in between: ending the states restores the list at once.
  EXPECT_EQ(unit->targets, real);
  EXPECT_EQ(unit->getFirstTarget(), foe);
  // The saved list is used once: a later attack-self saves afresh.
  csm->addAtkSelfState(5.0);
  field.step();
  EXPECT_EQ(unit->targets, std::vector<HeroModel*>{mate});
  // Death during attack-self restores the targets as well, so both ways of cutting the state short
  // are covered.
  unit->setToDeath();
  EXPECT_EQ(unit->targets, real);
}

TEST_F(ControlStateManagerTest, ControlTimeStopsWhileTheUnitIsPaused) {
  csm->addSwimState(0.5);
  field.step();
  unit->pauseAll();
  float clock = csm->getClock();
  // Sixty paused frames are twice the length of the 0.5 s state, so it would have ended had the
  // clock kept running.
  field.step(frames(1));
  EXPECT_FLOAT_EQ(csm->getClock(), clock);
  EXPECT_TRUE(csm->isControlStateExist());
  unit->resumeAll();
  field.step(frames(0.7));
  EXPECT_FALSE(csm->isControlStateExist());
}

TEST_F(ControlStateManagerTest, EndingAllStatesGivesALivingUnitItsSkillsBack) {
  csm->addSwimState(5.0);
  field.step();
  ASSERT_FALSE(unit->skillsAllowed);
  unit->stopAllControlState();
  EXPECT_FALSE(csm->isControlStateExist());
  // Unlike a state that runs out, an early end gives the skills back within the call, with no
  // frame needed.
  EXPECT_TRUE(unit->skillsAllowed);
  EXPECT_TRUE(unit->skill1Enabled);
  EXPECT_EQ(csm->getEffect()->getAction("common_swim"), nullptr);
  // A unit dying while controlled stays without skills.
  csm->addSwimState(5.0);
  field.step();
  unit->setToDeath();
  EXPECT_FALSE(unit->skillCoreEnabled);
  EXPECT_FALSE(csm->isControlStateExist());
}

}  // namespace
