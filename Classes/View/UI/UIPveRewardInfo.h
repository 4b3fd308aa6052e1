// What an opened expedition reward box held ("pve_check_point.json"): the
// two rewards of the stage's pve_check_point_reward row, each an icon and
// its count. The rewards themselves were granted by the server with the
// won battle; this only shows them. Shown by UIPve on a mask; its button or
// a tap outside closes it. Main thread only.
#pragma once

#include <array>

#include "engine/ui/Widget.h"

class UIPveRewardInfo : public engine::ui::Widget {
 public:
  static constexpr int kSlots = 2;

  static UIPveRewardInfo* create(int stage);
  using engine::ui::Widget::init;
  bool init(int stage);

  // Slot 1 or 2: gold (type 0) and diamonds (type 9) as their pictures, an
  // equipment (type 2) or any other item as its icon.
  void refreshImage(int slot, int itemType);
  // When a touch on its button ends.
  void onTouchReturnBtn();

  int getStage() const { return stage_; }
  // The icon holder of slot 1 or 2, or null.
  engine::ui::Widget* getHolder(int slot) const;

 private:
  UIPveRewardInfo() = default;

  std::array<engine::ui::Widget*, kSlots> holders_{};
  std::array<int, kSlots> itemIds_{};
  int stage_ = -1;
};
