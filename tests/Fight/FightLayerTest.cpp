// The campaign battle controller on the sample content, driven through the
// engine's frame loop with fixed seeds: the grid, set-up, waves, victory
// and its stars, defeat and the wave timer, the core-skill pause protocol,
// the pause window and auto battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "CampaignFixture.h"
#include "Data/Pool/GuideStagePool.h"
#include "Fight/FightMapLayer.h"
#include "Fight/FightUILayer.h"
#include "Fight/UIPauseFight.h"
#include "View/UI/UIGuideTalk.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIMask.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

using campaignfx::CampaignTest;
using campaignfx::idsOf;
using campaignfx::strongTeam;
using campaignfx::weakTeam;

namespace {

// Odd positions lie in row 0 and even ones in row 1. Positions 1 to 10 count from the middle to
// the left edge, column 4 - (pos - 1) / 2, and 11 to 20 from the middle to the right, column 5 +
// (pos - 11) / 2, both in integer division. Position 17 gives 5 + 3 = 8.
TEST(FightMapLayer, GridPositionsCellsAndPointsFollowTheTwoRowTable) {
  engine::Director::getInstance()->reset();
  // A width of 1000 makes each of the ten columns 100 wide, so a cell's centre is column * 100 +
  // 50: column 4 gives 450.
  engine::Director::getInstance()->setFrameSize(1000, 615);
  // The map is never added to a parent, so this reference is what keeps it alive through the test.
  engine::RefPtr<FightMapLayer> map = FightMapLayer::create();
  struct Case {
    int pos, row, col;
    float x, y;
  };
  const Case cases[] = {{1, 0, 4, 450, 332.5f},  {2, 1, 4, 450, 277.5f},  {9, 0, 0, 50, 332.5f},
                        {10, 1, 0, 50, 277.5f},  {11, 0, 5, 550, 332.5f}, {12, 1, 5, 550, 277.5f},
                        {17, 0, 8, 850, 332.5f}, {19, 0, 9, 950, 332.5f}, {20, 1, 9, 950, 277.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(map->getRowAndColByPosition(c.pos), MapGridIndex(c.row, c.col));
    EXPECT_EQ(map->getPositionByRowAndLine(c.row, c.col), c.pos);
    EXPECT_FLOAT_EQ(map->getPointByPosition(c.pos).x, c.x);
    EXPECT_FLOAT_EQ(map->getPointByPosition(c.pos).y, c.y);
  }
  // Positions off the grid give the index (0, 0), which is also the valid cell of position 9. Only
  // the point tells them apart: its x is 0 here and 50 for position 9.
  for (int pos : {0, 21, -1}) {
    EXPECT_EQ(map->getRowAndColByPosition(pos), MapGridIndex(0, 0)) << pos;
    EXPECT_FLOAT_EQ(map->getPointByPosition(pos).x, 0) << pos;
  }
  // The reverse lookup has a clear failure value: row 2 and column 10 are each one past the end
  // and give -1.
  EXPECT_EQ(map->getPositionByRowAndLine(2, 0), -1);
  EXPECT_EQ(map->getPositionByRowAndLine(0, 10), -1);
  // The director is a singleton; without this reset the 1000 wide frame would carry over to later
  // tests.
  engine::Director::getInstance()->reset();
}

// Both sides start 512 away from their battle slots, heroes to the left and monsters to the right,
// and keep the slot's height. In the expected orders the slots of row 1 (4, 8 and 14) get 7 to 10
// and those of row 0 get 1 to 6, so the lower row is drawn in front of the upper one.
TEST_F(CampaignTest, StartingSlotsPutHeroesOffScreenLeftAndMonstersRightWithTheirZOrders) {
  give(strongTeam());
  FightLayer* layer = start(1008, idsOf(strongTeam()), 1);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->heros.size(), 5u);
  ASSERT_EQ(layer->monsters.size(), 3u);
  const int heroPos[] = {1, 4, 5, 8, 9}, heroZ[] = {2, 8, 4, 10, 6};
  const int monsterPos[] = {11, 14, 15}, monsterZ[] = {1, 7, 3};
  for (size_t i = 0; i < 5; ++i) {
    engine::Vec2 p = layer->mapLayer->getPointByPosition(heroPos[i]);
    EXPECT_FLOAT_EQ(layer->heros[i]->getPositionX(), p.x - 512) << i;
    EXPECT_FLOAT_EQ(layer->heros[i]->getPositionY(), p.y) << i;
    EXPECT_EQ(layer->heros[i]->getLocalZOrder(), heroZ[i]) << i;
  }
  for (size_t i = 0; i < 3; ++i) {
    engine::Vec2 p = layer->mapLayer->getPointByPosition(monsterPos[i]);
    EXPECT_FLOAT_EQ(layer->monsters[i]->getPositionX(), p.x + 512) << i;
    EXPECT_EQ(layer->monsters[i]->getLocalZOrder(), monsterZ[i]) << i;
    // Unit art faces right, so the monsters are mirrored to face the heroes.
    EXPECT_EQ(layer->monsters[i]->actionScaleX, -1) << i;
  }
  // the shortest-ranged monster takes the front slot
  EXPECT_TRUE(std::is_sorted(layer->monsters.begin(), layer->monsters.end(), HeroSortFunc));
  EXPECT_EQ(layer->maxTurn, 3);
  EXPECT_EQ(layer->turn, 1);
  // 01:30 is the full 90 seconds of a wave. The limit label shows maxTurn and the turn label the
  // current wave.
  EXPECT_EQ(layer->uiLayer->getTimeText(), "01:30");
  EXPECT_EQ(layer->uiLayer->getLimitText(), "3");
  EXPECT_EQ(layer->uiLayer->getTurnText(), "1");
  EXPECT_TRUE(log.contains("seed:1"));
}

// A whole battle without input. The number of casualties is not fixed by the test, so the expected
// stars are worked out from the heroes that are dead at the end.
TEST_F(CampaignTest, TwoWavesAreWonOnAutoWithStarsAndTheHeroIds) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 20261223);
  ASSERT_NE(layer, nullptr);
  layer->setAutoFight(true);
  int frames = runToEnd(layer);
  ASSERT_GT(frames, 0);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].win);
  // The turn goes up with each cleared wave, the last included: 1, 2 and then 3 for a battle of
  // two waves.
  EXPECT_EQ(outcomes[0].turn, 3);
  // The full team is reported, whether or not a hero fell.
  EXPECT_EQ(outcomes[0].heroIds, idsOf(strongTeam()));
  size_t dead =
      std::count_if(layer->heros.begin(), layer->heros.end(), [](HeroModel* h) { return !h->isAlive; });
  EXPECT_EQ(outcomes[0].stars, dead == 0 ? 3 : dead == 1 ? 2 : 1);
  EXPECT_EQ(layer->getAllUnits().size(), 5u + 4u);  // both waves were fought
}

