// Every campaign battle ends, whatever the frame steps and however the
// player plays it: the new player's team (heroes 3, 6 and 9 at level 1, 9
// wearing equipment 5001) through check point 1003 and through the guide's
// stage-7 battle, on fixed, coarse and irregular frame steps, played on auto
// from the start, switched to auto late, or by hand (stories, the guide's
// hands and the next button tapped through the engine's input). Also the
// last enemy killed asleep after cutting its core skill short, and the
// wave clock that ends a battle whose field runs on past its time limit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "Data/DB/MonsterDB.h"
#include "Data/Pool/GuideStagePool.h"
#include "Fight/ControlStateManager.h"
#include "Fight/FightUILayer.h"
#include "View/UI/UIGuideTalk.h"
#include "View/UI/UINewBee.h"
#include "engine/input/Input.h"

using campaignfx::CampaignTest;
using campaignfx::idsOf;
using campaignfx::Member;

namespace {

const std::vector<Member> kNewPlayerTeam = {{3, 1, 1, 1}, {6, 1, 1, 1}, {9, 1, 1, 1}};

// How the player plays the battle.
enum class Play { kAuto, kAutoLate, kByHand };

struct Block {
  const char* name;
  int checkPoint;
  int guideStage;            // the stage saved before the battle (6: its stage 7 runs)
  std::vector<float> steps;  // frame steps in seconds, repeated
  long firstSeed;
  int seeds;
};

const Block kBlocks[] = {
    {"CheckPoint1003At60", 1003, 8, {1.0f / 60}, 1798237390, 10},
    {"CheckPoint1003At30", 1003, 8, {1.0f / 30}, 1798237390, 10},
    {"CheckPoint1003Irregular",
     1003,
     8,
     {1.0f / 60, 1.0f / 30, 1.0f / 45, 1.0f / 120, 0.05f},
     1798237390,
     10},
    {"GuideStage7At60", 1001, 6, {1.0f / 60}, 1798241095, 10},
    {"GuideStage7At30", 1001, 6, {1.0f / 30}, 1798241095, 10},
    {"GuideStage7Irregular", 1001, 6, {1.0f / 60, 1.0f / 30, 1.0f / 45, 1.0f / 120, 0.05f}, 1798241095, 10},
};

void PrintTo(const Block& block, std::ostream* os) { *os << block.name; }

const char* playName(Play play) {
  return play == Play::kAuto ? "auto" : play == Play::kAutoLate ? "auto late" : "by hand";
}

template <typename T>
T* shownOn(engine::Node* node) {
  if (!node->isVisible()) return nullptr;
  if (auto* t = dynamic_cast<T*>(node)) return t;
  for (engine::Node* child : node->getChildren()) {
    if (T* t = shownOn<T>(child)) return t;
  }
  return nullptr;
}

bool holdsHand(const engine::Node* node) {
  if (node->getChildByTag(UINewBee::kHandTag) != nullptr) return true;
  for (const engine::Node* child : node->getChildren()) {
    if (holdsHand(child)) return true;
  }
  return false;
}

class BattleEnd : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    give(kNewPlayerTeam);
    ASSERT_TRUE(HeroPool::getInstance()->insertHeroEquip(9, 1, 5001, 0, 0));
  }

  // A fresh scene and guide state for the next battle of a sweep.
  void freshScene(int guideStage) {
    newScene();
    UINewBee::destroyInstance();
    GuideStagePool::getInstance()->stage = guideStage;
  }

  // What a player taps now, as the player would see it: a story line, the
  // guide's hand on a portrait, the next button. False when nothing.
  static bool playerTap(FightLayer* layer) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running && shownOn<UIGuideTalk>(running)) return engine::input::tap(engine::Vec2(512, 300));
    FightUILayer* hud = layer->uiLayer;
    if (!hud) return false;
    for (HeroModel* hero : layer->heros) {
      engine::Node* portrait = hud->getPortrait(hero->heroId);
      if (!portrait || !holdsHand(portrait)) continue;
      const engine::Size size = portrait->getContentSize();
      return engine::input::tap(portrait->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    if (hud->isNextButtonShown()) return engine::input::tapWidget("next_button");
    return false;
  }
};

