// The equipment info window of a hero's slot ("hero_wear.json"), opened
// from the hero detail screen on a mask: the equipment with its stars,
// properties and description, the level it needs and how many the bag
// holds, and one button whose action depends on the state: take it off
// (worn), wear it, craft it (the recipe tree slides out beside the window),
// show where it drops, or explain that the hero's level is too low.
// Main thread only.
#pragma once

#include "View/UI/UIScreen.h"

class UIEquipCombine;

// The owner of the window (the hero detail screen), told after a wear.
class UIEquipInfoDelegate {
 public:
  virtual ~UIEquipInfoDelegate() = default;
  virtual void refreshUI() = 0;
  virtual void closeEquipInfoUI() = 0;
};

class UIEquipInfo : public UIScreen {
 public:
  // The button's states.
  enum State { WORN = 0, WEAR = 1, CRAFT = 2, SOURCES = 3, LEVEL_LOW = 4 };
  // Height of one property line; the property block, the background and
  // the picture below the description are sized in lines.
  static constexpr float kLineHeight = 26;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr int kZOrder = 10;
  static constexpr int kCombineZOrder = 9;

  static UIEquipInfo* create(int heroId, int slot, int equipmentId);
  // On a mask added to `parent`.
  void showSelf(engine::Node* parent);
  void closeSelf() { closeWindow(); }
  void refreshUI();
  void setDelegate(UIEquipInfoDelegate* delegate) { delegate_ = delegate; }

  int getState() const { return state_; }
  int getPropertyLines() const { return lines_; }
  // The recipe tree or drop sources beside the window, or null.
  UIEquipCombine* getCombine() const { return combine_; }

  // The state of a slot's equipment for a hero (see State).
  static int stateOf(int heroId, int slot, int equipmentId);

 private:
  UIEquipInfo() = default;
  bool initWith(int heroId, int slot, int equipmentId);
  void refreshLimitLvText();
  void refreshButton();
  void refreshEquipNumText();
  void layoutTexts();
  void onButton();
  void openCombine(bool sources);
  void closeCombine();
  std::string levelText() const;

  int heroId_ = -1;
  int slot_ = 0;
  int equipId_ = 0;
  int state_ = SOURCES;
  int stars_ = 0;
  int lines_ = 0;
  UIEquipInfoDelegate* delegate_ = nullptr;
  engine::ui::Widget* button_ = nullptr;
  engine::ui::Widget* panel_ = nullptr;
  UIEquipCombine* combine_ = nullptr;  // child of the same holder while shown
  engine::Vec2 home_;
};
