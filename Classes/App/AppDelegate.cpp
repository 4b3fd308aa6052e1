/*
 * Brings the game up in a fixed order and pauses or resumes it with the process. Launch first
 * gives the director a render view and its frame settings, then sets the search paths and storage
 * root and installs the shell services, and only then builds the login scene around the shared
 * `GameLayer`. The reply dispatcher comes last and doubles as the director's notification node.
 */
#include "App/AppDelegate.h"

#include <zlib.h>

#include "App/BaseScene.h"
#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "App/ShellServices.h"
#include "Data/DB/DBUtils.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"
#include "engine/platform/FileUtils.h"

AppDelegate* createApplication() {
  engine::systemLog("main", "velto: creating the application\n");
  return new AppDelegate();
}

// The slash is added only when the storage path lacks one: "/data/x" and "/data/x/" both give
// "/data/x/velto", and an empty path gives "/velto".
std::vector<std::string> AppDelegate::setupSearchPaths() {
  std::string downloaded = GlobalFunc::getStoragePath();
  if (downloaded.empty() || downloaded.back() != '/') downloaded += "/";
  downloaded += "velto";
  Log::autoLog("android search path:%s", downloaded.c_str());
  std::vector<std::string> paths = {downloaded, "velto"};
  engine::FileUtils::getInstance()->setSearchPaths(paths);
  return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  // A render view that is already set is kept; one is created only when the director has none.
  if (director->getRenderView() == nullptr) {
    director->setRenderView(engine::RenderView::create("velto"));
  }
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);

  for (int i = 0; i < 6; ++i) Log::autoLog("\n");
  Log::autoLog("*******************Game Start!!!!!!!!!!!");

  setupSearchPaths();
  // The configuration's working copy lives under the same storage root.
  Utils::DBUtils::setStoragePath(GlobalFunc::getStoragePath());
  ShellServices::install();

  // Creation already runs `LoginScene::init`, so the login window is requested before the layer
  // joins the scene.
  auto* scene = LoginScene::create();
  scene->addChild(GameLayer::getInstance());
  director->runWithScene(scene);

  NetHandlerManager::getInstance()->registerHandler();
  director->setNotificationNode(NetHandlerManager::getInstance());

  Log::autoLog("ZLIB_VERSION:%s", zlibVersion());
  Log::autoLog("my ZLIB_VERSION:%s", "1.2.8");
  Log::autoLog("Velto version:%s", GlobalFunc::getGameVersion().c_str());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