// A defeat still carries one star, as does a victory with two or more dead, so `win` is what tells
// them apart. The turn stays at 1 because no wave was cleared.
TEST_F(CampaignTest, ALosingTeamReportsFailureWithOneStar) {
  give(weakTeam());
  FightLayer* layer = start(1008, idsOf(weakTeam()), 5);
  ASSERT_NE(layer, nullptr);
  ASSERT_GT(runToEnd(layer), 0);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].win);
  EXPECT_EQ(outcomes[0].stars, 1);
  EXPECT_EQ(outcomes[0].turn, 1);
}

TEST_F(CampaignTest, TheWaveTimerEndsAFrozenWaveAsADefeatAfterNinetySeconds) {
  give(strongTeam());
  FightLayer* layer = start(1008, idsOf(strongTeam()), 3);
  ASSERT_NE(layer, nullptr);
  step(30);
  layer->pauseAllStrict();  // nobody fights; the timer keeps running
  // Fetched while the battle is still running, to read the clock after it has ended.
  FightUILayer* hud = layer->uiLayer;
  // The limit of 6000 frames leaves ten seconds beyond the 5400 that the wave timer needs.
  int frames = runToEnd(layer, 60 * 100);
  ASSERT_GT(frames, 0);
  // `frames` starts counting after the 30 frames stepped above, so these and one more are added
  // before comparing with 90 * 60 = 5400. Three frames of slack cover rounding in the timer.
  EXPECT_NEAR(frames + 31, 90 * 60, 3);  // the tick showing 00:00, 90 s after the reset
  EXPECT_EQ(hud->getTimeText(), "00:00");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].win);
  EXPECT_EQ(outcomes[0].stars, 1);
}

