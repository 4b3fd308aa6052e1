// The list of reply handlers, one per game-server action, registered with
// the dispatcher at start in a fixed order. Main thread.
#pragma once

#include <vector>

class NetHandlerManager;

class RegisterHandler {
 public:
  static void registerNetHandler(NetHandlerManager* manager);
  // The 52 action names in registration order.
  static const std::vector<const char*>& actionNames();
};
