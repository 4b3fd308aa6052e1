// The login screen of the login scene ("landing_bg.json" with
// "landing_button.json", then "click_server.json" in its server panel): the
// channel sign-in, the game server list of the account service, the choice
// of a server (UIServerList), the resource update (UIUpdate), the login to
// the chosen game server ("tarvin.check_login") and the way into the city.
// Shown by LoginScene; also the delegate of the chooser and the update
// screen (its children). Main thread only.
//
// Replies reach it only while it is on the stage: the account service's
// and the game server's callbacks hold its NetCallbackOwner guard, revoked
// when the screen leaves its scene, the update runs in a child that is
// dropped then, and the SDK listener (one for the process) only knows the
// login screen that is open. A sign-out or a back press while something is
// on the way therefore never calls back into a closed screen.
#pragma once

#include <string>

#include "Net/NetSocket/NetHandler.h"
#include "Platform/VeltoZRUserListener.h"
#include "View/UI/UILoginDelegate.h"
#include "engine/ui/Widget.h"

class UILoginMain : public engine::ui::Widget, public UILoginDelegate, public KQLoginDelegate {
 public:
  static constexpr const char* kNetworkErrorTip = "网络连接异常，请稍后再试";
  static constexpr const char* kServerListErrorTip = "获取服务器列表失败，请稍后再试";
  static constexpr const char* kChooseServerTip = "请选择服务器";
  // Requests of the server list after the first one, both kinds of failure
  // together: four tries in all.
  static constexpr int kMaxServerListRetries = 3;
  static constexpr const char* kLoginParams = "TarVinLogin";
  static constexpr const char* kLogoutParams = "tarvinLout";
  // Every login screen attaches itself to this listener; it outlives them,
  // so a sign-out in the city still returns to the login scene.
  static VeltoZRUserListener* getUserListener();

  static UILoginMain* create();
  bool init() override;
  ~UILoginMain() override;
  // Leaving the scene closes the screen for good: its callbacks are
  // dropped from then on, the SDK listener forgets it, and a running
  // update stops (the node itself may live on a little, held by the event
  // dispatcher).
  void onExit() override;

  // --- the channel sign-in -------------------------------------------------
  // Reads the saved user name, installs the SDK listener, starts the SDK
  // sign-in and loads the sign-out button (hidden until signed in).
  void ShowKQOther();
  void setUserKQListener();
  // The SDK signed the player in: the server list is requested.
  void KQLoginSuccess() override;
  // Back, escape, backspace and return start leaving the game.
  void registerExitGame();

  // --- the server list and the enter screen ---------------------------------
  // A non-200 status or a reply whose "status" is not 0 is asked again while
  // fewer than kMaxServerListRetries repeats were made, then tipped.
  void onFinishGetServerList(int httpStatus, const std::string& body);
  // The server panel with the initial server: the one this player entered
  // last when it is still listed, otherwise the newest.
  void showEnterGameUI() override;
  // Chooses the listed server of `serverKey` (-1 and unlisted keys change
  // nothing) and points the game server transport at it.
  void setLoginServerInfo(int serverKey) override;
  // "Button_13" and "go_game_button" released.
  void onTouchServerListBtn();
  void onTouchEnterGameBtn();

  // --- the update and the game login ----------------------------------------
  // Hides the server panel and shows the update screen.
  void showLoadingUI() override;
  // Called once by the update screen: "tarvin.check_login" with the SDK's
  // user id, channel, token and product code.
  void doSocketLogin() override;
  // The login snapshot is applied: save the server, finish the guide's
  // first stage, report the role, measure the server clock, open the city.
  void onFinishSocketLogin();
  // At guide stage 1, "user.complete_user_guide".
  void getNewbeeHero();
  void goMainScene() override;

  // --- the account form ---------------------------------------------------
  // The saved account name and password, spaces and tabs removed.
  void readDefaultNameAndPwd();
  void showLoginMain() override;
  void doHttpLogin(const std::string& name, const std::string& password) override;

  int getChosenServerKey() const { return chosenServerKey_; }
  int getServerListRetryCount() const { return serverListRetries_; }
  const std::string& getUserName() const { return userName_; }

 private:
  UILoginMain() = default;
  void requestServerList();
  // Asks again while repeats are left, otherwise shows `lastTip`.
  void retryServerList(const char* lastTip);
  // Once per enter screen: click_server.json into the server panel.
  bool loadServerPanel();
  // The game server refused the login: the enter screen comes back.
  void onSocketLoginRefused(int status);

  engine::ui::Widget* background_ = nullptr;   // landing_bg.json
  engine::ui::Widget* serverPanel_ = nullptr;  // click_server_pin_panel
  engine::ui::Widget* channelLabel_ = nullptr;
  engine::ui::Widget* backButton_ = nullptr;
  engine::ui::Widget* clickServer_ = nullptr;  // click_server.json, in the panel
  engine::ui::Widget* serverNameLabel_ = nullptr;

  std::string userName_;
  std::string password_;
  int chosenServerKey_ = -1;
  int serverListRetries_ = 0;
  bool serverListPending_ = false;
  bool entering_ = false;      // enter tapped: the update or the login runs
  bool loginPending_ = false;  // "tarvin.check_login" is out
  bool signingOut_ = false;
  NetCallbackOwner callbacks_;
};
