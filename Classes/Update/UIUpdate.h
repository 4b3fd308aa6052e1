// The update screen ("loading.json"), shown by the login screen between
// choosing a server and logging in: runs the resource update with a
// progress bar ("ProgressBar") and a text ("load_label"), then two short
// loading stages, then asks its delegate to log in, once. After errors 0,
// 1 and 3 it stays on its message: the screen offers no retry. Main
// thread only; the updater's reports arrive here on the main thread.
#pragma once

#include "Update/AssetsManagerDelegate.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine
class UILoginDelegate;
class UpdateRes;

class UIUpdate : public engine::ui::Widget, public AssetsManagerDelegate {
 public:
  static constexpr const char* kUpdatingText = "正在更新...";
  static constexpr const char* kNoSpaceText = "存储空间不足";
  static constexpr const char* kNetworkErrorText = "网络连接错误，请检查您的网络连接";
  static constexpr const char* kUncompressErrorText = "解压失败，请检查存储空间";
  static constexpr const char* kUncompressingText = "解压中...";
  // System prompts of the two loading stages.
  static constexpr int kLoadingPrompt = 35;
  static constexpr int kEnteringPrompt = 37;

  static UIUpdate* create();
  bool init() override;

  // Non-owning; the login screen holds this screen as a child.
  void setDelegate(UILoginDelegate* delegate) { delegate_ = delegate; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void onError(int errorCode) override;
  void onProgress(int percent) override;
  void onSuccess() override;

  void startDownloadResources();
  void nextLoading();

  int getProgress() const { return progress_; }
  int getStage() const { return stage_; }
  bool isDone() const { return done_; }
  UpdateRes* getUpdateRes() const { return updateRes_; }

 private:
  void setText(const std::string& text);

  engine::ui::LoadingBar* bar_ = nullptr;
  engine::ui::Text* label_ = nullptr;
  int progress_ = 0;  // 0..100
  int stage_ = 0;
  bool done_ = false;
  UpdateRes* updateRes_ = nullptr;  // child
  UILoginDelegate* delegate_ = nullptr;
};
