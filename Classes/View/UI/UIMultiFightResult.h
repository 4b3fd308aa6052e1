// The results of a sweep, shown by the check point window once the server
// has answered: one row per sweep ("saodang_item_panel.json", a
// UISubFightResult: the gold, the player experience and up to five item
// icons that sweep brought) in a scrolling list ("tc_zy_xinxi_saodang.json",
// UIMultiFightResult). Bad parts of the reply (a "rewards" that is not a
// list of lists, unknown reward rows, items without an icon) are skipped
// and logged. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class InfoFrame;
class TouchIcon;
namespace engine::ui {
class ScrollView;
}

class UISubFightResult : public engine::ui::Widget {
 public:
  static constexpr int kIcons = 5;
  static constexpr int kFrameZOrder = 999;

  // Sweep `index` (from 0) of the check point and the reward rows it got.
  static UISubFightResult* create(int checkPointId, int index, const std::vector<int>& rewardIds);
  engine::Size getUISize() const { return getContentSize(); }

  int getGold() const { return gold_; }
  int getExperience() const { return experience_; }
  // Item ids of the icons shown, in order.
  const std::vector<int>& getItemIds() const { return itemIds_; }
  engine::ui::Widget* getRoot() const { return root_; }

  void onExit() override;

 private:
  UISubFightResult() = default;
  bool initWith(int checkPointId, int index, const std::vector<int>& rewardIds);
  // While held, the item's frame stands over the icon on the city root
  // layer (the list clips its rows).
  void onTouchIcon(TouchIcon* icon, engine::ui::Widget::TouchEventType type);

  int gold_ = 0;
  int experience_ = 0;
  std::vector<int> itemIds_;
  engine::ui::Widget* root_ = nullptr;
  engine::RefPtr<InfoFrame> frame_;  // the frame shown while an icon is held
};

class UIMultiFightResult : public engine::ui::Widget {
 public:
  // Null (logged) when the layout cannot be loaded.
  static UIMultiFightResult* create();
  // Adds one row per sweep of the reply's "rewards", the first at the top.
  void parseFightResult(const rapidjson::Value& reply);

  int getCheckPointId() const { return checkPointId_; }
  const std::vector<UISubFightResult*>& getRows() const { return rows_; }
  engine::ui::ScrollView* getScrollView() const { return scroll_; }

 private:
  UIMultiFightResult() = default;
  bool initLayout();

  int checkPointId_ = -1;
  std::vector<UISubFightResult*> rows_;  // children of the scroll view
  engine::ui::Widget* root_ = nullptr;
  engine::ui::ScrollView* scroll_ = nullptr;
};
