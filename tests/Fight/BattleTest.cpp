// Whole battles on a bare battle layer: two teams fight to the end through
// the engine's frame loop, and a battle replays exactly from its seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/DB/DBUtils.h"
#include "Fight/BattleSimulator.h"
#include "Fight/HeroFactory.h"
#include "FightFixture.h"
#include "engine/base/Console.h"

namespace {

using fightfx::Battlefield;

struct Outcome {
  int winner = -1;
  int frames = 0;
  uint64_t hash = BattleSimulator::kHashBasis;  // every unit's state, every frame
  std::vector<std::string> hits;                // "frame:unit:hp" at every change of hit points
};

// Runs the battle already placed on `field` until one side won or `limit`
// frames passed.
Outcome fight(Battlefield& field, int limit) {
  Outcome out;
  std::vector<HeroModel*> units = field.layer->heroes;
  units.insert(units.end(), field.layer->monsters.begin(), field.layer->monsters.end());
  std::vector<int> hp;
  for (HeroModel* u : units) hp.push_back(u->curHp);
  field.layer->autoCast = true;
  field.layer->start();
  for (int f = 0; f < limit && field.layer->winner < 0; ++f) {
    field.step();
    out.hash = BattleSimulator::hashUnits(units, out.hash);
    for (size_t i = 0; i < units.size(); ++i) {
      HeroModel* u = units[i];
      if (u->curHp != hp[i]) {
        out.hits.push_back(std::to_string(f) + ":" + std::to_string(i) + ":" + std::to_string(u->curHp));
        hp[i] = u->curHp;
      }
    }
    out.frames = f + 1;
  }
  out.winner = field.layer->winner;
  return out;
}

class FixtureBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fightfx::useFixtureDatabase());
    fightfx::writeFixtureArt();
    HeroPool* pool = HeroPool::getInstance();
    pool->clear();
    pool->insertHero(fightfx::kBlade, 10, 0, 1, 2);
    pool->insertHeroSkill(fightfx::kBlade, 101, 2);
    pool->insertHeroSkill(fightfx::kBlade, 102, 2);
    pool->insertHero(fightfx::kArcher, 10, 0, 0, 1);
    pool->insertHero(fightfx::kHealer, 10, 0, 0, 2);
    pool->insertHeroSkill(fightfx::kHealer, 4302, 2);
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }

  Outcome play(long seed) {
    Battlefield field;
    FightHelper::seedBattleRandom(seed);
    field.layer->add(HeroFactory::createHero(fightfx::kBlade), -200, 330);
    field.layer->add(HeroFactory::createHero(fightfx::kHealer), -350, 280);
    field.layer->add(HeroFactory::createHero(fightfx::kArcher), -450, 330);
    field.layer->add(HeroFactory::createMonster(fightfx::kSwift, 1, 10, 1), 1200, 330);
    field.layer->add(HeroFactory::createMonster(fightfx::kOdd, 1, 10, 1), 1300, 280);
    field.layer->add(HeroFactory::createMonster(fightfx::kBlade, 1, 10, 1), 1400, 330);
    return fight(field, 60 * 180);
  }

  engine::LogCapture log;
};

TEST_F(FixtureBattle, SameSeedAndInputsReplayTheSameBattle) {
  Outcome first = play(20261223);
  Outcome second = play(20261223);
  ASSERT_GE(first.winner, 0) << "no side won within three minutes";
  EXPECT_FALSE(first.hits.empty());
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.frames, second.frames);
  Outcome other = play(7);
  EXPECT_NE(other.hash, first.hash);
}

// Determinism guard: the fixture battle of seed 20261223, hashed over every
// unit's position, hit points, energy and action in every frame. A change
// that alters battles must change this value on purpose.
TEST_F(FixtureBattle, RecordedBattleKeepsItsHash) {
  Outcome out = play(20261223);
  EXPECT_EQ(out.winner, kHeroTypeHero);
  EXPECT_EQ(out.hash, 8062468188509266008ull);
}

class SampleBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packaged configuration and art, as the game finds them.
    fightfx::artRoot();
    Utils::DBUtils::destroyInstance();
    Utils::DBUtils::setStoragePath(testenv::makeTempSubdir("storage"));
    ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
    HeroPool::getInstance()->clear();
  }
  void TearDown() override { HeroPool::getInstance()->clear(); }
  engine::LogCapture log;
};

TEST_F(SampleBattle, TwoSmallTeamsFightToTheEndOnTheSampleContent) {
  // A tank, a swordswoman and a healer against a brute, an archer and a mage.
  struct Member {
    int id, level, star, color;
  };
  const Member team[] = {{1, 20, 2, 3}, {3, 20, 2, 3}, {43, 20, 2, 3}};
  const Member rivals[] = {{21, 20, 2, 3}, {11, 20, 2, 3}, {14, 20, 2, 3}};
  HeroPool* pool = HeroPool::getInstance();
  Battlefield field;
  FightHelper::seedBattleRandom(99);
  float x = -150;
  for (const Member& m : team) {
    pool->insertHero(m.id, m.level, 0, m.star, m.color);
    ASSERT_NE(field.layer->add(HeroFactory::createHero(m.id), x, 300), nullptr) << m.id;
    x -= 120;
  }
  x = 1200;
  for (const Member& m : rivals) {
    ASSERT_NE(field.layer->add(HeroFactory::createMonster(m.id, m.star, m.level, m.color), x, 300), nullptr)
        << m.id;
    x += 120;
  }
  Outcome out = fight(field, 60 * 240);
  ASSERT_GE(out.winner, 0) << "no side won within four minutes; frames " << out.frames;
  const auto& losers = out.winner == kHeroTypeHero ? field.layer->monsters : field.layer->heroes;
  for (HeroModel* u : losers) EXPECT_FALSE(u->isAlive);
  EXPECT_GT(out.hits.size(), 6u);
}

}  // namespace
