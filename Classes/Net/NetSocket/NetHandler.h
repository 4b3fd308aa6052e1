// Base of the reply handlers: one instance per action, created at start and
// kept for the process. `execute` applies a successful reply to the player
// state; the three one-shot callback slots carry the waiting screen's
// continuation. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>

using NetCallFunc = std::function<void()>;
using NetFailedCallFunc = std::function<bool(int status, const std::string& message)>;
using NetCallFuncWithParam = std::function<void(const std::string& action, int status,
                                                const rapidjson::Value& result, const std::string& message)>;

// Keeps callbacks from reaching a closed screen: a screen holds one of these
// as a member and passes it when installing callbacks. When the screen (and
// with it the owner) is gone, its callbacks are dropped instead of called.
class NetCallbackOwner {
 public:
  NetCallbackOwner() : token_(std::make_shared<char>(0)) {}
  NetCallbackOwner(const NetCallbackOwner&) = delete;
  NetCallbackOwner& operator=(const NetCallbackOwner&) = delete;
  std::weak_ptr<const void> guard() const { return token_; }
  // Drops the guard early (a screen that closes before it is destroyed).
  void revoke() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

class NetHandler {
 public:
  virtual ~NetHandler() = default;
  virtual std::string getName() const { return std::string(); }
  // Applies a successful reply (`result` is an object or null). False stops
  // the success callbacks.
  virtual bool execute(const std::string& action, int status, const rapidjson::Value& result,
                       const std::string& message);

  // Installing replaces what the slot held. With a guard, the callback runs
  // only while the guard's owner is alive.
  void setCallFunc(NetCallFunc callback, std::weak_ptr<const void> guard = {});
  void setFailedCallFunc(NetFailedCallFunc callback, std::weak_ptr<const void> guard = {});
  void setCallFuncWithParam(NetCallFuncWithParam callback, std::weak_ptr<const void> guard = {});
  bool hasCallFunc() const { return static_cast<bool>(callFunc_.fn); }
  bool hasFailedCallFunc() const { return static_cast<bool>(failedCallFunc_.fn); }
  bool hasCallFuncWithParam() const { return static_cast<bool>(callFuncWithParam_.fn); }
  void clearCallbacks();

  // The plain callback when installed (the one with parameters stays),
  // otherwise the one with parameters; the one called is cleared.
  void execCallFunc(const std::string& action, int status, const rapidjson::Value& result,
                    const std::string& message);
  // Calls and clears the failure callback; false when none is installed.
  bool execFailedCallFunc(int status, const std::string& message);

 private:
  template <typename F>
  struct Slot {
    F fn;
    std::weak_ptr<const void> guard;
    bool guarded = false;
    // Takes the callback out of the slot; empty when its owner is gone.
    F take() {
      F out = std::move(fn);
      fn = nullptr;
      bool expired = guarded && guard.expired();
      guard.reset();
      guarded = false;
      return expired ? F() : out;
    }
  };
  template <typename F>
  static void install(Slot<F>& slot, F callback, std::weak_ptr<const void> guard);

  Slot<NetCallFunc> callFunc_;
  Slot<NetFailedCallFunc> failedCallFunc_;
  Slot<NetCallFuncWithParam> callFuncWithParam_;
};
