// Diamonds ever bought ("diamond_total", which drives the VIP progress) and
// the monthly card's end date and last claim date. Main thread only.
#pragma once

#include <string>

class vipBuyDiamondPool {
 public:
  static vipBuyDiamondPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  int diamond_total = 0;
  std::string end_datetime;   // monthly card end
  std::string last_buy_date;  // monthly card last claim

 private:
  vipBuyDiamondPool() = default;
};
