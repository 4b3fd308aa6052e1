#include "App/SceneManager.h"

#include "App/BaseScene.h"
#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/Log.h"
#include "App/ShellHooks.h"
#include "Fight/FightLayer.h"
#include "Fight/GuideFightLayer.h"
#include "Net/NetSocket/SessionManager.h"
#include "Platform/HostBridge.h"
#include "Sound/SoundManager.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Director.h"

namespace {

constexpr const char* kBattleCannotStart = "无法开始战斗";

// Stand-in for a battle layer whose class is not plugged in.
engine::Node* placeholderLayer(const char* kind) {
  Log::autoLog("SceneManager: no %s battle layer, showing an empty one", kind);
  auto* node = engine::Node::create();
  node->setName(kind);
  return node;
}

}  // namespace

namespace {
SceneManager* g_instance = nullptr;
}

SceneManager* SceneManager::getInstance() {
  if (g_instance == nullptr) g_instance = new SceneManager();
  return g_instance;
}

void SceneManager::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

void SceneManager::goLoginScene() {
  GameLayer::reset();
  UIManager::getInstance()->clear();
  SessionManager::getInstance()->clear();
  auto* scene = LoginScene::create();
  scene->addChild(GameLayer::getInstance());
  engine::Director::getInstance()->replaceScene(scene);
  battle_ = false;
}

void SceneManager::goMainScene() {
  SoundManager::getInstance()->playMainBackgroundMusic();
  if (battle_) {
    engine::Director::getInstance()->popScene();
    battle_ = false;
    return;
  }
  GameLayer::reset();
  // The windows of the old scene left with the old layer; their entries
  // must not outlive them.
  UIManager::getInstance()->clear();
  auto* scene = MainScene::create();
  scene->addChild(GameLayer::getInstance());
  engine::Director::getInstance()->replaceScene(scene);
}

void SceneManager::pushFightScene(engine::Node* layer) {
  SoundManager::getInstance()->playFightBackgroundMusic();
  battle_ = true;
  auto* scene = FightScene::create();
  scene->addChild(layer);
  engine::Director::getInstance()->pushScene(scene);
}

void SceneManager::goBattleFightScene(int levelId, const std::vector<int>& heroIds) {
  engine::Node* layer = FightLayer::create(levelId, heroIds);
  pushFightScene(layer ? layer : placeholderLayer("FightLayer"));
}

bool SceneManager::goPVEFightScene(int stage, const std::vector<int>& heroIds,
                                   const std::vector<HeroPoolModel*>& rivalHeroes) {
  auto& hook = shellHooks().createPVEFightLayer;
  engine::Node* layer = hook ? hook(stage, heroIds, rivalHeroes) : placeholderLayer("PVEFightLayer");
  if (layer == nullptr) {
    Log::autoLog("SceneManager: expedition stage %d cannot be fought; staying in the city", stage);
    return false;
  }
  pushFightScene(layer);
  HostBridge::onPveStart(stage);
  return true;
}

void SceneManager::goPVPFightScene(const std::string& text, const std::vector<HeroPoolModel*>& rivalHeroes) {
  // The arena team as it stands now; later edits of the formation do not
  // reach a running battle.
  std::vector<int> ids;
  if (FormationLS* formation = FormationFactory::getInstance()->getFormationLS(Formation_PVP)) {
    ids = formation->getHeroIds();
  }
  auto& hook = shellHooks().createPVPFightLayer;
  if (!hook) {
    pushFightScene(placeholderLayer("PVPFightLayer"));
    return;
  }
  engine::Node* layer = hook(ids, text, rivalHeroes);
  if (!layer) {
    // Nobody of one side can fight (logged by the layer): the player stays
    // where the battle was to start from.
    MsgTips::getInstance()->showMsgTips(kBattleCannotStart);
    return;
  }
  pushFightScene(layer);
}

void SceneManager::goGuideFightScene() {
  engine::Node* layer = GuideFightLayer::create();
  pushFightScene(layer ? layer : placeholderLayer("GuideFightLayer"));
}

void SceneManager::popScene() {
  auto* director = engine::Director::getInstance();
  // Popping the only scene would end the game: a pop without a battle above
  // the city is a no-op.
  if (director->getSceneStackSize() < 2) {
    Log::autoLog("SceneManager::popScene: no battle scene to leave");
  } else {
    director->popScene();
  }
  battle_ = false;
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetSceneManager("SceneManager", engine::ProcessReset::Stage::State,
                                                         [] { SceneManager::destroyInstance(); });
}  // namespace
