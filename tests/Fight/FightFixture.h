// Shared fixture of the battle tests: the fixture database
// (FightFixtureDb.h), unit and effect animations written into a search path
// of the test's own directory, and a bare battle layer that plays the
// controller's part (targets, kills, the core-skill pause) and records what
// units report. Header-only: every battle test includes it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Fight/FightHelper.h"
#include "Fight/FightLayerDelegate.h"
#include "Fight/FightUIDelegate.h"
#include "Fight/HeroFactory.h"
#include "Fight/HeroModel.h"
#include "FightFixtureDb.h"
#include "engine/armature/ArmatureData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "support/PngFile.h"
#include "support/TestEnv.h"

namespace fightfx {

// --- animations ------------------------------------------------------------

struct MovementSpec {
  std::string name;
  int frames;
  bool loop;
  std::vector<int> gos;  // frames of "go" events
};

// Unit timings of the fixture (60 file frames a second, one per engine frame).
constexpr int kAttackFrames = 30;
constexpr int kAttackGo = 12;
constexpr int kSkillFrames = 36;
constexpr int kSkillGo = 18;
constexpr int kSkillTxFrames = 60;
constexpr int kSkillTxGo = 30;
constexpr int kEffectFrames = 40;
constexpr int kEffectGo = 20;
constexpr int kBeAttackFrames = 20;
constexpr int kLoseFrames = 30;

inline std::vector<MovementSpec> unitMovements(std::vector<int> attackGos = {kAttackGo},
                                               std::vector<int> txGos = {kSkillTxGo}) {
  return {{"stand", 40, true, {}},
          {"walk", 30, true, {}},
          {"attack", kAttackFrames, false, attackGos},
          {"skill_1", kSkillFrames, false, {kSkillGo}},
          {"skill_2", kSkillFrames, false, {kSkillGo}},
          {"skill_3", 20, false, {}},
          {"skill_tx", kSkillTxFrames, false, txGos},
          {"be_attack", kBeAttackFrames, false, {}},
          {"lose", kLoseFrames, false, {}},
          {"win", 40, true, {}}};
}

// Root of the test's own art, searched before the package.
inline std::string artRoot() {
  static const std::string root = testenv::makeTempSubdir("art") + "/";
  // The search paths again whenever the file search was reset since.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string>& paths = files->getSearchPaths();
  if (paths.empty() || paths.front() != root) {
    files->addSearchPath("velto/");  // the packaged content, as the game searches it
    files->addSearchPath(root, true);
  }
  return root;
}

// Writes "armature/fight/<name>/<name>.ExportJson": bones root and body, the
// body carrying a 60 x 120 collision box standing on the origin.
inline void writeArmature(const std::string& name, const std::vector<MovementSpec>& movements) {
  std::string json = "{\"version\":1,\"armature\":{\"name\":\"" + name +
                     "\",\"bones\":[{\"name\":\"root\"},{\"name\":\"body\",\"parent\":\"root\","
                     "\"colliders\":[{\"vertices\":[[-30,0],[30,0],[30,120],[-30,120]]}]}]},"
                     "\"animation\":{\"frameRate\":60,\"movements\":[";
  for (size_t i = 0; i < movements.size(); ++i) {
    const MovementSpec& m = movements[i];
    if (i) json += ",";
    json += "{\"name\":\"" + m.name + "\",\"duration\":" + std::to_string(m.frames) +
            ",\"loop\":" + (m.loop ? "true" : "false") + ",\"durationTo\":0";
    if (!m.gos.empty()) {
      json += ",\"events\":[";
      for (size_t g = 0; g < m.gos.size(); ++g) {
        if (g) json += ",";
        json += "{\"frame\":" + std::to_string(m.gos[g]) + ",\"name\":\"go\",\"bone\":\"body\"}";
      }
      json += "]";
    }
    json += "}";
  }
  json += "]}}";
  std::string dir = artRoot() + "armature/fight/" + name;
  engine::FileUtils::createDirectories(dir);
  std::ofstream(dir + "/" + name + ".ExportJson") << json;
  engine::armature::ArmatureDataManager::getInstance()->removeArmatureFileInfo("armature/fight/" + name +
                                                                               "/" + name + ".ExportJson");
}

// A small opaque PNG (w x h) at "<path>" under the art root.
inline void writePng(const std::string& path, int w, int h) {
  testenv::writeFlatPng(artRoot() + path, w, h, engine::Color4B(0xff, 0xc0, 0x40, 0xff));
}

// The fixture heroes' art: units, their core-skill effects, the archer's
// bullet.
inline void writeFixtureArt() {
  for (const char* bone : {"fx_blade", "fx_swift", "fx_odd", "fx_archer", "fx_healer", "fx_hxx", "fx_sj"}) {
    writeArmature(bone, unitMovements());
    writeArmature(std::string(bone) + "_tx", {{"skill_tx", kEffectFrames, false, {kEffectGo}}});
  }
  writePng("armature/fight/fx_archer_attack_zd.png", 20, 8);
}

// --- a bare battle layer ----------------------------------------------------

// Plays the controller's part for the units under test: owns the unit lists,
// re-aims after kills, freezes the field during a hero's core skill, casts
// full-energy core skills when `autoCast` is on, and records what the units
// report. Units are children of the layer (at z 1), bullets of
// `effectLayer`, core-skill effects of `coreSkillLayer`.
class TestBattleLayer : public engine::Node, public FightLayerDelegate, public FightUIDelegate {
 public:
  static TestBattleLayer* create() {
    return engine::finishCreate(new TestBattleLayer(), [](TestBattleLayer* layer) {
      if (!layer->init()) return false;
      layer->effectLayer = engine::Node::create();
      layer->coreSkillLayer = engine::Node::create();
      layer->addChild(layer->effectLayer, 2);
      layer->addChild(layer->coreSkillLayer, 4);
      return true;
    });
  }

