// Where an item or equipment drops ("add_eq.json"), inside the recipe tree:
// the item and up to three campaign check points that drop it; back returns
// through the tree's owner (CombineDelegate::preCombineUI). Main thread
// only.
#pragma once

#include <vector>

#include "View/UI/UICombineCore.h"
#include "View/UI/UIScreen.h"

class UIGetEquip : public UIScreen {
 public:
  // `owner` is not owned and outlives the view (it is the view's parent).
  static UIGetEquip* create(int itemId, CombineDelegate* owner);
  const std::vector<int>& getSources() const { return sources_; }
  int getItemId() const { return itemId_; }

 private:
  UIGetEquip() = default;
  bool initWith(int itemId, CombineDelegate* owner);

  int itemId_ = 0;
  std::vector<int> sources_;
  CombineDelegate* owner_ = nullptr;
};
