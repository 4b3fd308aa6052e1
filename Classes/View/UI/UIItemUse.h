// The experience-item window ("exp_hero.json"): one UIAddExpCell per owned
// hero ("hero_touxiang_exp.json"). Holding a hero's button feeds it units
// of the item one by one (after 1 s, one every 0.2 s, and one more when the
// touch ends); the cell shows the units used and the level and experience
// they reach, up to what the hero can take ("经验已满", the "等级已满"
// mask) and what the bag holds ("物品已消耗完"). Closing the window (its
// close button or a tap outside) sends the units used in one
// "hero.upgrade_exp" and closes once the server answered; a second close
// sends nothing more. Opened from the bag on a mask. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "View/UI/UIScreen.h"

class UIAddExpCell : public UIScreen {
 public:
  static constexpr float kHoldDelay = 1.0f;
  static constexpr float kHoldInterval = 0.2f;
  // More move events than this cancel a hold.
  static constexpr int kMaxMoves = 5;
  // Asks the window for one unit of the item; false (with its tip) when none
  // is left.
  using TakeUnit = std::function<bool()>;

  static UIAddExpCell* create(int heroId, int itemId);
  void setTakeUnit(TakeUnit take) { take_ = std::move(take); }
  int getHeroId() const { return heroId_; }
  int getUsed() const { return used_; }
  // The hero takes no more experience.
  bool isFull() const;
  // Uses one unit when the hero has room and a unit is left; false otherwise
  // (after its tip).
  bool useOne();

 private:
  UIAddExpCell() = default;
  bool initWith(int heroId, int itemId);
  void onButton(engine::ui::Widget::TouchEventType type);
  void stopHold();
  void refreshValues();

  int heroId_ = -1;
  int perUnit_ = 0;     // experience of one unit
  long long room_ = 0;  // experience the hero could take when the window opened
  int used_ = 0;
  int moves_ = 0;
  bool cancelled_ = false;
  TakeUnit take_;
};

class UIItemUse : public UIScreen {
 public:
  static UIItemUse* create(int itemId);
  // On a mask on the city root layer; a tap outside closes it as the close
  // button does.
  void showSelf();
  // Runs once the server took the units used (the bag reads its count again).
  void setOnUsed(std::function<void()> used) { onUsed_ = std::move(used); }
  int getItemId() const { return itemId_; }
  // Units left in the bag after what the cells used.
  int getUnitsLeft() const;
  // Hero id -> units used (heroes with none left out).
  std::map<int, int> getCounts() const;
  const std::vector<UIAddExpCell*>& getCells() const { return cells_; }
  // Closes as the player does: sends the units used once, then closes when
  // the server answered (at once when nothing was used).
  void requestClose();
  bool isClosing() const { return closing_; }

 private:
  UIItemUse() = default;
  bool initWith(int itemId);
  void finishClose();

  int itemId_ = -1;
  bool closing_ = false;
  std::function<void()> onUsed_;
  std::vector<UIAddExpCell*> cells_;  // children of the scroll view
};
