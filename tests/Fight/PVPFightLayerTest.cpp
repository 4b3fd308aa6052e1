// The arena battle on the sample content, before its report: the rival's
// team built from its records on the right, the automatic HUD with its
// timer, core skills of both sides freezing the field with a counter, one
// outcome only, and records it cannot use left out with a log line.
#include "Fight/PVPFightLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "App/SceneManager.h"
#include "App/ShellHooks.h"
#include "CampaignFixture.h"
#include "Data/Pool/HeroPoolModel.h"
#include "Fight/FightMapLayer.h"
#include "Fight/PVPFightUI.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/MsgTips.h"
#include "engine/core/Sprite.h"
#include "engine/input/Input.h"
#include "engine/ui/Widget.h"

namespace {

using campaignfx::Member;

// Arena battles are started from plain id, level, star and colour lists. The records built from
// them live as long as the test, and the log kept by the base fixture stands in as evidence of
// what was sent.
class PVPFight : public campaignfx::CampaignTest {
 protected:
  // A rival's hero record as the rival list brings it.
  HeroPoolModel* rivalHero(const Member& m) {
    // Held by pointer, so records handed out earlier do not move when more are added.
    records.push_back(std::make_unique<HeroPoolModel>(m.id, m.level, 0, m.star, m.color));
    return records.back().get();
  }
  // Keeps the order of the team, which the tests rely on when they compare units with records by
  // index.
  std::vector<HeroPoolModel*> rivalTeam(const std::vector<Member>& team) {
    std::vector<HeroPoolModel*> out;
    for (const Member& m : team) out.push_back(rivalHero(m));
    return out;
  }
  // The own heroes must be in the pool before create, which leaves out ids that are not owned. A
  // null layer is returned as it is; otherwise the battle starts running once it is in the scene.
  PVPFightLayer* startArena(const std::vector<Member>& mine, const std::vector<HeroPoolModel*>& theirs,
                            long seed) {
    give(mine);
    PVPFightLayer* layer = PVPFightLayer::create(campaignfx::idsOf(mine), "rival_1", theirs, seed);
    if (layer) scene->addChild(layer);
    return layer;
  }
  // Counts the log lines that mention the send, each adding 0 or 1. Tests use it to show that a
  // battle reports once however many endings are announced.
  int sentReports() const {
    int n = 0;
    for (const std::string& line : log.lines())
      n += line.find("PVPFightLayer::sendFightResult") != std::string::npos;
    return n;
  }

  std::vector<std::unique_ptr<HeroPoolModel>> records;
};

const std::vector<Member> kRivals = {{43, 30, 3, 4}, {21, 30, 3, 4}, {11, 30, 3, 4}};

TEST_F(PVPFight, TheRivalsRecordsFightFromTheRightUnderATimerThatStartsAtOnce) {
  PVPFightLayer* layer = startArena({{1, 30, 3, 4}, {3, 30, 3, 4}}, rivalTeam(kRivals), 7);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->monsters.size(), 3u);
  // Units are matched to records by index, so this also fails if the layer reorders the rival's
  // team.
  for (size_t i = 0; i < layer->monsters.size(); ++i) {
    HeroModel* enemy = layer->monsters[i];
    EXPECT_EQ(enemy->heroType, kHeroTypeEnermy);
    EXPECT_EQ(enemy->heroId, kRivals[i].id) << "in the record's order";
    EXPECT_EQ(enemy->level, kRivals[i].level);
    // A negative horizontal scale mirrors the unit, so rivals face left towards the own team.
    EXPECT_EQ(enemy->actionScaleX, -1.0f);
    EXPECT_EQ(enemy->fightUIDelegate, nullptr) << "rival bars are not on the HUD";
    EXPECT_EQ(enemy->fightLayerDelegate, layer);
  }
  for (HeroModel* hero : layer->heros) EXPECT_EQ(hero->fightUIDelegate, layer->uiLayer);
  EXPECT_EQ(layer->heroIds, (std::vector<int>{1, 3}));
  EXPECT_EQ(layer->bgImage->getLocalZOrder(), 0);
  // The mask of a core skill sits at 3, between the map at 0 and the HUD at 5, so the bars and the
  // clock stay above it.
  EXPECT_EQ(layer->uiLayer->getLocalZOrder(), 5);

