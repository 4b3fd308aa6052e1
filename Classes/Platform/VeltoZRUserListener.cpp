/*
 * Acts on the sign-in answers of the channel SDK: success copies the user into KQPool and then
 * notifies the login screen, failure stops the engine, and sign-out changes the scene. The pool is
 * filled first so that the screen can rely on it inside KQLoginSuccess.
 */
#include "Platform/VeltoZRUserListener.h"

#include <utility>

#include "App/Log.h"
#include "App/SceneManager.h"
#include "Data/Pool/KQPool.h"
#include "engine/core/Director.h"

VeltoZRUserListener::~VeltoZRUserListener() {
  GameProxy* proxy = GameProxy::getInstance();
  // Detaches only itself: a listener installed later in its place stays attached.
  if (proxy->getUserListener() == this) proxy->SetUserListener(nullptr);
}

void VeltoZRUserListener::onLoginSuccess(ZRUser user, const char*) {
  Log::autoLog("VeltoZRUserListener::onLoginSuccess userId:%s channelId:%s productCode:%s",
               user.userId.c_str(), user.channelId.c_str(), user.productCode.c_str());
  Log::autoLog("KquserName %s", user.userName.c_str());
  KQPool* pool = KQPool::getInstance();
  pool->sdkUserId = user.userId;
  pool->userId = user.userId;
  pool->channelId = user.channelId;
  // The token is moved out, so user.token must not be read below this line.
  pool->token = std::move(user.token);
  pool->productCode = user.productCode;
  if (loginScreen_ != nullptr) {
    loginScreen_->KQLoginSuccess();
  } else {
    Log::autoLog("VeltoZRUserListener: signed in with no login screen open");
  }
}

void VeltoZRUserListener::onLoginFailed(const char* reason, const char*) {
  Log::autoLog("VeltoZRUserListener::onLoginFailed %s; the game ends", reason ? reason : "");
  engine::Director::getInstance()->end();
}

void VeltoZRUserListener::onLogout(const char*) {
  Log::autoLog("VeltoZRUserListener::onLogout");
  SceneManager::getInstance()->goLoginScene();
}
