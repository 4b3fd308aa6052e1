// Many seeded campaign battles on auto over several check points and teams:
// every one ends, with exactly one outcome that agrees with the field, and
// its scene stays bounded. The blocks run as separate tests so that they
// spread over the test runner's jobs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "Fight/BattleSimulator.h"

using campaignfx::CampaignTest;
using campaignfx::idsOf;
using campaignfx::Member;

namespace {

struct SweepBlock {
  const char* name;
  int checkPoint;
  std::vector<Member> team;
  long firstSeed;
  int seeds;
};

const std::vector<Member> kPair = {{1, 30, 3, 5}, {3, 30, 3, 5}};
const std::vector<Member> kFull = {
    {1, 40, 4, 6}, {3, 40, 4, 6}, {43, 40, 4, 6}, {21, 40, 4, 6}, {11, 40, 4, 6}};
// Monsters of 2008 put this team under attack-self often.
const std::vector<Member> kCasters = {{35, 30, 3, 5}, {6, 30, 3, 5}, {47, 30, 3, 5}};
const std::vector<Member> kWeak = {{11, 1, 1, 1}, {2, 5, 1, 1}};

const SweepBlock kBlocks[] = {
    {"PairOn1008", 1008, kPair, 360, 32},     {"PairOn1008More", 1008, kPair, 1, 32},
    {"FullOn1016", 1016, kFull, 1, 32},       {"FullOn1016More", 1016, kFull, 33, 32},
    {"CastersOn2008", 2008, kCasters, 1, 32}, {"CastersOn2008More", 2008, kCasters, 33, 32},
    {"CastersOn3004", 3004, kCasters, 1, 32}, {"WeakOn1003", 1003, kWeak, 1, 32},
};

// Test names and failure messages name the block, not its bytes.
void PrintTo(const SweepBlock& block, std::ostream* os) { *os << block.name; }

class BattleSweep : public CampaignTest, public ::testing::WithParamInterface<SweepBlock> {};

TEST_P(BattleSweep, EveryBattleEndsWithOneOutcome) {
  const SweepBlock& block = GetParam();
  give(block.team);
  BattleSimulator::Options options;
  options.maxFrames = 60 * 400;     // a sound battle ends within its waves' 90 s timers
  options.framesAfterEnd = 60 * 3;  // past the report delay: a second outcome would show
  for (long seed = block.firstSeed; seed < block.firstSeed + block.seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    log.clear();
    SimBattleResult r = BattleSimulator::run(block.checkPoint, idsOf(block.team), seed, options);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished) << "battle never ended";
    EXPECT_EQ(r.outcomes, 1);
    EXPECT_EQ(r.outcome.checkPointId, block.checkPoint);
    EXPECT_EQ(r.outcome.seed, seed);
    int deadHeroes = 0, livingHeroes = 0;
    for (const SimUnitStats& u : r.units) {
      if (u.side != kHeroTypeHero) continue;
      (u.alive ? livingHeroes : deadHeroes) += 1;
    }
    if (r.outcome.win) {
      EXPECT_GT(livingHeroes, 0);
      EXPECT_EQ(r.outcome.stars, deadHeroes == 0 ? 3 : deadHeroes == 1 ? 2 : 1);
    } else {
      EXPECT_EQ(r.outcome.stars, 1);
    }
    EXPECT_LT(r.sceneNodes, 600) << "the battle scene keeps growing";
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, BattleSweep, ::testing::ValuesIn(kBlocks),
                         [](const ::testing::TestParamInfo<SweepBlock>& info) { return info.param.name; });

}  // namespace