// The end is staged instead of fought: heroes and monsters are killed by hand and the controller
// is then told of a kill. The cases give three stars for no loss, two for one and one for more,
// even with four of the five heroes dead.
TEST_F(CampaignTest, VictoryStarsFollowTheNumberOfDeadHeroes) {
  struct Case {
    int dead, stars;
  };
  for (Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{4, 1}}) {
    SCOPED_TRACE(c.dead);
    // Each pass expects exactly one outcome, so the one from the pass before has to go.
    outcomes.clear();
    give(strongTeam());
    FightLayer* layer = start(1003, idsOf(strongTeam()), 11);
    ASSERT_NE(layer, nullptr);
    step();
    for (int i = 0; i < c.dead; ++i) layer->heros[i]->addHp(-layer->heros[i]->maxHp, HeroModel::kHitNormal);
    // Makes the current wave the last one; otherwise clearing it would lead to the next wave and
    // not to a victory.
    layer->turn = layer->maxTurn;
    for (HeroModel* m : layer->monsters) m->addHp(-m->maxHp, HeroModel::kHitNormal);
    // The argument is the side that made the kill, not the side that lost a unit. With no monster
    // alive, this ends the battle.
    layer->onTargetDead(kHeroTypeHero);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].win);
    EXPECT_EQ(outcomes[0].stars, c.stars);
    // the last blow of a losing side after the end reports nothing more
    layer->onTargetDead(kHeroTypeMonster);
    // The clock running out after the victory must not turn it into a defeat or report a second
    // outcome.
    layer->onTimeEnded();
    EXPECT_EQ(outcomes.size(), 1u);
    // Takes the finished battle off the scene before the next case starts another.
    layer->removeFromParent();
  }
}

// Runs until some hero stands in range of its first target and can cast.
HeroModel* fightingHero(FightLayer* layer, HeroModel* other = nullptr) {
  for (HeroModel* h : layer->getAliveHeros()) {
    // `other` lets a caller ask for a second hero besides the one it already has. A hero that is
    // casting or whose core skill is not enabled is passed over, as neither could start a cast.
    if (h == other || h->isCastingCore || !h->skillCoreEnabled) continue;
    if (h->isTargetOnAttackArea(h->getFirstTarget())) return h;
  }
  return nullptr;
}

