// The draw hall ("luck_draw.json"): the gold draw ("normal") and the diamond
// draw ("diamond"), each with one draw, ten draws (the ten-draw multiplier
// of LuckDrawDb times the single price) and its free draws, counted down to
// the next one on the server's clock; and the week's hot draw ("vip11"):
// the week's hot hero and the three of the day (vip_luck_draw rows weekday x
// 3 - 2 to weekday x 3, Monday 1 ... Sunday 7). A price not covered opens
// the shortage prompt and sends nothing; every draw button is latched until
// its reply, which opens the result window (UILuckDrawTc). At guide stage 2
// the one-draw buttons make the guide's draws ("newbee1", "newbee2"). Pushed
// on the city's window stack by the city; its back button pops it. Main
// thread only.
//
// Sections: creation; free draws; the hot draw; the draws; the guide's draws.
#pragma once

#include <string>

#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/BaseUI.h"

namespace engine {
class Layer;
}

class UILuckDraw : public BaseUI {
 public:
  static UILuckDraw* create();
  bool init() override;
  void onEnter() override;
  void onClose() override;

  // The free-draw panels: a timer while the cool-down is ahead, else the
  // free draws left.
  void RefreshGoldFreeNum();
  void RefreshDiamondFreeNum();
  // The hot draw panel's price and fragments.
  void RefreshHotDraw();
  // A draw's reply has arrived: the result window for the last draw.
  void doShowResult();
  // The guided draws' presentation of a new hero (the guide's card), and
  // the new-hero window it ends in.
  void ShowCard(int heroId);
  void ShowGetNewHero(int heroId, engine::Layer* layer);

  // Prices from the configuration, read when the hall is made.
  int getGoldCost() const { return goldCost_; }
  int getDiamondCost() const { return diamondCost_; }
  int getHotCost() const { return hotCost_; }
  int getTenMultiplier() const { return tenMultiplier_; }
  // Seconds left of a free draw's cool-down on its timer; 0 when not running.
  int getGoldRemaining() const { return gold_.remaining; }
  int getDiamondRemaining() const { return diamond_.remaining; }
  // The hot panel's fragment k (1 ... 4); -1 for a missing row.
  int getHotFragment(int k) const;
  const std::string& getDrawType() const { return drawType_; }
  bool isBusy() const { return busy_; }

  // The server's day of the week for the hot panel, Monday 1 ... Sunday 7.
  static int hotWeekday();

 private:
  struct FreePanel {
    engine::ui::Widget* panel = nullptr;
    engine::ui::Widget* oneButton = nullptr;
    engine::ui::Widget* freeCount = nullptr;
    engine::ui::Widget* freeLabel = nullptr;
    engine::ui::Widget* timePanel = nullptr;
    engine::ui::Widget* timeLabel = nullptr;
    int remaining = 0;
    const char* timerKey = "";
  };

  void bindPanel(FreePanel& p, const char* name, const char* timerKey, int single, bool gold);
  void refreshFree(FreePanel& p, int coolDown, int freeLeft, const std::string& lastDraw);
  void tick(FreePanel& p);
  void onOneDraw(bool gold);
  void onTenDraw(bool gold);
  void onHotDraw();
  void sendOneDraw(const std::string& type, int freeDraw);
  void sendTenDraw(const std::string& type);
  void sendHotDraw();
  void guideDraw(const std::string& type, int guideHero);
  void afterDraw(int size, const std::string& type);
  void openResult(int size, const std::string& type, bool guide);
  void onResultClosed(const std::string& type);
  void setBusy(bool busy);
  NetFailedCallFunc unlatchOnFailure();
  void onBack();

  engine::ui::Widget* root_ = nullptr;
  FreePanel gold_, diamond_;
  engine::ui::Widget* hotPanel_ = nullptr;
  engine::ui::Widget* backButton_ = nullptr;
  int goldCost_ = 0, diamondCost_ = 0, hotCost_ = 0, tenMultiplier_ = 0;
  int goldCoolDown_ = 0, diamondCoolDown_ = 0, weekHot_ = 0;
  int hotFragments_[4] = {-1, -1, -1, -1};
  std::string drawType_ = "normal";
  int drawSize_ = 1;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
