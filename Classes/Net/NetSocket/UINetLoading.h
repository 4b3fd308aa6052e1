// The loading overlay shown while a game-server request is out: nothing for
// the first second, then the loading animation, and 5 s later the retry
// panel, whose button runs the retry callback. Built from "net_loading.json"
// (widgets "loading_x_panel", "rest_panel", "rest_button") with the
// animation "armature/loading/loading.ExportJson". Timed by the node's own
// actions on the engine clock. Main thread only.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

class UINetLoading : public engine::Node {
 public:
  static UINetLoading* create();
  bool init() override;

  void loadArmature();
  // Animation panel shown, retry panel hidden; the retry panel follows in 5 s.
  void showLoading();
  void showConnectBtn();
  void addNetCallFunc(std::function<void()> callback) { retry_ = std::move(callback); }
  void onTouchConnectBtn(engine::Ref* sender, int touchEventType);

  bool isLoadingShown() const;
  bool isConnectBtnShown() const;
  engine::ui::Widget* getConnectButton() const { return restButton_; }

  static constexpr float kFirstDelay = 1.0f;
  static constexpr float kRetryDelay = 5.0f;
  static constexpr const char* kLayoutFile = "net_loading.json";
  static constexpr const char* kArmatureFile = "armature/loading/loading.ExportJson";
  static constexpr const char* kArmatureName = "loading";

 private:
  UINetLoading() = default;
  void runAfter(float seconds, std::function<void()> fn);

  engine::ui::Widget* loadingPanel_ = nullptr;  // owned by the layout tree
  engine::ui::Widget* restPanel_ = nullptr;
  engine::ui::Widget* restButton_ = nullptr;
  std::function<void()> retry_;
};