  // the HUD: the timer runs from 01:30, nothing to press
  PVPFightUI* hud = layer->getPVPUI();
  EXPECT_EQ(hud->getTimeText(), "01:30");
  EXPECT_TRUE(hud->isTimerRunning());
  // These widgets are part of the layout and can be found by name; the arena HUD hides them rather
  // than removing them.
  for (const char* name : {"pause_battle_button", "next_button", "count_label", "limit_label"}) {
    EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(hud->getRoot(), name)->isVisible()) << name;
  }
  engine::ui::Widget* autoButton = engine::ui::Helper::seekWidgetByName(hud->getRoot(), "auto_battle_button");
  EXPECT_TRUE(autoButton->isVisible());
  EXPECT_TRUE(GrayRender::isGray(autoButton));
  // The button is shown but grey, and a tap on it is not taken, so the player cannot switch
  // automatic fighting off.
  EXPECT_FALSE(engine::input::tapWidget("auto_battle_button"));
  auto* portrait = dynamic_cast<engine::ui::Widget*>(hud->getPortrait(1));
  ASSERT_NE(portrait, nullptr);
  EXPECT_FALSE(engine::input::tap(portrait->getWorldCenter())) << "a portrait takes no tap";
  EXPECT_FALSE(hud->getPortrait(43)) << "no panel for a rival";

  // entering the scene sends both sides walking in
  step(2);
  for (HeroModel* u : layer->heros) EXPECT_EQ(u->actionState, HeroModel::kActionWalk);
  for (HeroModel* u : layer->monsters) EXPECT_EQ(u->actionState, HeroModel::kActionWalk);
  // With the two frames before, 62 frames have passed: one full second, so the clock has ticked
  // once.
  step(60);
  EXPECT_EQ(hud->getTimeText(), "01:29");
}

TEST_F(PVPFight, RecordsThatCannotFightAreLeftOutWithALogLineAndASideNeverHoldsMoreThanFive) {
  std::vector<HeroPoolModel*> theirs = rivalTeam({{43, 10, 1, 1},
                                                  {9999, 10, 1, 1},
                                                  {21, 10, 1, 1},
                                                  {11, 10, 1, 1},
                                                  {1, 10, 1, 1},
                                                  {3, 10, 1, 1},
                                                  {52, 10, 1, 1}});
  // The list is now 43, null, 9999, 21, 11, 1, 3, 52. The null and the unknown id take no place,
  // 43 to 3 make five, and 52 is the one too many.
  theirs.insert(theirs.begin() + 1, nullptr);
  // Just 1 and 3 are owned, so 777 must drop out of the formation, and the second 1 is a repeat.
  give({{1, 10, 1, 1}, {3, 10, 1, 1}});
  PVPFightLayer* layer = PVPFightLayer::create({1, 777, 3, 1}, "rival_1", theirs, 3);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->heroIds, (std::vector<int>{1, 3})) << "an unowned id and a repeat stay out";
  ASSERT_EQ(layer->monsters.size(), 5u);
  std::vector<int> ids;
  for (HeroModel* m : layer->monsters) ids.push_back(m->heroId);
  EXPECT_EQ(ids, (std::vector<int>{43, 21, 11, 1, 3}));
  EXPECT_TRUE(log.contains("PVPFightLayer: hero 777 of the arena formation cannot fight; left out"));
  EXPECT_TRUE(log.contains("PVPFightLayer: rival hero 9999 cannot fight; left out"));
  EXPECT_TRUE(log.contains("PVPFightLayer: the rival fields more than 5 heroes; the rest stay out"));

  // nobody on one side: no battle, and the shell says so instead of
  // pushing an empty battle scene
  std::vector<HeroPoolModel*> unknown = rivalTeam({{9999, 1, 1, 1}});
  // Either side being empty is enough to refuse: here no rival is usable, and in the next call no
  // own hero is.
  EXPECT_EQ(PVPFightLayer::create({1}, "rival_1", unknown, 3), nullptr);
  EXPECT_EQ(PVPFightLayer::create({777}, "rival_1", theirs, 3), nullptr);
  SceneManager::getInstance()->goPVPFightScene("rival_1", unknown);
  step();
  // One frame has run since the request, so a battle scene pushed by it would be visible here.
  EXPECT_FALSE(SceneManager::getInstance()->isInBattle());
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
  EXPECT_TRUE(MsgTips::getInstance()->isShowing());
}