// `skillCounts` is the number of core skills holding the field. It goes 0, 1, 2 as two heroes cast
// and back to 1 and 0 as each reaches its go; mask and freeze must outlast the first and end with
// the second.
TEST_F(CampaignTest, CoreSkillsFreezeTheFieldUntilEveryOverlappingOneHasReachedItsGo) {
  give(strongTeam());
  FightLayer* layer = start(1016, idsOf(strongTeam()), 77);
  ASSERT_NE(layer, nullptr);
  HeroModel* first = nullptr;
  HeroModel* second = nullptr;
  // Waits up to 20 seconds for two heroes in range at the same time. The second search leaves out
  // the first hero, so the two always differ.
  ASSERT_GT(runUntil(
                [&] {
                  first = fightingHero(layer);
                  second = first ? fightingHero(layer, first) : nullptr;
                  return second != nullptr;
                },
                60 * 20),
            0);
  first->addEnergy(HeroModel::kMaxEnergy);
  // the player taps the hero's portrait
  auto* portrait = dynamic_cast<engine::ui::Widget*>(layer->uiLayer->getPortrait(first->heroId));
  ASSERT_NE(portrait, nullptr);
  // Goes through the input system, so the portrait's own touch handling is tested as well; the
  // second cast below calls the handler directly.
  ASSERT_TRUE(engine::input::tap(portrait->getWorldCenter()));
  ASSERT_TRUE(first->isCastingCore);
  EXPECT_EQ(layer->skillCounts, 1);
  ASSERT_NE(layer->maskLayer, nullptr);
  EXPECT_EQ(layer->maskLayer->getLocalZOrder(), 3);
  EXPECT_FALSE(first->isPaused);
  EXPECT_TRUE(second->isPaused);
  for (HeroModel* m : layer->monsters) EXPECT_TRUE(m->isPaused);
  // a frozen hero without full energy stays frozen when tapped
  EXPECT_FALSE(layer->onTouchSkillButton(second->heroId));
  EXPECT_TRUE(second->isPaused);

  // Puts a few frames between the two casts, so they overlap but do not end together, and the
  // state with one of them left can be observed.
  step(5);
  second->addEnergy(HeroModel::kMaxEnergy);
  // The second hero is frozen by the first one's skill. Full energy makes the tap thaw it and
  // start its cast, where the tap without energy was refused.
  ASSERT_TRUE(layer->onTouchSkillButton(second->heroId));
  EXPECT_EQ(layer->skillCounts, 2);
  // Recorded with the freeze in force and compared once it is lifted, which shows that nothing
  // moved in between.
  std::vector<engine::Vec2> frozenAt;
  for (HeroModel* m : layer->monsters) frozenAt.push_back(m->getPosition());

  // One cast has ended and the other goes on: the count drops only to 1, so the mask and the
  // frozen monsters must stay as they are.
  ASSERT_GT(runUntil([&] { return !first->isCastingCore; }, 600), 0);
  EXPECT_EQ(layer->skillCounts, 1);
  EXPECT_NE(layer->maskLayer, nullptr);
  for (HeroModel* m : layer->monsters) EXPECT_TRUE(m->isPaused);

  ASSERT_GT(runUntil([&] { return !second->isCastingCore; }, 600), 0);
  EXPECT_EQ(layer->skillCounts, 0);
  EXPECT_EQ(layer->maskLayer, nullptr);
  for (size_t i = 0; i < layer->monsters.size(); ++i) {
    EXPECT_FALSE(layer->monsters[i]->isPaused);
    // runUntil stops at the frame that ended the second cast, so the monsters have not yet had
    // time to walk on.
    EXPECT_EQ(layer->monsters[i]->getPosition(), frozenAt[i]) << "a monster moved while frozen";
  }
  for (HeroModel* h : layer->heros) EXPECT_FALSE(h->isPaused);
  EXPECT_TRUE(log.contains("FightLayer::pauseAllHeros skillCounts:2"));
  EXPECT_TRUE(log.contains("FightLayer::resumeAllHeros end skillCounts:0"));
}

// The pause window opens in the middle of a core skill, when part of the field is already frozen
// and the count is 1. It has to stop everyone, the caster included, and leave the count to the
// cast that owns it.
TEST_F(CampaignTest, ThePauseButtonFreezesAndResumesEverythingWithoutTouchingTheCounter) {
  give(strongTeam());
  FightLayer* layer = start(1016, idsOf(strongTeam()), 78);
  ASSERT_NE(layer, nullptr);
  HeroModel* caster = nullptr;
  ASSERT_GT(runUntil([&] { return (caster = fightingHero(layer)) != nullptr; }, 60 * 20), 0);
  caster->addEnergy(HeroModel::kMaxEnergy);
  ASSERT_TRUE(layer->onTouchSkillButton(caster->heroId));
  ASSERT_EQ(layer->skillCounts, 1);

  FightUILayer* hud = layer->uiLayer;
  ASSERT_TRUE(engine::input::tapWidget("pause_battle_button"));
  EXPECT_TRUE(hud->isPauseUIShown());
  EXPECT_TRUE(hud->getPauseUI()->isVisible());
  EXPECT_TRUE(hud->isTimePaused());
  EXPECT_EQ(layer->skillCounts, 1);
  // getAllUnits covers both sides, so this includes the caster, which the core skill itself had
  // left running.
  for (const auto& u : layer->getAllUnits()) EXPECT_TRUE(u->isPaused) << u->heroId;
  std::string time = hud->getTimeText();
  std::vector<int> hp;
  for (const auto& u : layer->getAllUnits()) hp.push_back(u->curHp);
  // Five seconds with the window open: clock, hit points and cast must all stand still.
  step(300);
  EXPECT_EQ(hud->getTimeText(), time);
  EXPECT_TRUE(caster->isCastingCore);  // its go never came while paused
  for (size_t i = 0; i < hp.size(); ++i) EXPECT_EQ(layer->getAllUnits()[i]->curHp, hp[i]);

  ASSERT_TRUE(engine::input::tapWidget("continue_button"));
  EXPECT_FALSE(hud->isPauseUIShown());
  EXPECT_FALSE(hud->isTimePaused());
  // The cast is still under way, so its hold on the count must survive the window; a count reset
  // here would upset the release at its go.
  EXPECT_EQ(layer->skillCounts, 1);
  for (const auto& u : layer->getAllUnits()) EXPECT_FALSE(u->isPaused) << u->heroId;
  // The clock shows whole seconds, so two seconds are enough to be sure that its text changes.
  step(120);
  EXPECT_NE(hud->getTimeText(), time);
}

