// A material cell of the equipment upgrade screen
// ("eq_level_up_item.json"): the material's icon, how many the player owns
// and, once picked, how many are chosen, with a remove button. Main thread
// only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

class ItemIconUI : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(ItemIconUI*, engine::Ref*, engine::ui::Widget::TouchEventType)>;

  static ItemIconUI* create(int id, bool isEquip, int ownedCount);

  // Chosen: remove button and "n/owned" shown.
  void userOnTouch(int selected);
  // Not chosen: the owned count alone.
  void noSelectItem(int selected);
  // Owned counts from the bag, then nothing chosen.
  void refshItemIcon();
  void addTouchEventCallFunc(TouchCallback callback);
  void addTouchRemoveBtnCallFunc(TouchCallback callback);

  int getId() const { return id_; }
  bool isEquip() const { return equip_; }
  int getOwnedCount() const { return owned_; }
  // Upgrade points one piece gives.
  int getUpgradeValue() const { return upgradeValue_; }
  engine::ui::Widget* getPart(const std::string& name) const;

 private:
  ItemIconUI() = default;
  bool initWith(int id, bool isEquip, int ownedCount);

  int id_ = -1;
  bool equip_ = false;
  int owned_ = 0;
  int upgradeValue_ = 0;
  float iconWidth_ = 0;
  float iconHeight_ = 0;
  engine::ui::Widget* layout_ = nullptr;
  TouchCallback touchCallback_;
  TouchCallback removeCallback_;
};
