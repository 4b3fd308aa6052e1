// The bare hero head of chat lines, rankings and rival lists: the portrait,
// optionally under the round head frame. Takes no touches until a callback
// is added. Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class TouchHead : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(TouchHead*, engine::Ref*, engine::ui::Widget::TouchEventType)>;

  // Portrait under the frame "common/velto_bg.png".
  static TouchHead* createHead(int heroId);
  // Portrait only (the flag's value does not matter).
  static TouchHead* createHead(int heroId, bool portraitOnly);

  void setHeadSize(const engine::Size& size);
  void addTouchEventCallFunc(TouchCallback callback);

  engine::ui::ImageView* getPortrait() const { return portrait_; }
  engine::ui::ImageView* getFrame() const { return frame_; }

 private:
  TouchHead() = default;
  bool initWith(int heroId, bool withFrame);

  engine::ui::ImageView* portrait_ = nullptr;
  engine::ui::ImageView* frame_ = nullptr;  // optional
  TouchCallback callback_;
};