// Leaving by the back button is neither a victory nor a defeat, so no outcome may arrive, even
// after another minute of frames on auto.
TEST_F(CampaignTest, ExitFromThePauseWindowReportsNothing) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 9);
  ASSERT_NE(layer, nullptr);
  step(60);
  ASSERT_TRUE(engine::input::tapWidget("pause_battle_button"));
  ASSERT_TRUE(engine::input::tapWidget("back_button"));
  layer->resumeAllStrict();  // even if the battle went on, it would end unreported
  layer->setAutoFight(true);
  step(60 * 60);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(log.contains("returnToCity pops:2"));
}

TEST_F(CampaignTest, TheAutoButtonNeedsVipThreeAndAutoBattleDisablesPortraitTaps) {
  give(strongTeam());
  // 2 and 3 are the values on either side of the limit.
  for (int vip : {2, 3}) {
    UserPool::getInstance()->vip_level = vip;
    FightLayer* layer = start(1003, idsOf(strongTeam()), 1);
    ASSERT_NE(layer, nullptr);
    step();
    EXPECT_EQ(layer->uiLayer->isAutoButtonShown(), vip >= 3) << vip;
    if (vip < 3) {
      // A button that is not shown cannot be tapped, so tapWidget returns false and auto battle
      // stays off.
      EXPECT_FALSE(engine::input::tapWidget("auto_battle_button"));
      EXPECT_FALSE(layer->autoFight);
      layer->removeFromParent();
      continue;
    }
    ASSERT_TRUE(engine::input::tapWidget("auto_battle_button"));
    EXPECT_TRUE(layer->autoFight);
    EXPECT_FALSE(layer->uiLayer->isHeroIconTouchEnabled());
    // The same button switches auto battle off again and gives the portraits back to the player.
    ASSERT_TRUE(engine::input::tapWidget("auto_battle_button"));
    EXPECT_FALSE(layer->autoFight);
    EXPECT_TRUE(layer->uiLayer->isHeroIconTouchEnabled());
    layer->removeFromParent();
  }
}

TEST_F(CampaignTest, AClearedWaveWaitsForTheNextButtonThenRunsOffAndRegenerates) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 21);
  ASSERT_NE(layer, nullptr);
  FightUILayer* hud = layer->uiLayer;
  // The turn changes as soon as the wave is cleared, before the next monsters exist, so this stops
  // in the gap between the waves.
  ASSERT_GT(runUntil([&] { return layer->turn == 2; }, 60 * 90), 0);
  EXPECT_TRUE(hud->isNextButtonShown());
  EXPECT_FALSE(hud->isTimerRunning());
  step(180);  // nothing happens until the tap
  // The two monsters are the dead ones of the first wave; they stay in the list until the next
  // wave is set up.
  EXPECT_EQ(layer->monsters.size(), 2u);
  EXPECT_TRUE(layer->getAliveMonsters().empty());
  // Taken before the tap, because the tap is what regenerates the heroes. The check below is for
  // not less, so a hero that gains nothing also passes.
  std::vector<int> energy;
  for (HeroModel* h : layer->getAliveHeros()) energy.push_back(h->energy);
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  EXPECT_FALSE(hud->isNextButtonShown());
  std::vector<HeroModel*> alive = layer->getAliveHeros();
  for (size_t i = 0; i < alive.size(); ++i) EXPECT_GE(alive[i]->energy, energy[i]);
  // The heroes first run off the screen, and the new monsters appear only after that.
  ASSERT_GT(runUntil([&] { return !layer->getAliveMonsters().empty(); }, 60 * 10), 0);
  EXPECT_EQ(hud->getTurnText(), "2");
  EXPECT_TRUE(hud->isTimerRunning());
  for (HeroModel* h : layer->getAliveHeros())
    EXPECT_LT(h->getPositionX(), 0) << "heroes start off screen again";
  ASSERT_GT(runToEnd(layer), 0);
  EXPECT_TRUE(outcomes.at(0).win);
}

