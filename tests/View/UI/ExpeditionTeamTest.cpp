// The expedition formation's decisions on the packaged content: the bars a
// portrait shows from the carried hit points and energy, and the refusal of
// a fallen hero. Starting a stage is played against the reference server
// (tests/server/PveEndToEndTest.cpp).
#include "View/UI/ExpeditionTeam.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "Data/DB/HeroHitPoints.h"
#include "Data/Pool/PvePool.h"
#include "Fight/CampaignFixture.h"
#include "Fight/FightHelper.h"
#include "View/Widget/MsgTips.h"

namespace {

using ExpeditionTeamTest = campaignfx::CampaignTest;

const campaignfx::Member kHero{1, 30, 3, 5};

TEST_F(ExpeditionTeamTest, PortraitBarsFollowTheCarriedValuesAndTheFallenAreGreyedAndRefused) {
  give({kHero});
  const int maxHp = HeroHitPoints::maxHp(FightHelper::getHeroHp(kHero.id));
  ASSERT_GT(maxHp, 4);
  struct Case {
    int hp, energy;
    bool fallen, shown;
    int hpPercent, energyPercent;
  };
  const Case cases[] = {
      {-1, -1, false, true, 100, 0},   // not fought yet: full, no energy
      {-1, 600, false, true, 100, 0},  // energy is not carried without hit points
      {maxHp / 4, 500, false, true, maxHp / 4 * 100 / maxHp, 50},
      {maxHp, 1000, false, true, 100, 100},
      {maxHp * 3, 1500, false, true, 100, 100},  // beyond the maxima: full bars
      {1, -1, false, true, 100 / maxHp, 0},
      {0, 700, true, false, 0, 0},  // fell earlier
      {-5, 0, true, false, 0, 0},   // below 1 is down too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " energy " << c.energy);
    PvePool::getInstance()->clearMyHeroHpAndEnergy();
    if (c.hp != -1) PvePool::getInstance()->insertMyHeroHp(kHero.id, c.hp);
    if (c.energy != -1) PvePool::getInstance()->insertMyHeroEnergy(kHero.id, c.energy);
    const ExpeditionTeam::Bars bars = ExpeditionTeam::barsOf(kHero.id);
    EXPECT_EQ(bars.fallen, c.fallen);
    EXPECT_EQ(bars.shown, c.shown);
    EXPECT_EQ(bars.hpPercent, c.hpPercent);
    EXPECT_EQ(bars.energyPercent, c.energyPercent);
    EXPECT_EQ(ExpeditionTeam::mayJoin(kHero.id), !c.fallen);
  }
  // the refusal is a toast, shown once however often it is asked
  MsgTips* tips = MsgTips::getInstance();
  EXPECT_TRUE(tips->isShowing());
  const std::deque<std::string> waiting = tips->waiting();
  EXPECT_TRUE(waiting.empty()) << waiting.size();
  tips->clear();
}

}  // namespace
