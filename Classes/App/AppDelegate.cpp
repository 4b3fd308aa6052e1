#include "App/AppDelegate.h"

#include "App/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/RenderView.h"

AppDelegate* createApplication() {
  engine::systemLog("main", "velto: creating the application\n");
  return new AppDelegate();
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto* director = engine::Director::getInstance();
  if (director->getRenderView() == nullptr) director->setRenderView(engine::RenderView::create("velto"));
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0f / 60);
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
  for (int i = 0; i < 6; ++i) Log::autoLog("\n");
  Log::autoLog("*******************Game Start!!!!!!!!!!!");
  // FIXME: search paths, the login scene and the reply dispatcher belong to
  // the application shell; until then the host runs an empty frame loop.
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