// Between a cleared wave and the next one nobody casts: a cast started then
// (regeneration filling the energy on auto, a hero still aiming at its own
// side) would be cut off by the run off screen and hold the field frozen.
TEST_F(CampaignTest, NoCoreSkillStartsBetweenWaves) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 21);
  ASSERT_NE(layer, nullptr);
  ASSERT_GT(runUntil([&] { return layer->turn == 2; }, 60 * 90), 0);
  std::vector<HeroModel*> alive = layer->getAliveHeros();
  // Each hero is aimed at another living one below, which takes at least two.
  ASSERT_GE(alive.size(), 2u);
  for (HeroModel* h : alive) {
    h->targets = {alive[0] == h ? alive[1] : alive[0]};  // a living target in front or behind
    h->skillCoreEnabled = true;
    h->energy = 1000;
    // The hero has a living target, an enabled skill and full energy, so the gap between the waves
    // is the only reason left to refuse the tap.
    EXPECT_FALSE(layer->onTouchSkillButton(h->heroId)) << h->heroId;
    // One short of the 1000 used above, so any energy gained at the tap brings the hero to full
    // while auto battle is on.
    h->energy = 999;  // regeneration fills it
  }
  layer->setAutoFight(true);
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  for (HeroModel* h : alive) EXPECT_FALSE(h->isCastingCore) << h->heroId;
  // A cast begun here would leave the count above zero and the next wave frozen; the battle
  // running to its end below confirms that it did not.
  EXPECT_EQ(layer->skillCounts, 0);
  ASSERT_GT(runUntil([&] { return !layer->getAliveMonsters().empty(); }, 60 * 10), 0);
  ASSERT_GT(runToEnd(layer), 0);
  EXPECT_EQ(outcomes.size(), 1u);
}

// Counts the node itself and everything below it: a leaf gives 1, a node with two leaves 3.
int nodesUnder(const engine::Node* node) {
  int n = 1;
  for (const engine::Node* child : node->getChildren()) n += nodesUnder(child);
  return n;
}

// A finished core-skill effect leaves the field: a long wave full of core
// skills where nobody falls keeps its scene's node count flat.
TEST_F(CampaignTest, ALongWaveOfCoreSkillsKeepsTheBattleSceneBounded) {
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 9);
  ASSERT_NE(layer, nullptr);
  layer->setAutoFight(true);
  for (const auto& u : layer->getAllUnits()) {
    // So many hit points that no unit dies, which keeps the battle in its first wave and the set
    // of units constant.
    u->maxHp = 1000000000;
    u->curHp = u->maxHp;
  }
  // Twenty seconds for the units to walk in and begin casting, so that the baseline is taken from
  // a battle in full swing.
  step(60 * 20);
  const int early = nodesUnder(scene);
  const size_t castsEarly = log.count("CoreSkill::play go");
  int most = early;
  size_t effects = 0;
  // Samples once a second from 20 to 85 seconds, ending before the 90 second wave timer would
  // close the battle. The peak is kept, not the last value, so growth that shrinks again is seen
  // too.
  for (int second = 20; second < 85; ++second) {
    step(60);
    most = std::max(most, nodesUnder(scene));
    effects = std::max(effects, layer->coreSkillLayer->getChildrenCount());
  }
  EXPECT_LE(effects, 5u) << "effects still playing only";
  EXPECT_EQ(layer->turn, 1);
  EXPECT_EQ(layer->getAliveMonsters().size(), 2u) << "nobody falls";
  // Without this check the flat node count would also pass in a battle where hardly anyone casts.
  EXPECT_GE(log.count("CoreSkill::play go"), castsEarly + 10) << "the wave is full of core skills";
  // Labels and hit effects in flight come and go; they do not add up.
  EXPECT_LE(most, early + 25) << "the scene grows with every core skill";
}

// The story line shown on `parent`, or null.
UIGuideTalk* storyOn(engine::Node* parent) {
  // Looks exactly two levels down, for a talk inside a mask that is a direct child of `parent`. A
  // story on the battle layer is therefore not found when the scene is asked, which lets the test
  // tell the two places apart.
  for (engine::Node* child : parent->getChildren()) {
    if (dynamic_cast<UIMask*>(child) == nullptr) continue;
    for (engine::Node* inner : child->getChildren()) {
      if (auto* talk = dynamic_cast<UIGuideTalk*>(inner)) return talk;
    }
  }
  return nullptr;
}

