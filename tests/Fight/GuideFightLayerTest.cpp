// The scripted first battle on the sample content, played as a player
// would: the fixed teams, the story when the team reaches the enemy, the
// story of the first ready core skill holding the battle until the tapped
// portrait, stray taps, the end, and the same fight on every run.
#include "Fight/GuideFightLayer.h"

#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "Data/DB/GuideFightDB.h"
#include "Data/DB/GuideTalkDB.h"
#include "Fight/BattleSimulator.h"
#include "Fight/FightMapLayer.h"
#include "Fight/GuideFightUI.h"
#include "View/UI/UIGuideTalk.h"
#include "View/Widget/UIMask.h"
#include "engine/input/Input.h"
#include "engine/ui/Widget.h"

namespace {

using engine::Vec2;

// Tests start the guide battle through startGuide and then act through real taps, using story and
// handOn to learn what the screen asks for. The end handler reports into ends, which is how play
// and the tests notice that the battle is over.
class GuideFight : public campaignfx::CampaignTest {
 protected:
  GuideFightLayer* startGuide() {
    GuideFightLayer* layer = GuideFightLayer::create();
    if (!layer) return nullptr;
    // The handler is set before the layer enters the scene, so no frame can run without it. It
    // captures the fixture, whose ends vector must outlive the layer's last call.
    layer->setEndHandler([this](bool won) { ends.push_back(won); });
    scene->addChild(layer);
    return layer;
  }

  // The story line on screen (on the running scene), or null.
  UIGuideTalk* story() const {
    // The talk is looked for exactly two levels down: a mask directly on the scene, and the talk
    // directly inside it. The result should be fetched again after every tap, because a tap can
    // replace the line or close the story.
    for (engine::Node* child : scene->getChildren()) {
      if (dynamic_cast<UIMask*>(child) == nullptr) continue;
      for (engine::Node* inner : child->getChildren()) {
        if (auto* talk = dynamic_cast<UIGuideTalk*>(inner)) return talk;
      }
    }
    return nullptr;
  }

