// The notice window ("notice.json"): the content server's notice text in a
// scrolling text ("Label_info" in "ScrollView_1"), shown once per distinct
// text on this device and account ("veltoNotice" in the account settings),
// closed with "Button_ok". The main city opens it through showIfChanged.
// The download blocks the main thread; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class Notice : public engine::ui::Widget {
 public:
  // The last text shown, in the account settings (LS).
  static constexpr const char* kNoticeKey = "veltoNotice";
  // A longer reply is not a notice.
  static constexpr int64_t kMaxNoticeBytes = 64 * 1024;
  static constexpr int kConnectTimeoutSeconds = 8;
  // The window's z-order over the city.
  static constexpr int kZOrder = 1000;

  static Notice* create();
  bool init() override;

  // Downloads the notice. True when it differs from the text last shown:
  // the window then shows it and it is remembered. False when it is the
  // same ("no new Notice!"), when there is no notice URL, or when the
  // download failed (any reply other than 2xx included).
  bool CheckUpdateNotice();

  // Builds the window and, when the notice is new, shows it on a modal
  // mask at kZOrder; otherwise it is discarded. Returns whether shown.
  static bool showIfChanged();

  const std::string& getText() const { return text_; }
  void setNoticeUrl(const std::string& url) { noticeUrl_ = url; }

 private:
  void showText();
  void onTouchOk(engine::Ref* sender, TouchEventType type);

  engine::ui::ScrollView* scroll_ = nullptr;
  engine::ui::Text* info_ = nullptr;
  std::string text_;
  std::string noticeUrl_;
  int lowSpeedSeconds_ = 5;
};