  // Places a unit; the left side (heroes) faces right, the right side left.
  HeroModel* add(HeroModel* unit, float x, float y = 300) {
    if (!unit) return nullptr;
    unit->fightLayerDelegate = this;
    if (unit->heroType == kHeroTypeHero) unit->fightUIDelegate = this;
    unit->effectLayer = effectLayer;
    unit->coreSkillLayer = coreSkillLayer;
    unit->setPosition(x, y);
    bool left = unit->heroType == kHeroTypeHero;
    if (!left) unit->setActionScaleX(-1);
    addChild(unit, 1);
    (left ? heroes : monsters).push_back(unit);
    return unit;
  }

  // targets / friends as the controller sets them.
  void wire() {
    for (HeroModel* h : heroes) {
      h->resetAction();
      h->targets = monsters;
      h->friends = heroes;
    }
    for (HeroModel* m : monsters) {
      m->resetAction();
      m->targets = heroes;
      m->friends = monsters;
    }
  }

  void start() {
    wire();
    for (HeroModel* u : heroes) u->walkToFirstTarget();
    for (HeroModel* u : monsters) u->walkToFirstTarget();
  }

  static std::vector<HeroModel*> alive(const std::vector<HeroModel*>& list) {
    std::vector<HeroModel*> out;
    for (HeroModel* u : list) {
      if (u->isAlive) out.push_back(u);
    }
    return out;
  }

  // FightLayerDelegate
  void onTargetDead(enum_Hero_Type side) override {
    ++kills;
    if (side == kHeroTypeHero) {
      if (alive(monsters).empty()) {
        winner = kHeroTypeHero;
        for (HeroModel* h : alive(heroes)) h->winOnNextAction();
      } else {
        for (HeroModel* h : alive(heroes)) h->walkToNextTarget();
      }
    } else {
      if (alive(heroes).empty()) {
        winner = side;
        for (HeroModel* m : alive(monsters)) m->standOnNextAction();
      } else {
        for (HeroModel* m : alive(monsters)) m->walkToNextTarget();
      }
    }
  }
  void notificateEnergyPercent(HeroModel* unit, float percent) override {
    lastEnergyPercent = percent;
    if (percent < 100 || !unit->isAlive) return;
    if (unit->heroType == kHeroTypeHero) {
      if (autoCast && !unit->isCastingCore) {
        if (unit->isPaused) unit->resumeAll();
        unit->playSkillCore();
      }
    } else {
      unit->playCoreSkillOnNextAction();
    }
  }
  void adjustHeroPosY(enum_Hero_Type, HeroModel*) override { ++adjusts; }
  void notificateToPause(HeroModel* unit) override {
    ++pauses;
    if (unit->heroType != kHeroTypeHero) return;
    ++skillCounts;
    for (engine::Node* b : effectLayer->getChildren()) b->pause();
    FightHelper::pauseCoreSkill(coreSkillLayer);
    for (HeroModel* h : heroes) {
      if (!h->isCastingCore) h->pauseAll();
    }
    for (HeroModel* m : monsters) {
      if (!m->isPaused) m->pauseAll();
    }
  }
  void notificateToResume(HeroModel* unit) override {
    ++resumes;
    if (unit->heroType != kHeroTypeHero) return;
    if (--skillCounts != 0) return;
    for (engine::Node* b : effectLayer->getChildren()) b->resume();
    FightHelper::resumeCoreSkill(coreSkillLayer);
    for (HeroModel* u : heroes) {
      if (u->isPaused) u->resumeAll();
    }
    for (HeroModel* u : monsters) {
      if (u->isPaused) u->resumeAll();
    }
  }

  // FightUIDelegate
  void refreshBloodBar(int heroId, double percent) override { ui.push_back({"blood", heroId, percent}); }
  void refreshEnergyBar(int heroId, double percent) override { ui.push_back({"energy", heroId, percent}); }
  void enableHeroBtn(int heroId, double percent) override { ui.push_back({"enable", heroId, percent}); }
  void notEnableHeroBtn(int heroId) override { ui.push_back({"disable", heroId, 0}); }

  int countUi(const std::string& kind) const {
    int n = 0;
    for (const UiCall& c : ui) n += c.kind == kind;
    return n;
  }

  struct UiCall {
    std::string kind;
    int heroId;
    double percent;
  };

  engine::Node* effectLayer = nullptr;
  engine::Node* coreSkillLayer = nullptr;
  std::vector<HeroModel*> heroes;
  std::vector<HeroModel*> monsters;
  std::vector<UiCall> ui;
  bool autoCast = false;
  int winner = -1;
  int kills = 0;
  int adjusts = 0;
  int pauses = 0;
  int resumes = 0;
  int skillCounts = 0;
  float lastEnergyPercent = -1;
};

// A running scene holding a fresh battle layer; frames advance with step().
class Battlefield {
 public:
  Battlefield() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    scene_ = engine::Scene::create();
    director->runWithScene(scene_);
    layer = TestBattleLayer::create();
    scene_->addChild(layer);
    director->runFrames(1);
  }
  ~Battlefield() { engine::Director::getInstance()->reset(); }
  Battlefield(const Battlefield&) = delete;
  Battlefield& operator=(const Battlefield&) = delete;

  void step(int frames = 1) { engine::Director::getInstance()->runFrames(frames); }
  // Runs frames until `done` holds or `limit` frames passed; the frames run.
  template <typename Pred>
  int runUntil(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (done()) return i;
    }
    return -1;
  }

  TestBattleLayer* layer = nullptr;

 private:
  engine::Scene* scene_ = nullptr;
};

}  // namespace fightfx
