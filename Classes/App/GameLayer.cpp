/*
 * Passes show, hide and refresh requests to the windows linked to the layer, and runs the steps
 * that follow a level-up. The links belong to the instance, so after `reset` they start out null
 * and have to be set again on the new layer. Code that runs later should ask `getInstance` again
 * instead of keeping a pointer. The level-up path goes from a head refresh through delayed actions
 * on the running scene to `doNewbeeLv`, which leads back to the city through `goMainLayer`.
 */
#include "App/GameLayer.h"

#include "App/Log.h"
#include "App/SceneManager.h"
#include "App/ShellHooks.h"
#include "Sound/SoundManager.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

// The singleton keeps one reference so that the pointer never dangles; the
// scene holding the layer keeps another.
GameLayer* s_instance = nullptr;

}  // namespace

GameLayer* GameLayer::create() { return engine::finishCreate(new GameLayer(), &GameLayer::init); }

GameLayer* GameLayer::getInstance() {
  if (s_instance == nullptr) {
    s_instance = create();
    s_instance->retain();
  }
  return s_instance;
}

void GameLayer::reset() {
  if (s_instance != nullptr) {
    // This ends only the scene's hold on the layer; the singleton's own reference still keeps it
    // alive until the deferred release below.
    s_instance->removeFromParent();
    // A touch handler of one of its windows may be what called us: let the
    // old layer go at the end of the frame, not under that handler.
    s_instance->autorelease();
    s_instance = nullptr;
  }
  // The fresh layer has no parent yet; adding it to a scene is left to the caller.
  getInstance();
}

// A request made while no city is linked is dropped, not remembered, so a window linked later does
// not receive it. The forwarders below work the same way.
void GameLayer::showUserHeadInfo() {
  if (mainDelegate_) mainDelegate_->setHeadInfoVisible(true);
}
void GameLayer::hideUserHeadInfo() {
  if (mainDelegate_) mainDelegate_->setHeadInfoVisible(false);
}
void GameLayer::showUserInfo() {
  if (mainDelegate_) mainDelegate_->setTopInfoVisible(true);
}
void GameLayer::hideUserInfo() {
  if (mainDelegate_) mainDelegate_->setTopInfoVisible(false);
}
void GameLayer::showComboBox() {
  if (mainDelegate_) mainDelegate_->setComboBoxVisible(true);
}
void GameLayer::hideComboBox() {
  if (mainDelegate_) mainDelegate_->setComboBoxVisible(false);
}
void GameLayer::stretchOutComboBox() {
  if (mainDelegate_) mainDelegate_->setComboBoxStretch(true);
}
void GameLayer::stretchInComboBox() {
  if (mainDelegate_) mainDelegate_->setComboBoxStretch(false);
}
void GameLayer::showChatWin() {
  if (mainDelegate_) mainDelegate_->setChatWinVisible(true);
}
void GameLayer::hideChatWin() {
  if (mainDelegate_) mainDelegate_->setChatWinVisible(false);
}
void GameLayer::refreshUserEnergyUI() {
  if (mainDelegate_) mainDelegate_->refreshUserEnergy();
}
void GameLayer::refreshUserHeadInfo() {
  if (mainDelegate_) {
    mainDelegate_->refreshUserHeadInfo();
    mainDelegate_->showVipShop();
  }
}

void GameLayer::refreshUserGoldUI() {
  if (mainDelegate_) mainDelegate_->refreshUserGold();
  // The draw result screen has its own link, so it is refreshed even when no city is linked.
  if (luckDrawTcDelegate_) luckDrawTcDelegate_->refreshUserGold();
}

void GameLayer::refreshUserCoinUI() {
  if (mainDelegate_) mainDelegate_->refreshUserCoin();
  if (luckDrawTcDelegate_) luckDrawTcDelegate_->refreshUserCoin();
}

void GameLayer::showUserLvUpUI(int oldLevel, int newLevel) {
  Log::autoLog("GameLayer::showUserLvUpUI:%d, %d", oldLevel, newLevel);
  refreshUserHeadInfo();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  // Without a running scene there is nothing to carry the delayed actions, so both the window and
  // the guide step are skipped.
  if (running != nullptr) {
    auto showWindow = engine::CallFunc::create([oldLevel, newLevel] {
      auto& hook = shellHooks().createLevelUpWindow;
      // An unset hook and a hook that returns null are treated alike: the case is logged, and the
      // sequence still goes on to the guide step.
      engine::Node* window = hook ? hook(oldLevel, newLevel) : nullptr;
      if (window == nullptr) {
        Log::autoLog("GameLayer::showUserLvUpUI: no level-up window");
        return;
      }
      // The running scene is looked up again because it may have changed during the half second of
      // waiting.
      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
      if (scene != nullptr) scene->addChild(UIHelper::addUIToMask(window), 1000);
    });
    auto guide = engine::CallFunc::create([newLevel] {
      // The layer may have been replaced during the wait.
      GameLayer::getInstance()->doNewbeeLv(newLevel);
    });
    // Counted from this call, the window comes at 0.5 s and the guide step at 2.5 s, as the second
    // delay starts after the window. For a rise from 9 to 10 the guide step then acts, because 10
    // is a guide level.
    running->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), showWindow,
                                                engine::DelayTime::create(2.0f), guide));
  }
  // The report does not wait for the queued actions, and it is made even when no scene is running.
  if (shellHooks().reportRole) shellHooks().reportRole("levelUp");
}

void GameLayer::doNewbeeLv(int level) {
  // This test must come first: without it, every level-up would pull the player out of the current
  // window or battle.
  if (!UINewBee::isNewbeeLevel(level)) return;
  // A level tour moves the guide's level-tour marker; the staged tour's
  // stage is the server's and stays as it is.
  UINewBee::getInstance()->setNewbeeLv(level);
  // The city window is brought back first and open activity and task windows are closed, so that
  // they do not cover the city when its tour entry is called last.
  goMainLayer();
  if (activityDelegate_) activityDelegate_->closeActivityUI();
  if (taskDelegate_) taskDelegate_->closeSelf();
  if (mainDelegate_) mainDelegate_->InitNewbeeLv(level);
}

void GameLayer::goMainLayer() {
  // The pop is tied to a battle being on top; without the test, a call made from the city would
  // ask for a scene that is not a battle to be popped.
  if (SceneManager::getInstance()->isInBattle()) {
    SoundManager::getInstance()->playMainBackgroundMusic();
    SceneManager::getInstance()->popScene();
  }
  UIManager::getInstance()->goMainLayer();
  showUserHeadInfo();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetGameLayer("GameLayer", engine::ProcessReset::Stage::Windows,
                                                      [] { GameLayer::reset(); });
}  // namespace
