/*
 * Carries SDK answers from the calling thread over to the engine's main loop. Each answer is
 * logged at once, then its arguments are copied into a closure that runs later on the main loop.
 * The receiver is looked up inside that closure, not when the answer arrives, so one that was
 * replaced or removed in between is not called.
 */
#include "Platform/ChannelEntry.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "App/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace ChannelEntry {
namespace {

constexpr const char* kTag = "JniSDK";

// Atomic because the storing and the reading thread may differ.
std::atomic<void*> g_environment{nullptr};

void onMainLoop(std::function<void()> fn) {
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

// Meant to be called from the main loop; entry only names the dropped answer in the log.
ZRUserListener* listener(const char* entry) {
  ZRUserListener* l = GameProxy::getInstance()->getUserListener();
  if (l == nullptr) Log::tagLog(kTag, "%s: no user listener; dropped", entry);
  return l;
}

// Returns a shared_ptr, so the callback object stays alive during its own call even if GameProxy
// lets go of it meanwhile.
std::shared_ptr<ExitCallBack> exitCallBack(const char* entry) {
  std::shared_ptr<ExitCallBack> callback = GameProxy::getInstance()->getExitCallBack();
  if (!callback) Log::tagLog(kTag, "%s: no exit callback; dropped", entry);
  return callback;
}

}  // namespace

void prepared(void* env) { g_environment.store(env); }

void* environment() { return g_environment.load(); }

void onLoginSuccess(const ZRUser& user, const std::string& customParams) {
  // Every field but the token.
  Log::tagLog(kTag, "userId:%s", user.userId.c_str());
  Log::tagLog(kTag, "channelUserId:%s", user.channelUserId.c_str());
  Log::tagLog(kTag, "channelId:%s", user.channelId.c_str());
  Log::tagLog(kTag, "channelLabel:%s", user.channelLabel.c_str());
  Log::tagLog(kTag, "userName:%s", user.userName.c_str());
  Log::tagLog(kTag, "productCode:%s", user.productCode.c_str());
  // Captured by value: the references belong to the caller and may be gone by the time the closure
  // runs.
  onMainLoop([user, customParams] {
    Log::tagLog(kTag, "channel label:%s", GameProxy::getInstance()->GetChannelLabel().c_str());
    if (ZRUserListener* l = listener("onLoginSuccess")) l->onLoginSuccess(user, customParams.c_str());
  });
}

void onLoginFailed(const std::string& reason, const std::string& customParams) {
  Log::tagLog(kTag, "onLoginFailed:%s", reason.c_str());
  onMainLoop([reason, customParams] {
    if (ZRUserListener* l = listener("onLoginFailed")) l->onLoginFailed(reason.c_str(), customParams.c_str());
  });
}

void onLogout(const std::string& customParams) {
  Log::tagLog(kTag, "onLogout");
  onMainLoop([customParams] {
    if (ZRUserListener* l = listener("onLogout")) l->onLogout(customParams.c_str());
  });
}

void onExitGame() {
  Log::tagLog(kTag, "exit: onGameExit");
  onMainLoop([] {
    // The name in the log is that of the callback method, not of this entry point.
    if (auto callback = exitCallBack("onGameExit")) callback->onGameExit();
  });
}

void onNoExitDialog() {
  Log::tagLog(kTag, "exit: onNo3rd");
  onMainLoop([] {
    if (auto callback = exitCallBack("onNo3rd")) callback->onNo3rd();
  });
}

}  // namespace ChannelEntry
