// The junk sale ("sell_item.json"): every junk item held (UIStoreTools's
// junk ids), its count and name, and the gold they all fetch; yes sells them
// at once ("shop.sell_item"). Offered by the city and VIP stores on opening,
// on a mask at z-order 999. Main thread only.
#pragma once

#include <map>

#include "View/Widget/PopUpWindow.h"

class UISellRubbish : public PopUpWindow {
 public:
  // itemId -> count to sell; entries beyond the layout's panels are left
  // out of the sale (logged).
  static UISellRubbish* create(const std::map<int, int>& items);

  const std::map<int, int>& getItems() const { return items_; }
  int getTotalGold() const { return total_; }

 private:
  UISellRubbish() = default;
  bool initWindow(const std::map<int, int>& items);
  void onYes();

  std::map<int, int> items_;
  int total_ = 0;
  engine::ui::Widget* yesButton_ = nullptr;
};
