// The expedition battle on the packaged content: both sides start with the
// hit points and energy they carry, a fallen unit stays down and is still
// reported, the HUD starts at the carried bars, and a battle has one
// outcome, taken when it is decided. Nothing is sent: the report goes to a
// handler.
#include "Fight/PVEFightLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Data/DB/HeroHitPoints.h"
#include "Data/Pool/HeroPoolModel.h"
#include "Data/Pool/PvePool.h"
#include "Fight/CampaignFixture.h"
#include "Fight/FightHelper.h"
#include "Fight/PVEFightUI.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

namespace {

using campaignfx::Member;

// Each rival record is owned here and every report the layer hands out is kept, so a test can pass
// raw pointers to the layer and count the outcomes afterwards.
class PVEFight : public campaignfx::CampaignTest {
 protected:
  // A rival hero record carrying (hp, energy).
  HeroPoolModel* rival(const Member& m, int hp, int energy) {
    // Each record has its own allocation, so pointers returned earlier stay valid when the vector
    // grows; one enemy list can call this several times.
    rivals_.push_back(std::make_unique<HeroPoolModel>(m.id, m.level, 0, m.star, m.color));
    rivals_.back()->hp = hp;
    rivals_.back()->energy = energy;
    return rivals_.back().get();
  }
  // The pool is a singleton, so these values stay until overwritten or cleared. Call this before
  // creating the layer, which takes its starting bars from the pool.
  static void carry(int heroId, int hp, int energy) {
    PvePool::getInstance()->insertMyHeroHp(heroId, hp);
    PvePool::getInstance()->insertMyHeroEnergy(heroId, energy);
  }
  // Returns null when the layer refuses the teams. The handler is set before the layer enters the
  // scene, because a battle can be decided within its first frames. Stage 3 comes back in the
  // report's stageId and in the background's file name.
  PVEFightLayer* fight(const std::vector<int>& heroIds, const std::vector<HeroPoolModel*>& enemies,
                       long seed = 77) {
    PVEFightLayer* layer = PVEFightLayer::create(heroIds, enemies, seed);
    if (!layer) return nullptr;
    layer->setStage(3);
    layer->setReportHandler([this](const PVEFightLayer::Report& r) { reports.push_back(r); });
    scene->addChild(layer);
    return layer;
  }
  // The result points into the list and holds only while that list is unchanged; null means the id
  // was not reported.
  static const ActionMembers::UnitState* stateOf(const std::vector<ActionMembers::UnitState>& list, int id) {
    for (const auto& u : list) {
      if (u.heroId == id) return &u;
    }
    return nullptr;
  }

  std::vector<PVEFightLayer::Report> reports;

 private:
  std::vector<std::unique_ptr<HeroPoolModel>> rivals_;
};

const Member kHero{1, 30, 3, 5};
const Member kEnemy{3, 30, 3, 5};

TEST_F(PVEFight, CarriedHitPointsAndEnergyAreClampedAndTheFallenStayDown) {
  give({kHero});
  struct Case {
    int hp, energy;
    // The maximum is known only once the unit is built, so the table holds a marker that no real
    // expectation uses.
    int expectHp;  // -2: the maximum
    int expectEnergy;
    bool alive;
  };
  const Case cases[] = {
      {-1, -1, -2, 0, true},            // not fought yet: full, no energy
      {50, 300, 50, 300, true},         //
      {1 << 30, 1500, -2, 1000, true},  // capped
      {20, -7, 20, 0, true},            // energy below 0
      {0, 700, 0, 0, false},            // fell earlier
      {-5, 10, 0, 0, false},            // below 1 is down too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " energy " << c.energy);
    // Without this, values carried by the row before would still be in the pool.
    PvePool::getInstance()->clearMyHeroHpAndEnergy();
    // A team of fallen heroes alone yields no layer, so in the two rows with a fallen enemy the
    // own hero carries 10 instead.
    carry(kHero.id, c.hp == 0 || c.hp == -5 ? 10 : c.hp, c.energy);  // own fallen heroes stay out (below)
    PVEFightLayer* layer = fight({kHero.id}, {rival(kEnemy, c.hp, c.energy)});
    ASSERT_NE(layer, nullptr);
    // A fallen enemy still gets its unit in monsters, hidden and not alive, so index 0 is valid in
    // every row.
    ASSERT_EQ(layer->monsters.size(), 1u);
    HeroModel* enemy = layer->monsters[0];
    EXPECT_EQ(enemy->heroType, kHeroTypeEnermy);
    EXPECT_EQ(enemy->curHp, c.expectHp == -2 ? enemy->maxHp : c.expectHp);
    EXPECT_EQ(enemy->energy, c.expectEnergy);
    EXPECT_EQ(enemy->isAlive, c.alive);
    EXPECT_EQ(enemy->isVisible(), c.alive);
    // In the skipped rows the hero carried 10 hit points, so the row's expectations describe the
    // enemy alone.
    if (c.hp != 0 && c.hp != -5) {
      HeroModel* hero = layer->heros[0];
      EXPECT_EQ(hero->curHp, c.expectHp == -2 ? hero->maxHp : c.expectHp) << "own hero";
      EXPECT_EQ(hero->energy, c.expectEnergy) << "own hero";
    }
    layer->removeFromParent();
  }
}

TEST_F(PVEFight, AFallenOrUnownedHeroARepeatAndASixthStayOut) {
  give(campaignfx::strongTeam());  // 1, 3, 43, 21, 11
  give({{6, 30, 3, 5}, {9, 30, 3, 5}});
  carry(3, 0, 0);  // fell in an earlier stage
  // Taken in order: 1 joins, 3 has fallen, the second 1 is a repeat, 99 is unowned, then 43, 21,
  // 11 and 6 fill the team and 9 is the sixth. Ids that are left out use up no place.
  PVEFightLayer* layer = fight({1, 3, 1, 99, 43, 21, 11, 6, 9}, {rival(kEnemy, -1, -1)});
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->heroIds, (std::vector<int>{1, 43, 21, 11, 6}));
  EXPECT_TRUE(log.contains("more than 5 heroes; hero 9 stays out"));
  EXPECT_TRUE(log.contains("hero 3 fell earlier in this expedition and stays out"));
  EXPECT_TRUE(log.contains("hero 1 is in the team twice"));
  EXPECT_TRUE(log.contains("hero 99 is not in the hero pool"));

