// What the login flow's windows (the server chooser, the update screen, the
// account screens) call back on the login screen. Main thread only.
#pragma once

#include <string>

class UILoginDelegate {
 public:
  virtual ~UILoginDelegate() = default;
  virtual void showLoginMain() = 0;
  virtual void showEnterGameUI() = 0;
  virtual void goMainScene() = 0;
  virtual void showLoadingUI() = 0;
  virtual void setLoginServerInfo(int serverKey) = 0;
  virtual void doHttpLogin(const std::string& name, const std::string& password) = 0;
  // The update screen is done: log in to the chosen game server.
  virtual void doSocketLogin() = 0;
};
