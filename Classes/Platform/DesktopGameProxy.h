// The desktop channel stand-in: a GameProxy for a host without a channel
// SDK. Signing in goes to the account service (NetHttpManager's settings)
// with the channel user of the settings below; a device without one gets a
// guest account, registered on first use and remembered (name in the
// settings, password in the CredentialStore). Like a real SDK it answers
// from its own thread through the ChannelEntry entry points. Created and
// called on the main thread; its worker thread only talks HTTP and calls the
// entry points. Destroying it cancels the sign-in in progress (which then
// answers nothing) and drops the rest.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/GameProxy.h"

class DesktopGameProxy : public GameProxy {
 public:
  // Settings store keys.
  static constexpr const char* kUserNameSetting = "channel_user_name";
  // The channel user is a guest account the stand-in made (it registers it
  // again when the account service does not know it).
  static constexpr const char* kGuestSetting = "channel_guest";
  // true: the stand-in plays an SDK with its own exit dialog that the player
  // confirms (onGameExit); false (default): onNo3rd.
  static constexpr const char* kExitDialogSetting = "channel_exit_dialog";
  static constexpr const char* kChannelLabelSetting = "channel_label";  // default "desktop"
  // CredentialStore key of the channel user's password.
  static constexpr const char* kPasswordKey = "channel_password";

  DesktopGameProxy();
  ~DesktopGameProxy() override;

  void Login(const char* customParams) override;
  void Logout(const char* customParams) override;
  // Records the report (and logs its size).
  void SetExtRoleData(const char* json) override;
  std::string GetChannelLabel() override;

  // The role reports received, oldest first.
  const std::vector<std::string>& getRoleReports() const { return roleReports_; }

 protected:
  void startExit() override;

 private:
  struct SignIn {
    std::string baseUrl;
    int deviceId = 0;
    std::string userName;
    std::string password;
    bool guest = false;
  };
  // Worker thread: the account service's answer, as the entry points get
  // it; nothing once `cancelled` is set.
  static void signIn(const SignIn& request, const std::string& customParams,
                     const std::atomic<bool>* cancelled);
  void post(std::function<void()> task);
  void run();

  std::vector<std::string> roleReports_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::atomic<bool> cancelled_{false};  // set when the stand-in goes
  std::thread worker_;
};
