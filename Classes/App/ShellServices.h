// What the lower layers ask of the screens, answered by the shell: the
// network layer's error tips, loading overlay and way back to the login
// scene; the rules' refusal tips; the player pool's level-up and its role
// report to the channel SDK (KQSDK); the guide controller's link to the
// rules; the stores' restock times that the login snapshot saves. Installed at start-up (`install`);
// process-wide singleton. Main thread only.
#pragma once

#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/NetUi.h"

class ShellServices : public NetUiDelegate, public LogicTipDelegate, public UserLvUpDelegate {
 public:
  static ShellServices* getInstance();
  // Plugs this object into the network layer, the rules and the user pool,
  // and KQSDK into the shell's role report hook.
  static void install();

  // None of its own: the request layer then shows its UINetLoading.
  std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()> retry) override;
  // A toast (MsgTips).
  void showMsgTips(const std::string& text) override;
  void goLoginScene() override;

  void refreshUserHeadInfo() override;
  void showUserLvUpUI(int oldLevel, int newLevel) override;

 private:
  ShellServices() = default;
};
