// Headless battles on auto: replays from a seed, the determinism guard and
// the per-unit statistics the battle simulator reports.
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "Data/DB/FixtureDB.h"
#include "Fight/BattleSimulator.h"
#include "Net/NetSocket/Actions/ActionMembers.h"

using campaignfx::CampaignTest;
using campaignfx::idsOf;
using campaignfx::strongTeam;

namespace {

Json::Value requestOf(const BattleOutcome& o) {
  return ActionMembers::endBattle(o.checkPointId, o.heroIds, o.win, o.stars, 1);
}

TEST_F(CampaignTest, TheSameSeedCheckPointAndTeamReplayTheSameBattleAndEndBattleRequest) {
  give(strongTeam());
  SimBattleResult first = BattleSimulator::run(1008, idsOf(strongTeam()), 424242);
  SimBattleResult second = BattleSimulator::run(1008, idsOf(strongTeam()), 424242);
  ASSERT_TRUE(first.finished);
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.stateHash, second.stateHash);
  EXPECT_EQ(requestOf(first.outcome), requestOf(second.outcome));
  ASSERT_EQ(first.units.size(), second.units.size());
  for (size_t i = 0; i < first.units.size(); ++i) {
    EXPECT_EQ(first.units[i].damageDone, second.units[i].damageDone) << i;
    EXPECT_EQ(first.units[i].hpLeft, second.units[i].hpLeft) << i;
  }
  SimBattleResult other = BattleSimulator::run(1008, idsOf(strongTeam()), 7);
  EXPECT_NE(other.stateHash, first.stateHash);
  EXPECT_TRUE(log.contains("seed:424242"));
}

// Determinism guard: the scripted battle of seed 20261223 on check point
// 1003, hashed over every unit's position, hit points, energy and action
// state after 600 frames. A change that alters battles must change this
// value on purpose.
TEST_F(CampaignTest, RecordedBattleKeepsItsStateHash) {
  give(strongTeam());
  BattleSimulator::Options options;
  options.hashAtFrame = 600;
  SimBattleResult r = BattleSimulator::run(1003, idsOf(strongTeam()), 20261223, options);
  ASSERT_GE(r.frames, 600);
  EXPECT_EQ(r.stateHash, 9605742130560806640ull) << "recorded hash changed";
}

TEST_F(CampaignTest, StatisticsBalanceDamageDoneAgainstDamageTaken) {
  give(strongTeam());
  SimBattleResult r = BattleSimulator::run(1016, idsOf(strongTeam()), 99);
  ASSERT_TRUE(r.finished);
  long long heroDone = 0, heroTaken = 0, monsterDone = 0, monsterTaken = 0, healed = 0, healing = 0;
  int waves = 0;
  for (const SimUnitStats& u : r.units) {
    if (u.side == kHeroTypeHero) {
      heroDone += u.damageDone;
      heroTaken += u.damageTaken;
      healing += u.healingDone;
      healed += u.healingReceived;
    } else {
      monsterDone += u.damageDone;
      monsterTaken += u.damageTaken;
      waves = std::max(waves, u.wave);
    }
    EXPECT_EQ(u.alive, u.hpLeft > 0);
  }
  EXPECT_GT(heroDone, 0);
  // every point of damage is done by one unit and taken by another (a unit
  // under attack-self may hit its own side)
  EXPECT_EQ(heroDone + monsterDone, heroTaken + monsterTaken);
  EXPECT_LE(healing, healed);  // regeneration between waves heals too
  EXPECT_EQ(waves, r.outcome.win ? 3 : r.outcome.turn);
  EXPECT_GT(r.seconds, 1.0);
}

// Stats beyond int in the configuration (a range of 1e19 in the hero sort,
// a skill defence at the int limit times the skill level, infinite hit
// points) play a whole battle without undefined behaviour, with every unit
// holding hit points in its range.
TEST_F(CampaignTest, StatsBeyondTheIntegersInTheConfigurationPlayASoundBattle) {
  const char* const updates[] = {
      "UPDATE hero SET range = 1e19 WHERE id = 3", "UPDATE skill SET defence = 2147483647",
      "UPDATE hero SET health_point = 9e999", "UPDATE hero SET attack = 9223372036854775807 WHERE id = 35"};
  const std::vector<campaignfx::Member> team = {{1, 30, 3, 5}, {3, 30, 3, 5}};
  for (const char* sql : updates) {
    SCOPED_TRACE(sql);
    ASSERT_TRUE(Utils::DBUtils::openDatabase(fixture::packagedCopyWith(sql)));
    HeroPool::getInstance()->clear();
    give(team);
    SimBattleResult r = BattleSimulator::run(1008, idsOf(team), 5);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    for (const SimUnitStats& u : r.units) {
      EXPECT_GE(u.maxHp, 1) << u.heroId;
      EXPECT_GE(u.hpLeft, 0) << u.heroId;
      EXPECT_LE(u.hpLeft, u.maxHp) << u.heroId;
      EXPECT_GE(u.damageTaken, 0) << u.heroId;
    }
  }
}

TEST_F(CampaignTest, ABattleThatCannotBeSetUpIsReportedAsNotStarted) {
  give(strongTeam());
  EXPECT_FALSE(BattleSimulator::run(424242, idsOf(strongTeam()), 1).started);
  EXPECT_TRUE(log.contains("has no monsters"));
  EXPECT_FALSE(BattleSimulator::run(1003, {999, 998}, 1).started);
  EXPECT_TRUE(log.contains("no hero of the team"));
}

}  // namespace