  // The next create reads the pool afresh, so all five members of the first team now count as
  // fallen. 43 at -3 checks that below zero is the same as zero.
  carry(1, 0, 0);
  carry(43, -3, 0);
  // Hit points alone are written for these three: they decide whether a hero is down, whatever the
  // energy.
  PvePool::getInstance()->insertMyHeroHp(21, 0);
  PvePool::getInstance()->insertMyHeroHp(11, 0);
  PvePool::getInstance()->insertMyHeroHp(6, 0);
  EXPECT_EQ(PVEFightLayer::create({1, 43, 21, 11, 6}, {rival(kEnemy, -1, -1)}, 1), nullptr)
      << "nobody left to fight";
}

TEST_F(PVEFight, TheHudStartsAtTheCarriedBarsAndAFullHeroIsReadyOnceInRange) {
  give({kHero, {43, 30, 3, 5}, {21, 30, 3, 5}});
  const int maxHp = HeroHitPoints::maxHp(FightHelper::getHeroHp(kHero.id));
  // The division drops half a point when the maximum is odd; the 0.1 tolerance on the bar absorbs
  // that. Energy 300 of 1000 is the 30 percent expected below.
  carry(kHero.id, maxHp / 2, 300);
  carry(43, 10, 1000);
  PVEFightLayer* layer = fight({kHero.id, 43, 21}, {rival(kEnemy, -1, -1)});
  ASSERT_NE(layer, nullptr);
  PVEFightUI* hud = layer->getPveUI();
  ASSERT_NE(hud, nullptr);
  EXPECT_NEAR(hud->getHpBar(kHero.id)->getPercentage(), 50.0, 0.1);
  EXPECT_NEAR(hud->getEnergyBar(kHero.id)->getPercentage(), 30.0, 1e-3);
  EXPECT_NEAR(hud->getHpBar(21)->getPercentage(), 100.0, 1e-3) << "not fought yet: full";
  EXPECT_NEAR(hud->getEnergyBar(21)->getPercentage(), 0.0, 1e-3) << "... and no energy";
  EXPECT_TRUE(hud->isAutoButtonShown());
  EXPECT_FALSE(hud->isNextButtonShown());
  EXPECT_EQ(layer->bgImage->getFileName(), "battle/pve_map_3.pvr.ccz");
  // the hero carried at full energy is ready to cast once it reaches the enemy
  engine::Node* full = hud->getPortrait(43);
  // The highlight is polled each frame for up to 600 frames, since full energy alone does not show
  // it while the hero is still walking in.
  EXPECT_GT(runUntil([full] { return full->getChildByTag(FightUILayer::kHighlightTag) != nullptr; }, 60 * 10),
            0);
}

