// The unit's animation (movements, callbacks, sounds, the hero-screen
// preview) and the effects shown on units.
#include "Fight/FightEffects.h"

#include <gtest/gtest.h>

#include "Fight/ControlStateManager.h"
#include "Fight/HeroAction.h"
#include "Fight/HeroFactory.h"
#include "FightFixture.h"
#include "Sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/core/ProgressTimer.h"

namespace {

using fightfx::Battlefield;

// Each test gets a running scene with an empty battle layer. Members are built before SetUp runs,
// so the battlefield exists before the database and art do; units and effects therefore have to be
// created in the test bodies. `log` is declared ahead of `field`, so it also captures what the
// battlefield logs while it is set up.
class FightEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    // Writing the art again for each test also drops the parsed copies, so a test that replaces an
    // armature, as the one for fx_odd does, does not affect the next.
    fightfx::writeFixtureArt();
    engine::AudioEngine::getInstance()->reset();
    engine::AudioEngine::getInstance()->setCallRecording(true);
  }

  // Keeps call order and repeats, so comparing with a list checks what was played, how often and
  // in which order. Other audio calls are left out.
  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& call : engine::AudioEngine::getInstance()->getCallLog()) {
      if (call.op == engine::AudioCall::Op::PlayEffect) out.push_back(call.path);
    }
    return out;
  }

  engine::LogCapture log;
  Battlefield field;
};

// Five calls give the five movements and the sixth starts again at walk. Walk loops and so has no
// end from which to fall back to stand; the other four play once and must be back at stand before
// the next call.
TEST_F(FightEffectsTest, PreviewCyclesTheFiveActionsAndReturnsToStand) {
  HeroAction* action = HeroAction::createWithName("fx_blade");
  ASSERT_NE(action, nullptr);
  action->setHeroID(fightfx::kBlade);
  field.layer->addChild(action);
  const char* expected[] = {"walk", "attack", "skill_tx", "skill_1", "skill_2", "walk"};
  for (const char* movement : expected) {
    action->playNext();
    EXPECT_EQ(action->getCurrentMovement(), movement);
    if (std::string(movement) != "walk") {
      // 61 frames, one more than skill_tx, the longest of the four; attack needs 30 and the two
      // skills 36.
      field.step(fightfx::kSkillTxFrames + 1);
      EXPECT_EQ(action->getCurrentMovement(), "stand") << movement;
    }
  }
  // walk plays no sound; skill_2's sound is empty in the fixture.
  EXPECT_EQ(effectsPlayed(),
            (std::vector<std::string>{"sound/fx_attack.mp3", "sound/fx_big.mp3", "sound/fx_s1.mp3"}));
}

// Starting a movement has to drop the callback of the one it interrupts. The attack is cut off
// after 10 frames, two short of its go, so its callback is still waiting when the skill begins.
TEST_F(FightEffectsTest, PlayingAnActionReplacesThePendingReactions) {
  HeroAction* action = HeroAction::createWithName("fx_blade");
  field.layer->addChild(action);
  int attackHits = 0, skillHits = 0;
  action->playAttack(
      [&](engine::armature::Bone*, const std::string& e, int, int) { attackHits += e == "go"; }, nullptr);
  field.step(fightfx::kAttackGo - 2);
  action->playSkill_1(
      [&](engine::armature::Bone*, const std::string& e, int, int) { skillHits += e == "go"; }, nullptr);
  // 37 frames take in the skill's go at 18 and its end at 36, and run well past the point where
  // the attack's go was due.
  field.step(fightfx::kSkillFrames + 1);
  EXPECT_EQ(attackHits, 0);
  EXPECT_EQ(skillHits, 1);
}