TEST_F(CampaignTest, TheStoryBeforeTheFirstWaveHoldsTheTimerAndTheTeamUntilRead) {
  give(strongTeam());
  // Check point 1001 tells talks 11-12 before it starts.
  FightLayer* layer = start(1001, idsOf(strongTeam()), 3, false, FightLayer::Stories::kShow);
  ASSERT_NE(layer, nullptr);
  UIGuideTalk* talk = storyOn(layer);
  ASSERT_NE(talk, nullptr) << "on the battle layer";
  EXPECT_EQ(talk->getTalkId(), 11);
  EXPECT_TRUE(layer->uiLayer->isTimePaused());
  // The walk-in starts off screen and goes to the right, so an unchanged x means that the wave is
  // held and a larger one that it has begun.
  const float x = layer->heros.front()->getPositionX();
  step(120);
  EXPECT_EQ(layer->heros.front()->getPositionX(), x) << "nobody walks in during the story";
  EXPECT_EQ(layer->uiLayer->getTimeText(), "01:30");

  EXPECT_TRUE(engine::input::tap(engine::Vec2(512, 500)));
  // The first line leaves the battle layer when tapped, and the second opens on the scene instead.
  // The clock starts again only after the second is tapped away.
  EXPECT_EQ(storyOn(layer), nullptr);
  ASSERT_NE(storyOn(scene), nullptr) << "the next line on the running scene";
  EXPECT_EQ(storyOn(scene)->getTalkId(), 12);
  EXPECT_TRUE(engine::input::tap(engine::Vec2(512, 500)));
  EXPECT_EQ(storyOn(scene), nullptr);
  EXPECT_FALSE(layer->uiLayer->isTimePaused());
  step(30);
  EXPECT_GT(layer->heros.front()->getPositionX(), x) << "the wave starts";
}

TEST_F(CampaignTest, AtGuideStageSevenTheHudPointsAtTheReadyHeroAndTheNextButton) {
  // The stored value is 6 for the stage that the test's name calls seven.
  GuideStagePool::getInstance()->stage = 6;
  give(strongTeam());
  FightLayer* layer = start(1003, idsOf(strongTeam()), 21);
  ASSERT_NE(layer, nullptr);
  FightUILayer* hud = layer->uiLayer;
  // A hero at full energy gets the bubble and the hand on its portrait.
  HeroModel* hero = layer->heros[1];
  // Reports full energy straight to the controller; the hero's own energy is not changed.
  layer->notificateEnergyPercent(hero, 100);
  EXPECT_NE(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  // The hand hangs on a child of the portrait and not on the portrait itself, so the search goes
  // one level deeper than for the next button below.
  auto portraitHand = [&](int heroId) {
    for (engine::Node* child : hud->getPortrait(heroId)->getChildren()) {
      if (child->getChildByTag(UINewBee::kHandTag) != nullptr) return true;
    }
    return false;
  };
  EXPECT_TRUE(portraitHand(hero->heroId));
  // Its core skill takes them away again.
  layer->notificateToPause(hero);
  // Pairs with the pause before it and brings the count back to 0. Without it the field would stay
  // frozen and the first wave could not be won.
  layer->notificateToResume(hero);
  EXPECT_EQ(hud->getChildByTag(UINewBee::kBubbleTag), nullptr);
  EXPECT_FALSE(portraitHand(hero->heroId));

  ASSERT_GT(runUntil([&] { return hud->isNextButtonShown(); }, 60 * 90), 0);
  // Looked up before the tap, since the same widget is checked again once the button is no longer
  // in use.
  auto* next = engine::ui::Helper::seekWidgetByName(hud->getRoot(), "next_button");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(hud->getChildByTag(UINewBee::kBubbleTag), nullptr) << "step 72";
  EXPECT_NE(next->getChildByTag(UINewBee::kHandTag), nullptr);
  ASSERT_TRUE(engine::input::tapWidget("next_button"));
  EXPECT_EQ(hud->getChildByTag(UINewBee::kBubbleTag), nullptr) << "step 73";
  EXPECT_EQ(next->getChildByTag(UINewBee::kHandTag), nullptr);
}

}  // namespace
