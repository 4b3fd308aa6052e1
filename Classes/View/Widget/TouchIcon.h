// The item or equipment icon of bags, stores, rewards and recipes: quality
// frame, icon and, for fragments and pages, a kind badge. Takes no touches
// until a callback is added. Main thread only.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class TouchIcon : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(TouchIcon*, engine::Ref*, engine::ui::Widget::TouchEventType)>;

  // Equipment when the id is an equipment, else an item when it is one,
  // else null.
  static TouchIcon* create(int id);
  static TouchIcon* createEquip(int id);
  static TouchIcon* createItem(int id);

  TouchIcon* cloneSelf() const;
  void setIconSize(const engine::Size& size);
  void addTouchEventCallFunc(TouchCallback callback);
  void addGray();
  void removeGray();
  // A centred row of `count` stars along the bottom (a worn equipment's
  // star), each 18 % of the icon's width and height; 0 removes them.
  void setStars(int count);
  int getStars() const { return stars_; }

  int getId() const { return id_; }
  int getColour() const { return colour_; }
  bool isEquip() const { return equip_; }
  engine::ui::ImageView* getFrame() const { return frame_; }
  engine::ui::ImageView* getIcon() const { return icon_; }
  engine::ui::ImageView* getBadge() const { return badge_; }

 private:
  TouchIcon() = default;
  bool initParts(const std::string& iconPath, const std::string& framePath, const std::string& badgePath);

  int id_ = -1;
  int colour_ = 0;
  bool equip_ = false;
  engine::ui::ImageView* frame_ = nullptr;
  engine::ui::ImageView* icon_ = nullptr;
  engine::ui::ImageView* badge_ = nullptr;  // optional
  engine::Node* starRow_ = nullptr;         // made by the first setStars
  int stars_ = 0;
  TouchCallback callback_;
};
