// The check point window ("tc_zy_xinxi.json", tag 102): name, description,
// the stars won, today's attempts left, the energy an attempt costs, the
// monsters to expect and the possible drops (each shows its information
// frame while held), the start button (its delegate opens the formation)
// and the sweeps of one and of n attempts, offered for campaign check
// points won with three stars by a player of VIP level 1 or more. Pushed on
// the window stack by the campaign map and by the dungeons' check point
// choice; the battle result refreshes it. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <string>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class TouchHero;
class TouchIcon;
namespace engine::ui {
class Button;
}

// Implemented by the windows that open a check point window (the campaign
// map, the dungeons' check point choice): starting leads to the formation
// of that kind of battle.
class UIBattleInfoDelegate {
 public:
  virtual ~UIBattleInfoDelegate() = default;
  virtual void goBattleFormationUI(int checkPointId) = 0;
};

class UIBattleInfo : public engine::ui::Widget {
 public:
  static constexpr int kTag = 102;
  static constexpr int kPanels = 5;      // monster and drop panels
  static constexpr int kMaxSweeps = 10;  // attempts one multi-sweep takes at most
  static constexpr int kSweepVipLevel = 1;
  static constexpr int kResultZOrder = 999;

  // Null (logged) when the layout cannot be loaded; an unknown check point
  // gives an empty window whose buttons refuse.
  static UIBattleInfo* create(int checkPointId);

  // Non-owning in meaning; the delegate's node is kept alive while set.
  void setDelegate(UIBattleInfoDelegate* delegate);

  // Attempts, sweeps and stars from the pools.
  void refreshUI();
  void refreshSweepTimes();
  // Today's attempts left: max(limit - fights today, 0).
  int getLeftTimes(int checkPointId) const;
  // True when the player has k attempts' energy (k > 0); otherwise a toast.
  bool isEnergyEnable(int k);
  // True when k attempts are left today; otherwise a toast.
  bool isLimitTimesEnable(int k);
  // Sweeps n times with the campaign formation; false (toast) when that
  // formation is empty or a sweep is already waiting for its reply.
  bool sendSweepRequest(int n);
  void createSweepResultUI(const std::string& action, int code, const rapidjson::Value& reply,
                           const std::string& message);
  // `node` inside a plain layer inside a mask, at z-order 999 on this
  // window; a tap on the mask removes it.
  void addMaskUI(engine::Node* node);

  void onTouchStartBtn();
  void onTouchSweepOnceBtn();
  void onTouchSweepBtn();
  void onTouchReturnBtn();

  // Fills `panels` in order with the check point's drops (type 3
  // equipment, 4 to 8 items; other types are not shown), each showing its
  // information frame while held; panels left over are hidden. Returns the
  // number of icons placed.
  static int fillDropPanels(int checkPointId, const std::vector<engine::ui::Widget*>& panels);

  int getCheckPointId() const { return checkPointId_; }
  int getLimit() const { return limit_; }
  int getEnergyPerAttempt() const { return energyPerAttempt_; }
  // The n of the multi-sweep button ("扫荡%d次").
  int getSweepCount() const { return sweepCount_; }
  bool isSweepWaiting() const { return sweepWaiting_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIBattleInfo() = default;
  bool initWith(int checkPointId);
  void initMonsters();
  void onTouchMonster(TouchHero* hero, bool boss, engine::ui::Widget::TouchEventType type);

  int checkPointId_ = -1;
  int type_ = -1;
  int limit_ = 0;
  int energyPerAttempt_ = 0;
  int sweepCount_ = 0;
  bool sweepWaiting_ = false;  // a sweep is out; its buttons are latched
  UIBattleInfoDelegate* delegate_ = nullptr;
  engine::RefPtr<engine::Ref> delegateKeep_;
  // Parts of the layout (owned by it).
  engine::ui::Widget* root_ = nullptr;
  engine::ui::Widget* sweepPanel_ = nullptr;
  engine::ui::Button* sweepOnceBtn_ = nullptr;
  engine::ui::Button* sweepBtn_ = nullptr;
  engine::ui::Widget* startBtn_ = nullptr;
  engine::ui::Widget* litStars_[3] = {};
  engine::ui::Widget* emptyStars_[3] = {};
  NetCallbackOwner callbacks_;
};
