/*
 * Connects the lower layers to the screens. `install` registers one shared object as the delegate
 * of the network layer, the rules and the user pool, then fills the remaining hooks; from then on
 * their calls arrive at the overrides below, which forward them to `MsgTips`, `SceneManager` or
 * `GameLayer`.
 */
#include "App/ShellServices.h"

#include "App/GameLayer.h"
#include "App/SceneManager.h"
#include "App/ShellHooks.h"
#include "Data/Pool/JsonHelper.h"
#include "Platform/KQSDK.h"
#include "View/UI/HeroScreens.h"
#include "View/UI/RewardScreens.h"
#include "View/UI/ShopScreens.h"
#include "View/UI/UINewBee.h"
#include "View/UI/UIStoreTools.h"
#include "View/Widget/MsgTips.h"

ShellServices* ShellServices::getInstance() {
  // Not deleted here, so the delegate pointers handed out by `install` stay valid.
  static ShellServices* instance = new ShellServices();
  return instance;
}

void ShellServices::install() {
  NetUi::setDelegate(getInstance());
  LogicHelper::getInstance()->setTipDelegate(getInstance());
  UserPool::getInstance()->setLvUpDelegate(getInstance());
  // The SDK object is looked up when an event is reported, not at installation.
  shellHooks().reportRole = [](const std::string& event) { KQSDK::getInstance()->setKQSeverUserInfo(event); };
  // The guide hears of first clears from the rules.
  UINewBee::getInstance();
  // The login snapshot saves the stores' next free restocks.
  JsonHelper::getInstance()->setStoreRefTimeFunc([] { UIStoreTools::setStoreRefTime(); });
  installShopScreens();
  installHeroScreens();
  installRewardScreens();
}

// The retry callback is ignored, as there is no overlay to call it.
std::unique_ptr<NetLoadingOverlay> ShellServices::addLoadingOverlay(std::function<void()>) { return nullptr; }

void ShellServices::showMsgTips(const std::string& text) { MsgTips::getInstance()->showMsgTips(text); }

void ShellServices::goLoginScene() { SceneManager::getInstance()->goLoginScene(); }

void ShellServices::refreshUserHeadInfo() { GameLayer::getInstance()->refreshUserHeadInfo(); }

void ShellServices::showUserLvUpUI(int oldLevel, int newLevel) {
  GameLayer::getInstance()->showUserLvUpUI(oldLevel, newLevel);
}
