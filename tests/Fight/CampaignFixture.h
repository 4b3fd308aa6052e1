// Shared fixture of the campaign battle tests: the packaged configuration
// and art, a running scene at the design resolution, the player's heroes in
// the hero pool, and helpers that start a FightLayer and drive it through
// the engine's frame loop. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Data/DB/DBUtils.h"
#include "Data/DB/SkillDB.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/UserPool.h"
#include "Fight/FightLayer.h"
#include "Fight/HeroModel.h"
#include "FightFixture.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace campaignfx {

struct Member {
  int id, level, star, color;
};

// A strong team of the sample content and a weak one.
inline const std::vector<Member>& strongTeam() {
  static const std::vector<Member> team = {
      {1, 40, 4, 6}, {3, 40, 4, 6}, {43, 40, 4, 6}, {21, 40, 4, 6}, {11, 40, 4, 6}};
  return team;
}
inline const std::vector<Member>& weakTeam() {
  static const std::vector<Member> team = {{11, 1, 1, 1}};
  return team;
}

inline std::vector<int> idsOf(const std::vector<Member>& team) {
  std::vector<int> ids;
  for (const Member& m : team) ids.push_back(m.id);
  return ids;
}

class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fightfx::artRoot();
    Utils::DBUtils::destroyInstance();
    Utils::DBUtils::setStoragePath(testenv::makeTempSubdir("storage"));
    ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
    HeroPool::getInstance()->clear();
    UserPool::getInstance()->vip_level = 0;
    newScene();
  }

  // A fresh director (at its default frame step) running an empty scene at
  // the design resolution.
  void newScene() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(1024, 615);
    director->setDesignResolutionSize(1024, 615, engine::ResolutionPolicy::EXACT_FIT);
    scene = engine::Scene::create();
    director->runWithScene(scene);
    director->runFrames(1);
  }
  void TearDown() override {
    engine::Director::getInstance()->reset();
    HeroPool::getInstance()->clear();
  }

  void give(const std::vector<Member>& team) {
    for (const Member& m : team) {
      HeroPool::getInstance()->insertHero(m.id, m.level, 0, m.star, m.color);
      const SkillDB skills(m.id, 0);
      for (int i = 0; i < skills.getRowCount(); ++i) {
        HeroPool::getInstance()->insertHeroSkill(m.id, skills.getSkillID(i), m.level);
      }
    }
  }

  // A battle on the running scene; with `report` false the outcome is only
  // recorded, nothing is sent. Its stories are skipped unless asked for.
  FightLayer* start(int checkPointId, const std::vector<int>& ids, long seed, bool report = false,
                    FightLayer::Stories stories = FightLayer::Stories::kSkip) {
    FightLayer* layer = FightLayer::create(checkPointId, ids, seed, stories);
    if (!layer) return nullptr;
    if (!report) layer->setOutcomeHandler([this](const BattleOutcome& o) { outcomes.push_back(o); });
    scene->addChild(layer);
    return layer;
  }

  static void step(int frames = 1) { engine::Director::getInstance()->runFrames(frames); }

  // Frames run until `done` holds (the count), or -1 after `limit`.
  template <typename Pred>
  static int runUntil(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (done()) return i;
    }
    return -1;
  }

  static int runToEnd(FightLayer* layer, int limit = 60 * 400) {
    return runUntil([layer] { return layer->isFinished(); }, limit);
  }

  engine::LogCapture log;
  engine::Scene* scene = nullptr;
  std::vector<BattleOutcome> outcomes;
};

}  // namespace campaignfx
