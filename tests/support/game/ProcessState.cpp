#include "support/game/ProcessState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "App/FormationFactory.h"
#include "App/GameLayer.h"
#include "App/LS.h"
#include "App/SceneManager.h"
#include "App/TimeDefault.h"
#include "Data/DB/DBUtils.h"
#include "Data/Pool/ActivityPool.h"
#include "Data/Pool/DrawPool.h"
#include "Data/Pool/GuideStagePool.h"
#include "Data/Pool/HeroPool.h"
#include "Data/Pool/KQPool.h"
#include "Data/Pool/LevelPool.h"
#include "Data/Pool/LoginTimePool.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/PvePool.h"
#include "Data/Pool/PvpPool.h"
#include "Data/Pool/RankPool.h"
#include "Data/Pool/ServerListPool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Data/Pool/VipBuyDiamondPool.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/NetManager.h"
#include "Net/NetSocket/NetMask.h"
#include "Net/NetSocket/NetUi.h"
#include "Net/NetSocket/SessionManager.h"
#include "Update/AssetsManager.h"
#include "View/UI/UINewBee.h"
#include "View/Widget/UIManager.h"
#include "engine/core/Director.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace testenv {
namespace {

void destroyPools() {
  ActivityPool::destroyInstance();
  OneDrawPool::destroyInstance();
  TenDrawPool::destroyInstance();
  HotDrawPool::destroyInstance();
  DrawCountPool::destroyInstance();
  GuideStagePool::destroyInstance();
  HeroPool::destroyInstance();
  KQPool::destroyInstance();
  LevelPool::destroyInstance();
  LoginTimePool::destroyInstance();
  MailPool::destroyInstance();
  PackagePool::destroyInstance();
  PvePool::destroyInstance();
  PvpPool::destroyInstance();
  RankPool::destroyInstance();
  ServerListPool::destroyInstance();
  ShopPool::destroyInstance();
  TaskPool::destroyInstance();
  UserPool::destroyInstance();
  vipBuyDiamondPool::destroyInstance();
}

// Empties the writable directory (settings file, database working copy,
// credentials) without removing the directory itself.
void emptyWritableDirectory() {
  const char* writable = std::getenv("VELTO_WRITABLE_PATH");
  if (writable == nullptr || *writable == '\0') return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(writable, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
}

// Between two tests: the state the next one expects is the one a fresh
// process starts with.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { resetGameProcessState(); }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests());
  return true;
}();

}  // namespace

void resetGameProcessState() {
  // The network first: a worker may still deliver a reply.
  NetUi::setDelegate(nullptr);
  NetManager::getInstance()->reset();
  NetMask::getInstance()->removeMask();
  NetMask::getInstance()->saveSendBuffer(Json::Value());
  SessionManager::getInstance()->clear();

  // Scenes and windows before the pools their windows may point into; the
  // guide first, it holds widgets of those windows.
  UINewBee::destroyInstance();
  UIManager::getInstance()->clear();
  GameLayer::reset();
  engine::Director::getInstance()->reset();
  NetHandlerManager::getInstance()->reset();
  // Dropping the scene dropped any updater, which cancels its worker; let
  // it end before the storage it writes into is emptied.
  EXPECT_TRUE(AssetsManager::waitForWorkers(10000)) << "an update worker did not end";

  SceneManager::destroyInstance();
  destroyPools();
  FormationFactory::destroyInstance();
  TimeDefault::destroyInstance();
  engine::DeviceClock::install(nullptr);
  LS::getInstance()->prefix.clear();
  Utils::DBUtils::destroyInstance();
  Utils::DBUtils::setStoragePath("");

  emptyWritableDirectory();
  engine::FileUtils::getInstance()->reset();
  engine::UserDefault::getInstance()->setFilePath("");
  engine::UserDefault::getInstance()->reload();
}

}  // namespace testenv
