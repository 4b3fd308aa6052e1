// The head chooser ("user_head_tc.json"): in its "ScrollView", the ten
// standard heads under "Image_title" and the heads of owned heroes of a
// colour above 5 under "Image_title_0", 100 x 100, five per row. Tapping a
// head sends "user.setup_avatar"; on success it becomes the player's
// avatar and the chooser closes. Opened from the player window on a mask
// without animation at z-order 999. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

class UISelectHeadImg : public engine::ui::Widget {
 public:
  // `onChanged` runs after the avatar was stored; it must guard itself.
  static UISelectHeadImg* create(std::function<void()> onChanged);
  bool init() override;

  // The heads offered, in order: the standard ones, then the heroes'.
  static const std::vector<int>& standardHeads();
  static std::vector<int> heroHeads();

  static constexpr float kHeadSize = 100;
  static constexpr int kPerRow = 5;

  bool isBusy() const { return busy_; }

 private:
  void layoutHeads();
  void onSelect(int avatar);
  void close();

  std::function<void()> onChanged_;
  engine::ui::Widget* root_ = nullptr;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