  // Taps the middle of a hero's portrait, as the player does.
  static bool tapPortrait(GuideFightLayer* layer, int heroId) {
    engine::Node* portrait = layer->uiLayer->getPortrait(heroId);
    if (!portrait) return false;
    engine::Size size = portrait->getContentSize();
    // Taps are given in world space, so the portrait's middle is converted first. The result is
    // that of the tap itself, while a hero without a portrait gives false.
    return engine::input::tap(portrait->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
  }

  // The hero whose portrait carries the guide's hand, or -1.
  static int handOn(GuideFightLayer* layer) {
    for (int id : layer->uiLayer->getHeroIds()) {
      if (layer->getGuideUI()->hasGuideArmature(id)) return id;
    }
    return -1;
  }

  // Plays to the end: reads every story line and taps the hero the hand
  // points at. Returns the frames played, -1 when it never ended.
  int play(GuideFightLayer* layer, int limit = 60 * 300) {
    // The story is read first, because closing it can bring up the hand, which the same pass then
    // follows. The loop stops once ends is not empty, so a leftover entry from an earlier battle
    // would end it immediately. The default limit is 18000 frames, five minutes of play.
    return runUntil(
        [&] {
          if (story()) engine::input::tap(Vec2(512, 500));
          int hero = handOn(layer);
          if (hero >= 0) tapPortrait(layer, hero);
          return !ends.empty();
        },
        limit);
  }

  // Results in the order reported. Nothing in the helpers empties it, so a test that plays twice
  // has to clear it itself.
  std::vector<bool> ends;
};

TEST_F(GuideFight, TheFixedTeamsComeFromTheFirstBattleTableSortedByRange) {
  GuideFightLayer* layer = startGuide();
  ASSERT_NE(layer, nullptr);
  // Table 1 holds the heroes and table 0 the monsters; the sizes are read from the tables, so
  // adding a row to the sample does not break the test.
  ASSERT_EQ(layer->heros.size(), static_cast<size_t>(GuideFightDB(1).getRowCount()));
  ASSERT_EQ(layer->monsters.size(), static_cast<size_t>(GuideFightDB(0).getRowCount()));
  for (HeroModel* hero : layer->heros) {
    EXPECT_EQ(hero->heroType, kHeroTypeHero);
    EXPECT_EQ(hero->level, 30) << "built from its first_battle row";
    EXPECT_EQ(hero->fightUIDelegate, layer->uiLayer);
  }
  for (HeroModel* monster : layer->monsters) {
    EXPECT_EQ(monster->heroType, kHeroTypeMonster);
    // Monsters are mirrored on the x axis so that they face the other way.
    EXPECT_EQ(monster->actionScaleX, -1);
  }
  EXPECT_TRUE(std::is_sorted(layer->heros.begin(), layer->heros.end(), GuideLayerHeroSortFunc));
  EXPECT_TRUE(std::is_sorted(layer->monsters.begin(), layer->monsters.end(), GuideLayerHeroSortFunc));
  // The HUD: portraits and bars only.
  for (const char* name : {"pause_battle_button", "auto_battle_button", "time_label", "next_button",
                           "count_label", "limit_label", "gold_label", "box_count_label", "pin_1_label"}) {
    auto* w = engine::ui::Helper::seekWidgetByName(layer->uiLayer->getRoot(), name);
    // The widgets are still in the layout and must be hidden, not missing; the null check also
    // catches a misspelt name in the list.
    ASSERT_NE(w, nullptr) << name;
    EXPECT_FALSE(w->isVisible()) << name;
  }
  EXPECT_FALSE(layer->uiLayer->isTimerRunning());
  EXPECT_EQ(layer->uiLayer->getPauseUI(), nullptr);
  EXPECT_TRUE(log.contains("GuideFightLayer::init seed:8888"));
}

TEST_F(GuideFight, TheFirstAttackHoldsTheBattleForItsStory) {
  GuideFightLayer* layer = startGuide();
  ASSERT_NE(layer, nullptr);
  // A negative result means that the limit, here 20 seconds, ran out first, hence the comparison
  // with 0.
  ASSERT_GT(runUntil([&] { return story() != nullptr; }, 60 * 20), 0);
  EXPECT_EQ(story()->getTalkId(), kFirstAttackStory.first);
  EXPECT_EQ(layer->skillCounts, 1);
  EXPECT_NE(layer->maskLayer, nullptr);
  for (HeroModel* u : layer->getAllUnits()) EXPECT_TRUE(u->isPaused) << u->heroId;
  // The hash condenses the units' state into one number, so equal values before and after 60
  // frames show that the hold really stops them.
  const uint64_t held = BattleSimulator::hashUnits(*layer);
  step(60);
  EXPECT_EQ(BattleSimulator::hashUnits(*layer), held) << "nothing moves while the story is read";

  EXPECT_TRUE(engine::input::tap(Vec2(512, 500)));
  ASSERT_NE(story(), nullptr);
  // The first tap goes straight from the first line to the last, so this story has two lines, and
  // the hold must last across the change.
  EXPECT_EQ(story()->getTalkId(), kFirstAttackStory.last);
  EXPECT_EQ(layer->skillCounts, 1);
  engine::input::tap(Vec2(512, 500));
  EXPECT_EQ(story(), nullptr);
  EXPECT_EQ(layer->skillCounts, 0);
  EXPECT_EQ(layer->maskLayer, nullptr);
  step(30);
  // This also backs up the check above: a hash blind to movement would have passed there but fails
  // here.
  EXPECT_NE(BattleSimulator::hashUnits(*layer), held) << "the fight goes on";
}

TEST_F(GuideFight, TheFirstReadyCoreSkillWaitsForTheTapOnItsHero) {
  GuideFightLayer* layer = startGuide();
  ASSERT_NE(layer, nullptr);
  // Read the first story, then fight until the second one.
  int stories = 0;
  ASSERT_GT(runUntil(
                [&] {
                  UIGuideTalk* talk = story();
                  if (!talk) return false;
                  // Tested before the tap, so the loop leaves the second story open on its first
                  // line. Other lines are read at one per frame, and the two lines of the first
                  // story give the count of 2 checked afterwards.
                  if (talk->getTalkId() == kCoreSkillStory.first) return true;
                  ++stories;
                  engine::input::tap(Vec2(512, 500));
                  return false;
                },
                60 * 120),
            0);
  EXPECT_EQ(stories, 2);
  // The story is read without a frame in between, so the hand has to be on the hero as soon as the
  // second tap returns.
  engine::input::tap(Vec2(512, 500));
  engine::input::tap(Vec2(512, 500));
  EXPECT_EQ(story(), nullptr);
  const int hero = handOn(layer);
  ASSERT_GE(hero, 0) << "the story ends with the hand on the ready hero";
  EXPECT_TRUE(layer->getHeroByID(hero)->skillCoreEnabled);
  EXPECT_TRUE(layer->isStoryPausePending());
  // No story is open any more, so what holds the units from here on is the pending pause, which
  // must outlast any wait until the portrait is tapped.
  const uint64_t held = BattleSimulator::hashUnits(*layer);
  step(120);
  EXPECT_EQ(BattleSimulator::hashUnits(*layer), held) << "held until the tap";

  ASSERT_TRUE(tapPortrait(layer, hero));
  EXPECT_FALSE(layer->getGuideUI()->hasGuideArmature(hero));
  EXPECT_FALSE(layer->isStoryPausePending());
  EXPECT_TRUE(log.contains("button heroID: " + std::to_string(hero)));
  ASSERT_GT(runUntil([&] { return layer->getHeroByID(hero)->isCastingCore; }, 60 * 5), 0);
  // The count is 1 and not 2: the story's hold was given up by the tap before the skill took its
  // own.
  EXPECT_EQ(layer->skillCounts, 1) << "the core skill's own hold";
}

TEST_F(GuideFight, StrayTapsNeitherTakeAHoldAwayNorLeaveTheCounterNegative) {
  GuideFightLayer* layer = startGuide();
  ASSERT_NE(layer, nullptr);
  const int front = layer->heros.front()->heroId;
  const int back = layer->heros.back()->heroId;
  // Before anything holds the battle.
  tapPortrait(layer, back);
  // With nothing held there is nothing to release, and a tap that lowered the counter anyway would
  // leave it at -1.
  EXPECT_EQ(layer->skillCounts, 0);
  // Through the stories to the tapped core skill, then a stray tap on
  // another hero while it runs.
  int caster = -1;
  ASSERT_GT(runUntil(
                [&] {
                  if (story()) engine::input::tap(Vec2(512, 500));
                  int hero = handOn(layer);
                  if (hero >= 0) {
                    caster = hero;
                    tapPortrait(layer, hero);
                  }
                  // The check on caster comes first so that -1 is not looked up as a hero before
                  // the hand has appeared.
                  return caster >= 0 && layer->getHeroByID(caster)->isCastingCore;
                },
                60 * 120),
            0);
  ASSERT_EQ(layer->skillCounts, 1);
  // Picks a hero other than the caster: the front one, or the back one when the front one is
  // casting. This needs at least two heroes in the team.
  tapPortrait(layer, caster == front ? back : front);
  EXPECT_EQ(layer->skillCounts, 1) << "a stray tap leaves the running core skill's hold";
  EXPECT_NE(layer->maskLayer, nullptr);
  ASSERT_GT(runUntil([&] { return layer->skillCounts == 0; }, 60 * 10), 0) << "released when it ends";
  for (int i = 0; i < 5; ++i) tapPortrait(layer, front);
  EXPECT_GE(layer->skillCounts, 0);
  EXPECT_GT(play(layer), 0) << "the battle never freezes";
  EXPECT_GE(layer->skillCounts, 0);
}

TEST_F(GuideFight, TheSameFightOnEveryRun) {
  struct Run {
    int frames;
    uint64_t hash;
    bool won;
    std::vector<long long> damage;
  };
  auto once = [&]() {
    // The braces set every field to zero, so a failed start returns 0 frames and is caught by the
    // ASSERT_GT on the first run.
    Run r{};
    ends.clear();
    GuideFightLayer* layer = startGuide();
    if (!layer) return r;
    r.frames = play(layer);
    // The hash and the damage are read while the layer is still in the scene; after
    // removeFromParent the pointer may no longer be valid.
    r.hash = BattleSimulator::hashUnits(*layer);
    r.won = !ends.empty() && ends.front();
    for (const auto& u : layer->getAllUnits()) r.damage.push_back(u->damageDone);
    layer->removeFromParent();
    // One frame passes after the removal, so the second battle does not start in the same frame in
    // which the first was taken down.
    step(1);
    return r;
  };
  const Run first = once();
  ASSERT_GT(first.frames, 0);
  EXPECT_TRUE(first.won) << "the sample first battle is won";
  const Run second = once();
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.hash, first.hash);
  // The vectors are compared by position, so getAllUnits must also list the units in the same
  // order on both runs.
  EXPECT_EQ(second.damage, first.damage);
  EXPECT_EQ(second.won, first.won);
}

TEST_F(GuideFight, TheBattleEndsThreeSecondsAfterOneSideHasFallen) {
  GuideFightLayer* layer = startGuide();
  ASSERT_NE(layer, nullptr);
  ASSERT_GT(runUntil(
                [&] {
                  if (story()) engine::input::tap(Vec2(512, 500));
                  int hero = handOn(layer);
                  if (hero >= 0) tapPortrait(layer, hero);
                  return layer->isEnded();
                },
                60 * 300),
            0);
  EXPECT_TRUE(ends.empty());
  // A tap after the end may still be taken, but it must not put a new hold on the battle, which
  // could keep the end from being reported.
  EXPECT_FALSE(tapPortrait(layer, layer->heros.front()->heroId) && layer->skillCounts > 0);
  // Three seconds are 180 frames. At 179 the handler must still be silent, and at 181 it must have
  // been called exactly once, leaving one frame of tolerance on either side.
  step(179);
  EXPECT_TRUE(ends.empty());
  step(2);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends.front(), layer->didHeroesWin());
}

}  // namespace