TEST_F(PVEFight, AFallenEnemyTakesNoSlotIsNoTargetAndIsReportedAtZero) {
  give(campaignfx::strongTeam());
  const std::vector<int> team = campaignfx::idsOf(campaignfx::strongTeam());
  PVEFightLayer* layer =
      fight(team, {rival({11, 5, 1, 1}, 0, 0), rival({3, 5, 1, 1}, 30, 500), rival({21, 5, 1, 1}, -1, -1)});
  ASSERT_NE(layer, nullptr);
  HeroModel* fallen = layer->monsters[0];
  ASSERT_FALSE(fallen->isAlive);
  // Targets are looked at before any frame runs, so this covers the lists as the layer first
  // builds them.
  for (HeroModel* hero : layer->heros) {
    EXPECT_EQ(std::count(hero->targets.begin(), hero->targets.end(), fallen), 0);
  }
  layer->setAutoFight(true);
  const int frames = runUntil([&] { return !reports.empty(); }, 60 * 120);
  ASSERT_GT(frames, 0) << "the strong team wins";
  EXPECT_FALSE(fallen->isVisible()) << "it never stood up";
  ASSERT_EQ(reports.size(), 1u);
  const PVEFightLayer::Report& r = reports[0];
  EXPECT_TRUE(r.win);
  EXPECT_EQ(r.stageId, 3);
  ASSERT_EQ(r.enermys.size(), 3u);
  // Two enemies were beaten and one never fought, yet all three read 0. Energy is checked just for
  // the one that was down from the start.
  for (const auto& u : r.enermys) {
    EXPECT_EQ(u.hp, 0) << u.heroId;
    if (u.heroId == 11) EXPECT_EQ(u.energy, 0);
  }
  ASSERT_EQ(r.heros.size(), team.size());
  // The run stops as soon as the report arrives, so the live units can still be compared with it.
  for (HeroModel* hero : layer->heros) {
    const auto* u = stateOf(r.heros, hero->heroId);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->hp, hero->isAlive ? hero->curHp : 0);
  }
}

TEST_F(PVEFight, AStageWhoseEnemiesAreAllDownIsWonAtOnce) {
  give({kHero});
  PVEFightLayer* layer = fight({kHero.id}, {rival(kEnemy, 0, 0)});
  ASSERT_NE(layer, nullptr);
  // No blow is struck and no death is announced by the test; entering the scene is enough to
  // decide the battle.
  step(2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].win);
}

// The time-out race: whichever of the timer and the last blow comes first
// is the outcome, with the units as they were at that moment.
TEST_F(PVEFight, TheTimeRunningOutIsALossAndNothingThatFallsAfterChangesIt) {
  give({kHero});
  PVEFightLayer* layer = fight({kHero.id}, {rival(kEnemy, 200, 100), rival({21, 30, 3, 5}, -1, -1)});
  ASSERT_NE(layer, nullptr);
  PVEFightUI* hud = layer->getPveUI();
  ASSERT_NE(hud, nullptr);
  // Half a second is short enough that nobody is hit: the last check expects the first enemy's 200
  // hit points untouched.
  step(30);
  // the HUD's ticks, one a second from 01:30 (shown at the start)
  int ticks = 0;
  // The clock is driven by hand with no frames between, so the units do not fight meanwhile. The
  // bound of twice the wave time ends the loop even if no report comes.
  while (reports.empty() && ticks < 2 * FightUILayer::kWaveSeconds) {
    hud->refreshTimeText(1.0f);
    ++ticks;
  }
  EXPECT_EQ(ticks, FightUILayer::kWaveSeconds) << "90 s after the start";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].win);
  EXPECT_EQ(hud->getTimeText(), "00:00");
  // Copied, because another report pushed into the vector could move its entries.
  const std::vector<ActionMembers::UnitState> taken = reports[0].enermys;
  for (HeroModel* unit : layer->monsters) EXPECT_TRUE(unit->isPaused) << "the field stops";
  for (HeroModel* unit : layer->heros) EXPECT_TRUE(unit->isPaused);

  // the last enemies fall in the same moment: no second outcome
  for (HeroModel* enemy : layer->monsters) enemy->addHp(-enemy->maxHp, HeroModel::kHitNormal);
  // The argument names the side whose target fell, not the side that fell. This and the next two
  // calls try each way an outcome can be announced.
  layer->onTargetDead(kHeroTypeHero);
  layer->onHeroWin();
  layer->onTimeEnded();
  // Four seconds of frames give a delayed second outcome time to show up.
  step(60 * 4);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].win);
  ASSERT_EQ(reports[0].enermys.size(), taken.size());
  // Still 200 although the unit has since dropped to 0: the report holds the state at the moment
  // time ran out.
  EXPECT_EQ(stateOf(reports[0].enermys, kEnemy.id)->hp, 200);
}

TEST_F(PVEFight, AWinDecidedFirstStaysAWinWhenTheTimerEndsAfter) {
  give({kHero});
  PVEFightLayer* layer = fight({kHero.id}, {rival(kEnemy, 1, 0)});
  ASSERT_NE(layer, nullptr);
  layer->monsters[0]->addHp(-1, HeroModel::kHitNormal);
  layer->onTargetDead(kHeroTypeHero);
  layer->onTimeEnded();
  layer->onTargetDead(kHeroTypeEnermy);
  // No frame has been stepped, so the report was made inside the first onTargetDead call.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].win);
  EXPECT_EQ(reports[0].enermys[0].hp, 0);
}

}  // namespace
