// The exchange of diamonds for gold ("diamond_gold.json", one list row per
// purchase from "diamond_gold_show.json"): today's purchases left of the VIP
// level's limit, the price and gold of the next purchase, one purchase or a
// series ("shop.buy_golds" up to the last purchase the diamonds cover,
// within the day's limit and the next purchase's group). Each purchase made
// adds a list row and floats its gold up from the screen's centre, a series
// one after another. Opened by the shortage prompt and the city's gold
// button on an animated mask at z-order 999 (`showSelf`). Main thread only.
#pragma once

#include <vector>

#include "View/Widget/PopUpWindow.h"

namespace engine::ui {
class ScrollView;
}

class UIPayGold : public PopUpWindow {
 public:
  // A float of the gold of one purchase follows the one before after this.
  static constexpr float kSeriesStepSeconds = 1.5f;

  static UIPayGold* create();
  bool init() override;
  // On an animated mask over GameLayer at z-order 999.
  void showSelf();

  // From the pools and the buy_gold rows.
  void refresh();

  // Today's purchase limit of the VIP level, purchases left, and the next
  // purchase (made so far + 1).
  int getLimit() const { return limit_; }
  int getRemaining() const { return remaining_; }
  // The last purchase a series from the next one would make with `diamonds`:
  // each cost taken while the diamonds cover it, up to the last purchase of
  // the next one's group and the day's limit; the number made so far when
  // not even the next one is covered.
  static int continuousTarget(int made, int remaining, int diamonds);
  // True while a purchase is out or a series is being shown.
  bool isBusy() const { return busy_; }

 private:
  void onUse();
  void onContinuousUse();
  void buy(int lastPurchase);
  void onBought(int first, int last);
  void addHistoryRow(int purchase);
  void floatGold(int gold);
  void setBusy(bool busy);

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* useButton_ = nullptr;
  engine::ui::Widget* continuousButton_ = nullptr;
  engine::ui::Widget* dailyLabel_ = nullptr;
  engine::ui::Widget* costLabel_ = nullptr;
  engine::ui::Widget* goldLabel_ = nullptr;
  engine::ui::ScrollView* history_ = nullptr;
  std::vector<engine::ui::Widget*> rows_;  // children of history_
  int limit_ = 0;
  int made_ = 0;
  int remaining_ = 0;
  int nextCost_ = 0;
  bool busy_ = false;
};
