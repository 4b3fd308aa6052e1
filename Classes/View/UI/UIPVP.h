// The arena screen ("pvp_ui.json"): the player's rank, defence team and its
// fight power, today's battles and the cool-down after a lost battle, up to
// three rivals with their challenge buttons, and the ways to the defence
// formation, the rules, the arena store and the rankings. One button
// (again_button) does what the state needs: new rivals (tag 997), ending
// the cool-down for diamonds (998) or buying battles (999). Pushed by the
// city's arena building; everything it shows comes from PvpPool, filled by
// the replies it asks for. Every request is latched until its reply, and
// replies reach the screen only while it is open. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "Net/NetSocket/NetHandler.h"
#include "View/UI/UIPVPFormation.h"
#include "View/Widget/Dialog.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}
class PVPUserModel;

class UIPVP : public engine::ui::Widget, public DialogCallback, public UIPvpDelegate {
 public:
  // again_button's tags.
  static constexpr int kNewRivalsTag = 997;
  static constexpr int kCancelCooldownTag = 998;
  static constexpr int kBuyBattlesTag = 999;
  // doGetMyPvp's modes.
  static constexpr int kFullRefresh = 996;
  static constexpr int kCountersOnly = 995;
  static constexpr int kDefenceOnly = 994;
  static constexpr int kRivals = 3;
  static constexpr int kTeamSlots = 5;
  // A rival's head carries tag kHeadTag + its index.
  static constexpr int kHeadTag = 999;

  static constexpr const char* kNewRivalsText = "换一批";
  static constexpr const char* kResetNowText = "立即重置";
  static constexpr const char* kBuyBattlesText = "回复点数";
  static constexpr const char* kNoTeamTip = "对方无上阵英雄";

  static UIPVP* create();
  bool init() override;
  // Asks for the state again on every showing (the battle's outcome, the
  // day's counters); the cool-down count stops while the screen is away.
  void onEnter() override;
  void onExit() override;
  ~UIPVP() override;

  // "pvp.get_my_pvp"; the reply refreshes what the mode names.
  void doGetMyPvp(int mode);
  // "pvp.get_rival"; the rival panels follow.
  void doGetRival();
  // UIPvpDelegate: the arena formation holds the new defence team.
  void doSetupPvpTopHeros() override;
  // Pushes the arena formation against rival `index` (0-2).
  void goPVPFight(int index);

  // DialogCallback (the purchase and the cool-down dialogs).
  void onNegativeClick(int tag) override;
  void onPositiveClick(int tag) override;

  // --- what the screen shows, for the city and tests ---
  // The cool-down as shown: minutes of the hour and seconds.
  static std::string cooldownText(int seconds);
  int getCooldownLeft() const { return cooldownLeft_; }
  bool isCoolingDown() const { return cooldownLeft_ > 0; }
  // A request of this screen is out (its buttons wait for the reply).
  bool isBusy() const { return busy_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  UIPVP() = default;
  void wire(const char* name, void (UIPVP::*action)(), bool returnSound = false);
  void sendMyPvp(int parts);
  void onMyPvp(int parts);
  // Rank, defence heads and their fight power.
  void showRank();
  void showDefence();
  // Counters, the cool-down and the buttons that depend on them.
  void showState();
  void showRivals();
  void tickCooldown();

  void onTouchAgain();
  void askBuyBattles();
  void askCancelCooldown();
  void buyBattles();
  void cancelCooldown();
  template <typename Request>
  void spendDiamonds(void (Request::*send)());
  void onTouchSquad();
  void onTouchRules();
  void onTouchStore();
  void onTouchRank();
  void onTouchBack();
  void onTouchRivalHead(int index);
  void showDiamondShortage();
  // Marks a request out (false when one already is).
  bool latch();
  void unlatch() { busy_ = false; }

  engine::ui::Widget* root_ = nullptr;
  engine::ui::Button* againButton_ = nullptr;
  engine::ui::Widget* rankLabel_ = nullptr;
  engine::ui::Widget* fightLabel_ = nullptr;
  engine::ui::Widget* countLabel_ = nullptr;
  engine::ui::Widget* limitLabel_ = nullptr;
  engine::ui::Widget* timeLabel_ = nullptr;
  engine::ui::Widget* diamondImage_ = nullptr;
  std::vector<engine::ui::Widget*> teamSlots_;
  struct RivalPanel {
    engine::ui::Widget* panel = nullptr;
    engine::ui::Widget* head = nullptr;
    engine::ui::Widget* name = nullptr;
    engine::ui::Widget* rank = nullptr;
    engine::ui::Widget* fight = nullptr;
    engine::ui::Widget* level = nullptr;
    engine::ui::Widget* button = nullptr;
  };
  std::vector<RivalPanel> rivals_;
  engine::RefPtr<Dialog> dialog_;  // the confirmation on screen, if any
  int cooldownLeft_ = 0;
  bool busy_ = false;
  bool myPvpOut_ = false;  // a "pvp.get_my_pvp" of this screen is out
  int queuedParts_ = 0;    // what was asked for meanwhile
  bool rivalsOut_ = false;
  NetCallbackOwner owner_;
};