TEST_F(FightEffectsTest, SkillThreeWithoutItsMovementDoesNothing) {
  // Replaces the ten-movement fx_odd that SetUp wrote. It must come before createWithName, or the
  // unit would be built with a skill_3.
  fightfx::writeArmature("fx_odd", {{"stand", 40, true, {}}, {"attack", 30, false, {12}}});
  HeroAction* action = HeroAction::createWithName("fx_odd");
  field.layer->addChild(action);
  action->playStand();
  int calls = 0;
  action->playSkill_3([&](engine::armature::Bone*, const std::string&, int, int) { ++calls; },
                      [&](FightArmatureNode*, int, const std::string&) { ++calls; });
  field.step(60);
  EXPECT_EQ(action->getCurrentMovement(), "stand");
  EXPECT_EQ(calls, 0);
}

// The attacker's id leads to the `attack` column of attack_art, which picks the kind of flash: 0
// for hero 1 and 7 for hero 2. One child is kept for each kind shown and restarted on later hits.
TEST_F(FightEffectsTest, HitFlashFollowsTheAttackersAttackArt) {
  AttackEffectModel* flash = AttackEffectModel::create();
  field.layer->addChild(flash);
  flash->playCommonAttackEffect(fightfx::kBlade);  // kind 0: physical cool
  ASSERT_EQ(flash->getChildrenCount(), 1u);
  auto* armature = dynamic_cast<FightArmatureNode*>(flash->getChildren().at(0));
  ASSERT_NE(armature, nullptr);
  EXPECT_EQ(armature->getArmatureName(), "underatk_phy_cool");
  EXPECT_EQ(armature->getCurrentMovement(), "cool");
  flash->playCommonAttackEffect(fightfx::kSwift);  // kind 7: none
  EXPECT_EQ(flash->getChildrenCount(), 1u);
  // Kind 0 already has its node from the first flash, so these four calls add three children and
  // the total is 4, not 5.
  for (int kind : {0, 1, 2, 3}) EXPECT_TRUE(flash->playArmature(kind)) << kind;
  EXPECT_FALSE(flash->playArmature(4));
  field.step(30);  // finished flashes stay, stopped: one node per kind
  EXPECT_EQ(flash->getChildrenCount(), 4u);
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  // Every later flash of a kind restarts its node; the unit does not grow.
  for (int i = 0; i < 200; ++i) flash->playCommonAttackEffect(fightfx::kBlade);
  EXPECT_EQ(flash->getChildrenCount(), 4u);
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
  EXPECT_EQ(armature->getCurrentMovement(), "cool");
}

TEST_F(FightEffectsTest, SkillHitEffectNeedsItsFileAndHealsShowTheRevert) {
  SkillEffect* effect = SkillEffect::create();
  field.layer->addChild(effect);
  EXPECT_FALSE(effect->playSkill1Effect(fightfx::kBlade));
  EXPECT_EQ(effect->getChildrenCount(), 0u);
  EXPECT_TRUE(effect->playRevertEffect());
  EXPECT_EQ(effect->getChildrenCount(), 1u);
  // A unit created once the file exists shows it.
  fightfx::writeArmature("fx_blade_att_1", {{"fx_blade_att_1", 20, false, {}}});
  SkillEffect* later = SkillEffect::create();
  field.layer->addChild(later);
  EXPECT_TRUE(later->playSkill1Effect(fightfx::kBlade));
  ASSERT_EQ(later->getChildrenCount(), 1u);
  EXPECT_EQ(dynamic_cast<FightArmatureNode*>(later->getChildren().at(0))->getCurrentMovement(),
            "fx_blade_att_1");
}

// Stopping a state hides its armature and makes getAction return null, but the node stays a child
// for the next time, so the count is 2 before the stop and after the restart.
TEST_F(FightEffectsTest, ControlAnimationsComeAndGoWithTheirStates) {
  ControlSkillEffect* effect = ControlSkillEffect::create();
  field.layer->addChild(effect);
  effect->playSlientAction();
  effect->playSleepAction();
  ASSERT_NE(effect->getAction("common_silent"), nullptr);
  EXPECT_EQ(effect->getAction("common_silent")->getCurrentMovement(), "silent");
  EXPECT_NE(effect->getAction("common_sleep"), nullptr);
  EXPECT_EQ(effect->getChildrenCount(), 2u);
  // Taken before the stop, because getAction no longer hands it out afterwards; the later
  // comparison needs it to show that the same node came back.
  FightArmatureNode* silent = effect->getAction("common_silent");
  effect->stopSlientAction();
  EXPECT_EQ(effect->getAction("common_silent"), nullptr);
  EXPECT_FALSE(silent->isVisible());
  // States come and go all battle long: a later silence shows the same
  // armature again, playing from its start, and the unit does not grow.
  field.step(5);
  effect->playSlientAction();
  EXPECT_EQ(effect->getAction("common_silent"), silent);
  EXPECT_TRUE(silent->isVisible());
  EXPECT_EQ(silent->getCurrentMovement(), "silent");
  EXPECT_EQ(effect->getChildrenCount(), 2u);
}

