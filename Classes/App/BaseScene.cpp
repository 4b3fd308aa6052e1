/*
 * Builds the login, main-city and battle scenes, each through a `create` that passes the new
 * object and its `init` to the engine. A window that cannot be created is logged but does not fail
 * `init`, so the scene then comes up without it.
 */
#include "App/BaseScene.h"

#include "App/GameLayer.h"
#include "App/Log.h"
#include "Sound/SoundManager.h"
#include "View/UI/UILoginMain.h"
#include "View/UI/UIMain.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIManager.h"

LoginScene* LoginScene::create() { return engine::finishCreate(new LoginScene(), &LoginScene::init); }

bool LoginScene::init() {
  if (!BaseScene::init()) return false;
  SoundManager::getInstance()->playMainBackgroundMusic();
  auto* login = UILoginMain::create();
  if (login == nullptr) {
    Log::autoLog("LoginScene: the login window could not be created");
    return true;
  }
  UIManager::getInstance()->showUI(login, 1);
  return true;
}

MainScene* MainScene::create() { return engine::finishCreate(new MainScene(), &MainScene::init); }

bool MainScene::init() {
  if (!BaseScene::init()) return false;
  auto* city = UIMain::create();
  if (city == nullptr) {
    Log::autoLog("MainScene: the main city window could not be created");
    return true;
  }
  // Both links are set before the push, so code reached from the push can already find the city.
  GameLayer::getInstance()->setMainDelegate(city);
  UINewBee::getInstance()->setMainDelegate(city);
  UIManager::getInstance()->pushUI(city, 0);
  return true;
}

// `FightScene` declares no `init`, so the inherited one runs.
FightScene* FightScene::create() { return engine::finishCreate(new FightScene(), &FightScene::init); }
