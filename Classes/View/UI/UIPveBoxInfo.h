// The preview of an expedition reward box still ahead ("pve_box_info.json"):
// how much of its first reward (pve_check_point_reward) the box holds. Shown
// by UIPve on an invisible mask that a tap anywhere removes. Main thread
// only.
#pragma once

#include "engine/ui/Widget.h"

class UIPveBoxInfo : public engine::ui::Widget {
 public:
  static UIPveBoxInfo* create(int stage);
  using engine::ui::Widget::init;
  bool init(int stage);

 private:
  UIPveBoxInfo() = default;
};
