// The information frame shown while a hero, item or equipment icon is held
// down ("head_info.json"): picture, name with its "+n", level or required
// level, description, price and owned count. Anchored at its bottom middle
// so that it stands on the point it is placed at. Main thread only.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

class TouchHero;
class TouchIcon;

class InfoFrame : public engine::ui::Widget {
 public:
  static constexpr int kTag = 10;  // tag of the frame on the held icon

  static InfoFrame* createHero(int heroId, int level, int star, int colour, bool isBoss);
  // `value` is the caller's figure for the item (kept for callers).
  static InfoFrame* createItemOrEquip(int id, int value, bool isEquip);

  // Hold to show: on touch began the frame of the held icon stands on it at
  // (its width / 2, its height), z-order 1, tag kTag; touch ended or
  // cancelled takes it away; a move does nothing. A second began replaces
  // the frame instead of stacking another.
  static void showOnHold(TouchIcon* icon, engine::ui::Widget::TouchEventType type);
  static void showOnHold(TouchHero* hero, bool isBoss, engine::ui::Widget::TouchEventType type);

  // Name followed by "+plus" in the plus colour.
  void setName(const std::string& name, int plus);

  engine::ui::Widget* getLayout() const { return layout_; }
  engine::ui::Widget* getPart(const std::string& name) const;

 private:
  InfoFrame() = default;
  bool initLayout();

  engine::ui::Widget* layout_ = nullptr;
  int id_ = -1;
  int level_ = 1;
  int star_ = 0;
  int colour_ = 0;
};
