/*
 * Leaves the battle by switching to the main scene first and only then working on the UIManager's
 * window stack, so lookups and pops run once the city scene has been asked for. The two targeted
 * returns find a window by tag, make it visible and refresh it, then pop one window for the check
 * point or two for the map. When the tag is not found the refresh is skipped, but the pops still
 * run.
 */
#include "Fight/FightShell.h"

#include "App/Log.h"
#include "App/SceneManager.h"
#include "View/UI/UIBattleInfo.h"
#include "View/UI/UIBattleMap.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/UIManager.h"
#include "engine/core/Node.h"

void FightShell::returnToCity(int popWindows) {
  Log::autoLog("FightShell::returnToCity pops:%d", popWindows);
  SceneManager::getInstance()->goMainScene();
  for (int i = 0; i < popWindows; ++i) UIManager::getInstance()->popUI();
}

void FightShell::returnToCheckPoint() {
  Log::autoLog("FightShell::returnToCheckPoint");
  SceneManager::getInstance()->goMainScene();
  if (engine::Node* window = UIManager::getInstance()->getPushUIByTag(kCheckPointWindowTag)) {
    window->setVisible(true);
    if (auto* info = dynamic_cast<UIBattleInfo*>(window)) info->refreshUI();
  }
  UIManager::getInstance()->popUI();
}

void FightShell::returnToMap(int checkPointId) {
  Log::autoLog("FightShell::returnToMap check point:%d", checkPointId);
  SceneManager::getInstance()->goMainScene();
  if (engine::Node* window = UIManager::getInstance()->getPushUIByTag(kMapWindowTag)) {
    window->setVisible(true);
    auto* map = dynamic_cast<UIBattleMap*>(window);
    if (map != nullptr && checkPointId != -1) map->refreshLevelInfo(checkPointId);
  }
  UIManager::getInstance()->popUI();
  UIManager::getInstance()->popUI();
}

void FightShell::showTip(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }
