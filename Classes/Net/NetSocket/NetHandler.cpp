/*
 * Keeps an action's callbacks in three slots and runs each installed one at most once. The setters
 * fill a slot through install, replacing its previous callback. The exec methods empty the slot
 * before calling, so a callback must be installed again for the next reply. If a filled slot
 * yields an empty function, that is logged and nothing is called.
 */
#include "Net/NetSocket/NetHandler.h"

#include <rapidjson/document.h>

#include "App/Log.h"

namespace {
// True when the guard was given (not default-constructed).
bool isGuardGiven(const std::weak_ptr<const void>& guard) {
  // Compares ownership because expired() is also true for an empty guard. A guard whose object is
  // already gone still counts as given.
  std::weak_ptr<const void> empty;
  return guard.owner_before(empty) || empty.owner_before(guard);
}
}  // namespace

bool NetHandler::execute(const std::string&, int, const rapidjson::Value&, const std::string&) {
  Log::autoLog("You must inhert this function in sub handler-class!");
  return true;
}

template <typename F>
void NetHandler::install(Slot<F>& slot, F callback, std::weak_ptr<const void> guard) {
  slot.fn = std::move(callback);
  // Must be worked out before the move below, which leaves guard empty.
  slot.guarded = isGuardGiven(guard);
  slot.guard = std::move(guard);
}

void NetHandler::setCallFunc(NetCallFunc callback, std::weak_ptr<const void> guard) {
  install(callFunc_, std::move(callback), std::move(guard));
}

void NetHandler::setFailedCallFunc(NetFailedCallFunc callback, std::weak_ptr<const void> guard) {
  install(failedCallFunc_, std::move(callback), std::move(guard));
}

void NetHandler::setCallFuncWithParam(NetCallFuncWithParam callback, std::weak_ptr<const void> guard) {
  install(callFuncWithParam_, std::move(callback), std::move(guard));
}

void NetHandler::clearCallbacks() {
  callFunc_.take();
  failedCallFunc_.take();
  callFuncWithParam_.take();
}

void NetHandler::execCallFunc(const std::string& action, int status, const rapidjson::Value& result,
                              const std::string& message) {
  // Taken out before the call: a callback may install the next one.
  if (callFunc_.fn) {
    NetCallFunc fn = callFunc_.take();
    if (fn) {
      fn();
    } else {
      Log::autoLog("NetHandler %s: callback of a closed screen dropped", getName().c_str());
    }
    // Reached even when the callback was dropped, so the variant with parameters is tried only if
    // the plain slot was empty; otherwise it stays installed.
    return;
  }
  if (callFuncWithParam_.fn) {
    NetCallFuncWithParam fn = callFuncWithParam_.take();
    if (fn) {
      fn(action, status, result, message);
    } else {
      Log::autoLog("NetHandler %s: callback of a closed screen dropped", getName().c_str());
    }
  }
}

// Returns false when nothing was installed or the callback was dropped; otherwise the callback's
// own answer is passed on.
bool NetHandler::execFailedCallFunc(int status, const std::string& message) {
  if (!failedCallFunc_.fn) return false;
  NetFailedCallFunc fn = failedCallFunc_.take();
  if (!fn) {
    Log::autoLog("NetHandler %s: failure callback of a closed screen dropped", getName().c_str());
    return false;
  }
  return fn(status, message);
}