class BattleEndSweep : public BattleEnd, public ::testing::WithParamInterface<Block> {};

TEST_P(BattleEndSweep, EveryBattleEndsWithinItsTimeLimit) {
  const Block& block = GetParam();
  engine::Director* director = engine::Director::getInstance();
  const int waves = MonsterDB::getMaxTurnByID(block.checkPoint);
  ASSERT_GT(waves, 0);
  // Each wave's 90 s, the run to the next one, the stories read in between.
  const double limit = waves * (FightUILayer::kWaveSeconds + 20.0) + 20.0;
  for (Play play : {Play::kAuto, Play::kAutoLate, Play::kByHand}) {
    for (long seed = block.firstSeed; seed < block.firstSeed + block.seeds; ++seed) {
      SCOPED_TRACE(std::string(playName(play)) + ", seed " + std::to_string(seed));
      freshScene(block.guideStage);
      UserPool::getInstance()->vip_level = play == Play::kByHand ? 0 : FightLayer::kAutoFightVipLevel;
      outcomes.clear();
      FightLayer* layer =
          start(block.checkPoint, idsOf(kNewPlayerTeam), seed, false, FightLayer::Stories::kShow);
      ASSERT_NE(layer, nullptr);
      int autoAt = play == Play::kAuto       ? 0
                   : play == Play::kAutoLate ? 97 + static_cast<int>(seed % 7) * 31
                                             : -1;
      double seconds = 0;
      for (int frame = 0; !layer->isFinished() && seconds < limit; ++frame) {
        // A story over the button takes the tap: the player tries again.
        if (frame == autoAt && !engine::input::tapWidget("auto_battle_button")) autoAt += 15;
        const float dt = block.steps[frame % block.steps.size()];
        director->setAnimationInterval(dt);
        director->mainLoop();
        seconds += dt;
        if (frame % 15 == 14) playerTap(layer);  // a player's pace: a tap every quarter second
      }
      ASSERT_TRUE(layer->isFinished()) << "no outcome after " << seconds << " s, wave " << layer->turn
                                       << ", core-skill holds " << layer->skillCounts;
      ASSERT_EQ(outcomes.size(), 1u);
      EXPECT_FALSE(outcomes[0].overrun) << "ended by the wave clock, not by the battle";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(NewPlayer, BattleEndSweep, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<Block>& info) { return info.param.name; });

// The last enemy of a wave starts its core skill, is put to sleep before
// the skill's "go" (which cuts it short) and is killed asleep: the wave is
// cleared at once, and the battle goes on to its next wave and its end.
TEST_F(BattleEnd, TheLastEnemyKilledAsleepAfterACutShortCoreSkillClearsTheWave) {
  for (bool autoFight : {false, true}) {
    SCOPED_TRACE(autoFight ? "on auto" : "by hand");
    freshScene(8);
    outcomes.clear();
    log.clear();
    FightLayer* layer = start(1003, idsOf(kNewPlayerTeam), 5);
    ASSERT_NE(layer, nullptr);
    layer->setAutoFight(autoFight);
    ASSERT_EQ(layer->monsters.size(), 2u);
    HeroModel* hero = layer->heros.front();
    HeroModel* first = layer->monsters[0];
    HeroModel* last = layer->monsters[1];
    ASSERT_GT(runUntil([&] { return last->isTargetOnAttackArea(last->getFirstTarget()); }, 60 * 10), 0)
        << "the enemy reaches its range";
    for (const auto& u : layer->getAllUnits()) u->curHp = u->maxHp;
    last->skillCoreEnabled = true;
    auto kill = [&](HeroModel* target) {
      target->curHp = 1;
      for (int i = 0; i < 100 && target->isAlive; ++i)
        hero->onAttack({target}, nullptr);  // a miss tries again
      ASSERT_FALSE(target->isAlive);
    };
    kill(first);
    ASSERT_FALSE(layer->isFinished());
    // The enemy's core skill starts: a monster's cast does not hold the field.
    last->energy = HeroModel::kMaxEnergy;
    ASSERT_TRUE(last->playActionSkillCore());
    ASSERT_TRUE(last->isCastingCore);
    last->controlStateManager->addSleepState(5);
    step(1);  // the sleep takes hold before the pose's "go"
    ASSERT_TRUE(log.contains("core skill interrupted by stand before its go"));
    EXPECT_FALSE(last->isCastingCore);
    EXPECT_EQ(layer->skillCounts, 0);
    kill(last);
    EXPECT_EQ(layer->turn, 2) << "the wave is cleared with the kill";
    if (!autoFight) {
      EXPECT_TRUE(layer->uiLayer->isNextButtonShown());
      ASSERT_TRUE(engine::input::tapWidget("next_button"));
    }
    ASSERT_GT(runUntil([&] { return !layer->getAliveMonsters().empty(); }, 60 * 10), 0)
        << "the next wave is placed";
    for (HeroModel* h : layer->getAliveHeros()) EXPECT_FALSE(h->isPaused);
    ASSERT_GT(runToEnd(layer, 60 * 120), 0);
    EXPECT_EQ(outcomes.size(), 1u);
  }
}

// The last resort: a wave whose field stays frozen (nothing moves, the
// HUD's timer does not run) ends as lost by time once its clock is past the
// wave's limit, with a log line; a paused battle's clock does not run.
TEST_F(BattleEnd, AFieldRunningPastItsTimeLimitEndsTheBattleAsLostByTime) {
  freshScene(8);
  FightLayer* layer = start(1003, idsOf(kNewPlayerTeam), 7);
  ASSERT_NE(layer, nullptr);
  step(60);
  // The pause window holds the clock.
  layer->onTouchPauseButtonEvent();
  const float held = layer->getWaveClock();
  step(60 * 200);
  EXPECT_EQ(layer->getWaveClock(), held);
  EXPECT_FALSE(layer->isFinished());
  layer->onTouchResumeButtonEvent();
  // A field stuck for good: every unit frozen, the HUD's timer stopped.
  layer->uiLayer->stopTime();
  for (HeroModel* u : layer->heros) u->pauseAll();
  for (HeroModel* u : layer->monsters) u->pauseAll();
  const float limit = FightUILayer::kWaveSeconds + FightLayer::kWaveOverrunSeconds;
  step(static_cast<int>((limit - held) * 60) - 30);
  EXPECT_FALSE(layer->isFinished());
  step(60);
  ASSERT_TRUE(layer->isFinished());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].win);
  EXPECT_TRUE(outcomes[0].overrun);
  EXPECT_EQ(outcomes[0].stars, 1);
  EXPECT_EQ(outcomes[0].turn, 1);
  EXPECT_TRUE(log.contains("FightLayer: wave 1 of check point 1003 has run 120 s without an outcome"));
  step(60);
  EXPECT_EQ(outcomes.size(), 1u);
}

// A cleared wave waiting for the player's tap is not a stuck field: its
// clock holds for as long as the player takes.
TEST_F(BattleEnd, AClearedWaveWaitsForTheNextButtonForAsLongAsThePlayerTakes) {
  freshScene(8);
  FightLayer* layer = start(1003, idsOf(kNewPlayerTeam), 1798237396);
  ASSERT_NE(layer, nullptr);
  ASSERT_GT(runUntil([&] { return layer->turn == 2; }, 60 * 90), 0) << "this seed clears its first wave";
  step(60 * 300);
  EXPECT_FALSE(layer->isFinished());
  EXPECT_TRUE(layer->uiLayer->isNextButtonShown());
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  ASSERT_GT(runToEnd(layer), 0);
  EXPECT_EQ(outcomes.at(0).turn, 2) << "decided in the second wave";
  EXPECT_FALSE(log.contains("without an outcome"));
}

}  // namespace
