// The channel SDK as the game sees it: the signed-in user (`ZRUser`), the
// two callback interfaces the SDK answers through (`ZRUserListener`,
// `ExitCallBack`) and the SDK's native bridge `GameProxy`, an interface the
// host implements over its channel SDK. Until a host installs one, the
// desktop channel stand-in (DesktopGameProxy) answers. The SDK answers on a
// thread of its own through the entry points of ChannelEntry, which bring
// every answer to the engine's main loop. Main thread only.
#pragma once

#include <memory>
#include <string>

// The signed-in user, seven strings in the SDK's order. `token` is a
// credential: it is never logged.
struct ZRUser {
  std::string userId;
  std::string userName;
  std::string token;
  std::string channelId;
  std::string productCode;
  std::string channelUserId;
  std::string channelLabel;
};

class ZRUserListener {
 public:
  virtual ~ZRUserListener() = default;
  virtual void onLoginSuccess(ZRUser user, const char* customParams) = 0;
  virtual void onLoginFailed(const char* reason, const char* customParams) = 0;
  virtual void onLogout(const char* customParams) = 0;
};

class ExitCallBack {
 public:
  virtual ~ExitCallBack() = default;
  // The player confirmed leaving in the SDK's own exit dialog.
  virtual void onGameExit() = 0;
  // The SDK has no exit dialog: the game asks the player itself.
  virtual void onNo3rd() = 0;
};

class GameProxy {
 public:
  virtual ~GameProxy() = default;

  // The installed bridge (the desktop stand-in until one is installed).
  static GameProxy* getInstance();
  // Installs `proxy`; null restores a fresh desktop stand-in. The listener
  // and exit callback of the bridge replaced are forgotten with it.
  static void setInstance(std::unique_ptr<GameProxy> proxy);
  // Drops the installed bridge before the process ends (the desktop
  // stand-in stops its thread first); a later getInstance makes a fresh one.
  static void shutdown();

  // Sign-in results go to `listener` (not owned; null detaches). The owner
  // detaches it before it goes away.
  void SetUserListener(ZRUserListener* listener) { listener_ = listener; }
  ZRUserListener* getUserListener() const { return listener_; }

  // Shows the SDK's sign-in; the answer comes through the listener.
  virtual void Login(const char* customParams) = 0;
  // Signs out; answered with onLogout.
  virtual void Logout(const char* customParams) = 0;
  // Starts leaving the game. The bridge keeps `callback` until the next
  // exit replaces it; the SDK answers with onGameExit or onNo3rd.
  void Exit(std::shared_ptr<ExitCallBack> callback);
  const std::shared_ptr<ExitCallBack>& getExitCallBack() const { return exitCallBack_; }
  // Hands the role report (a JSON object text) to the SDK.
  virtual void SetExtRoleData(const char* json) = 0;
  // The application's "CHANNEL_LABEL" metadata.
  virtual std::string GetChannelLabel() = 0;

 protected:
  // The SDK's part of Exit: its own dialog, or onNo3rd.
  virtual void startExit() = 0;

 private:
  ZRUserListener* listener_ = nullptr;
  std::shared_ptr<ExitCallBack> exitCallBack_;
};
