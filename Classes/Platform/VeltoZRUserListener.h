// The game's answer to the channel SDK's sign-in results, installed with
// GameProxy::SetUserListener before signing in: a success fills KQPool and
// tells the login screen (when one is open), a failure ends the game, a
// sign-out returns to a fresh login scene, from the login screen as from
// the city. The login flow keeps one listener for the process (each login
// screen attaches itself to it and detaches when it goes); a listener
// detaches itself from GameProxy when destroyed. Main thread only (the
// ChannelEntry entry points bring the SDK's answers there).
#pragma once

#include "Platform/GameProxy.h"

// What the listener tells the login screen (UILoginMain).
class KQLoginDelegate {
 public:
  virtual ~KQLoginDelegate() = default;
  // KQPool holds the signed-in user: the server list is requested next.
  virtual void KQLoginSuccess() = 0;
};

class VeltoZRUserListener : public ZRUserListener {
 public:
  // `loginScreen` is not owned; null while no login screen is open.
  explicit VeltoZRUserListener(KQLoginDelegate* loginScreen) : loginScreen_(loginScreen) {}
  ~VeltoZRUserListener() override;
  VeltoZRUserListener(const VeltoZRUserListener&) = delete;
  VeltoZRUserListener& operator=(const VeltoZRUserListener&) = delete;

  // KQPool: [0] and [1] the user id, [2] the channel id, [3] the token,
  // [4] the product code; then KQLoginSuccess. The token is never logged.
  void onLoginSuccess(ZRUser user, const char* customParams) override;
  // There is no retry inside the game: it ends (the engine is stopped).
  void onLoginFailed(const char* reason, const char* customParams) override;
  // SceneManager::goLoginScene.
  void onLogout(const char* customParams) override;

  // The login screen told of a success; a screen that goes away sets null.
  void setLoginScreen(KQLoginDelegate* loginScreen) { loginScreen_ = loginScreen; }
  KQLoginDelegate* getLoginScreen() const { return loginScreen_; }

 private:
  KQLoginDelegate* loginScreen_;
};