TEST_F(PVPFight, ARivalsCoreSkillFreezesEveryoneElseAndOverlappingOnesHoldUntilTheLastEnds) {
  PVPFightLayer* layer = startArena({{1, 30, 3, 4}, {3, 30, 3, 4}}, rivalTeam(kRivals), 21);
  ASSERT_NE(layer, nullptr);
  // both sides meet
  HeroModel* caster = nullptr;
  // Waits up to 20 seconds for a rival that has its core skill and stands within reach of its
  // first target. Filling its energy while it is still walking would not make it cast at once.
  ASSERT_GT(runUntil(
                [&] {
                  for (HeroModel* m : layer->getAliveEnermys()) {
                    if (m->skillCoreEnabled && m->isTargetOnAttackArea(m->getFirstTarget())) caster = m;
                  }
                  return caster != nullptr;
                },
                60 * 20),
            0);
  caster->addEnergy(HeroModel::kMaxEnergy);  // the rival casts by itself at its next action
  ASSERT_GT(runUntil([&] { return caster->isCastingCore; }, 600), 0) << caster->energy;
  EXPECT_EQ(layer->skillCounts, 1);
  ASSERT_NE(layer->maskLayer, nullptr);
  EXPECT_EQ(layer->maskLayer->getLocalZOrder(), 3);
  // Everyone but the caster stops; the caster has to keep running or its skill would never end and
  // release the field.
  for (HeroModel* h : layer->heros) EXPECT_TRUE(h->isPaused);
  EXPECT_FALSE(caster->isPaused);
  EXPECT_TRUE(log.contains("targetType:Enermy notificateToPause"));
  ASSERT_GT(runUntil([&] { return !caster->isCastingCore; }, 600), 0);
  EXPECT_EQ(layer->skillCounts, 0);
  EXPECT_EQ(layer->maskLayer, nullptr);
  // Asks for living heroes now, where the check during the skill used the full list, because the
  // skill may have killed some.
  for (HeroModel* h : layer->getAliveHeros()) EXPECT_FALSE(h->isPaused);

  // two at once: the field is released only by the second end
  HeroModel* hero = layer->getAliveHeros().front();
  HeroModel* enemy = layer->getAliveEnermys().front();
  // Traced: two pauses bring the counter to 2, the hero's end lowers it to 1 with the mask and the
  // freeze still in place, and the enemy's end brings 0 and lifts both.
  layer->notificateToPause(hero);
  layer->notificateToPause(enemy);
  EXPECT_EQ(layer->skillCounts, 2);
  layer->notificateToResume(hero);
  EXPECT_EQ(layer->skillCounts, 1);
  EXPECT_NE(layer->maskLayer, nullptr);
  // The last rival is checked because the first one is itself casting and so exempt from the
  // freeze.
  EXPECT_TRUE(layer->getAliveEnermys().back()->isPaused);
  layer->notificateToResume(enemy);
  EXPECT_EQ(layer->skillCounts, 0);
  EXPECT_EQ(layer->maskLayer, nullptr);
  for (HeroModel* u : layer->getAliveEnermys()) EXPECT_FALSE(u->isPaused);
}

TEST_F(PVPFight, WhenTheTimerRunsOutTheFieldStandsStillAndALaterWipeDecidesNothing) {
  PVPFightLayer* layer = startArena({{1, 30, 3, 4}}, rivalTeam(kRivals), 9);
  ASSERT_NE(layer, nullptr);
  step(30);
  // With nobody able to strike, a wipe cannot decide the battle before the clock does.
  layer->pauseAllStrict();  // a core skill that never ends: nobody fights, the timer runs on
  const int frames = runUntil([&] { return layer->isFinished(); }, 60 * 100);
  ASSERT_GT(frames, 0);
  // 30 frames were stepped before counting began, so the sum should be 90 seconds at 60 frames,
  // 5400, give or take 3.
  EXPECT_NEAR(frames + 30, 90 * 60, 3);
  EXPECT_EQ(layer->getPVPUI()->getTimeText(), "00:00");
  EXPECT_FALSE(layer->hasWon());

  // the rest of the field falls in the 3 s before the report
  layer->resumeAllStrict();
  for (HeroModel* m : layer->monsters) m->addHp(-m->maxHp, HeroModel::kHitNormal);
  // The rivals are all at 0 now, and each of the three calls would announce an ending; the loss
  // stands and no second send is logged.
  layer->onTargetDead(kHeroTypeHero);
  layer->onHeroWin();
  layer->onTimeEnded();
  EXPECT_FALSE(layer->hasWon());
  EXPECT_EQ(sentReports(), 1);
  for (HeroModel* h : layer->heros) EXPECT_TRUE(h->isPaused) << "time is up: nobody moves";
  const engine::Vec2 at = layer->heros[0]->getPosition();
  // Full energy would normally lead to a core skill, so standing still for the next second shows
  // that the pause holds against it.
  layer->heros[0]->addEnergy(HeroModel::kMaxEnergy);
  step(60);
  EXPECT_EQ(layer->heros[0]->getPosition(), at);
  EXPECT_FALSE(layer->heros[0]->isCastingCore);
  // The send is already in the log, but one second is less than the 3 s wait, so the battle does
  // not count as reported yet.
  EXPECT_FALSE(layer->isReported());
}

TEST_F(PVPFight, AWipeIsTheOutcomeTheTimerCannotOverturn) {
  PVPFightLayer* layer = startArena({{1, 30, 3, 4}, {3, 30, 3, 4}}, rivalTeam({{11, 1, 1, 1}}), 5);
  ASSERT_NE(layer, nullptr);
  step(5);
  // Damage of the full maximum brings a unit down whatever it has left.
  for (HeroModel* m : layer->monsters) m->addHp(-m->maxHp, HeroModel::kHitNormal);
  layer->onTargetDead(kHeroTypeHero);
  EXPECT_TRUE(layer->isFinished());
  EXPECT_TRUE(layer->hasWon());
  // Deciding the battle also stops the clock, so it cannot run out during the wait before the
  // report.
  EXPECT_FALSE(layer->getPVPUI()->isTimerRunning());
  layer->onTimeEnded();
  // Now the own side is wiped too, with the enemy named as the side whose target fell. On its own
  // this would be a loss, but the win came first.
  for (HeroModel* h : layer->heros) h->addHp(-h->maxHp, HeroModel::kHitNormal);
  layer->onTargetDead(kHeroTypeEnermy);
  EXPECT_TRUE(layer->hasWon());
  EXPECT_EQ(sentReports(), 1);
}

}  // namespace
