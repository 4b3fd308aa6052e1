// The window layer as the network layer sees it, for tests: records the
// tips and the trips back to the login scene, and leaves the loading
// overlay to the stock one (which shows nothing while no scene runs).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Net/NetSocket/NetUi.h"

class RecordingNetUi : public NetUiDelegate {
 public:
  std::unique_ptr<NetLoadingOverlay> addLoadingOverlay(std::function<void()>) override { return nullptr; }
  void showMsgTips(const std::string& text) override { tips.push_back(text); }
  void goLoginScene() override { ++loginScenes; }

  std::vector<std::string> tips;
  int loginScenes = 0;
};