TEST_F(FightEffectsTest, UnitPlaysItsAttackAndDeathSounds) {
  // HeroPool is a singleton, so it is emptied before and after to keep this hero out of other
  // tests.
  HeroPool::getInstance()->clear();
  HeroPool::getInstance()->insertHero(fightfx::kBlade, 10, 0, 1, 2);
  HeroModel* unit = field.layer->add(HeroFactory::createHero(fightfx::kBlade), 100);
  // Gives the attacker a target. Both units must be on the layer before wire(), which copies the
  // unit lists into `targets` and `friends`.
  HeroModel* foe = field.layer->add(HeroFactory::createMonster(fightfx::kSwift, 0, 1, 0), 200);
  field.layer->wire();
  unit->attack();
  SoundManager::getInstance()->closeMusic();  // switched off: the next attack is silent
  unit->attack();
  SoundManager::getInstance()->openMusic();
  unit->setToDeath();
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sound/fx_attack.mp3", "sound/fx_die.mp3"}));
  (void)foe;
  HeroPool::getInstance()->clear();
}

// Three ways to have no usable animation: an unknown name, an empty name and a file whose JSON
// breaks off. Each is refused with null or false.
TEST_F(FightEffectsTest, MissingAnimationIsLoggedAndRefused) {
  EXPECT_EQ(HeroAction::createWithName("no_such_bone"), nullptr);
  EXPECT_FALSE(FightHelper::addFightArmatureFileInfo(""));
  std::string dir = fightfx::artRoot() + "armature/fight/broken";
  engine::FileUtils::createDirectories(dir);
  std::ofstream(dir + "/broken.ExportJson") << "{\"version\":1,\"armature\":";
  EXPECT_EQ(HeroAction::createWithName("broken"), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace

namespace {

// The scale is the wanted size divided by the picture's: 180 / 90 and 20 / 10 both give 2. A
// missing picture gives null.
TEST_F(FightEffectsTest, HudBarsAreScaledToTheirSizeAtFullPercentage) {
  engine::ProgressTimer* bar = FightHelper::createHpBar(engine::Size(180, 20));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
  // The placeholder picture is 90 x 10.
  EXPECT_FLOAT_EQ(bar->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(bar->getScaleY(), 2.0f);
  EXPECT_EQ(FightHelper::createBar("common/no_such_bar.png", engine::Size(10, 10)), nullptr);
}

// The centre of a 100 x 60 widget is (50, 30) in the widget's own coordinates, since the effect is
// its child. Within 30 frames the effect has taken itself off, so the caller does not remove it.
TEST_F(FightEffectsTest, PressDownEffectSitsAtTheWidgetCentreAndRemovesItself) {
  engine::Node* widget = engine::Node::create();
  widget->setContentSize(engine::Size(100, 60));
  field.layer->addChild(widget);
  FightHelper::playPressDownSkillAction(widget);
  ASSERT_EQ(widget->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(widget->getChildren().at(0)->getPositionX(), 50);
  EXPECT_FLOAT_EQ(widget->getChildren().at(0)->getPositionY(), 30);
  field.step(30);
  EXPECT_EQ(widget->getChildrenCount(), 0u);
  FightArmatureNode* highlight = FightHelper::playSkillHighlight();
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->getCurrentMovement(), "dh_jnsfts_1");
}

}  // namespace
