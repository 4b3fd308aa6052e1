// Leaving the game. Every key press that starts an exit makes a new
// callback and hands it to GameProxy::Exit; the SDK confirms with its own
// dialog (onGameExit) or leaves the question to the game (onNo3rd), which
// shows one "是否退出?" dialog at most: the shown flag is shared by every
// callback and cleared when the dialog leaves the screen, however it goes.
// A callback whose dialog is shown lives as long as that dialog. Main
// thread only.
#pragma once

#include <functional>
#include <memory>

#include "Platform/GameProxy.h"
#include "View/Widget/Dialog.h"

namespace engine {
class Node;
}

class VeltoExitCallBack : public ExitCallBack,
                          public DialogCallback,
                          public std::enable_shared_from_this<VeltoExitCallBack> {
 public:
  static constexpr const char* kExitText = "是否退出?";

  // A new callback for one key press, handed to GameProxy::Exit.
  static void startExit();
  // Back, escape, backspace and return released over `screen` (while it is
  // in the running scene) start an exit, unless `blocked` says otherwise.
  static void registerExitKeys(engine::Node* screen, std::function<bool()> blocked = {});
  static bool isDialogShown();

  // Reports the closing to the host, then stops the engine.
  void onGameExit() override;
  // The game's own dialog, unless one is shown already.
  void onNo3rd() override;
  // Yes: leave. No: stay.
  void onPositiveClick(int tag) override;
  void onNegativeClick(int tag) override;
};
