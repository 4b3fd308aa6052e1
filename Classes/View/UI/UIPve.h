// The expedition window ("pve.json"): a horizontal path of the fifteen
// stage buttons, each followed by its reward box, with an arrow over the
// next step, the resets left, the rules and the expedition store. Pushed on
// the window stack by the city's expedition building (and the daily
// activity's "go"); it asks the server for the expedition state when it is
// built and again whenever the city shows after an expedition battle, and
// moves the arrow one step at a time: from a won stage onto its box, from an
// opened box to the next stage. Stage taps ask for the stage's rival and
// show UIPveInfo; box taps show what the box held (UIPveRewardInfo) or, for
// a box still ahead, what it holds (UIPveBoxInfo). Main thread only.
//
// Path positions run 1 to 30: position 2k - 1 is stage k, 2k its box.
#pragma once

#include <array>
#include <functional>

#include "Net/NetSocket/ExpeditionRules.h"
#include "Net/NetSocket/NetBase.h"
#include "Net/NetSocket/NetHandler.h"
#include "View/Widget/Dialog.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace armature {
class Armature;
}
namespace ui {
class ScrollView;
}
}  // namespace engine

// What the windows the expedition window opens may call on it; the reset
// dialog reports through the DialogCallback part.
class UIPveDelegate : public DialogCallback {
 public:
  // Advances the path by one position; nothing by default.
  virtual void doWinOrNext() {}
};

class UIPve : public engine::ui::Widget, public UIPveDelegate {
 public:
  static constexpr int kStages = ExpeditionRules::kStages;
  static constexpr int kLastPosition = 2 * kStages;
  static constexpr int kResetDialogTag = 1;
  static constexpr int kResetPrompt = 61;  // "reset the expedition?"
  static constexpr int kNoResetPrompt = 9;

  static UIPve* create();
  bool init() override;
  ~UIPve() override;
  void onEnter() override;
  void onExit() override;

  // --- the expedition state ---
  // "pve.get_my_pve", then doRefreshPveInfo.
  void RefreshPveInfo();
  // Rebuilds the path from the pool: the arrow on the current stage, every
  // earlier box shown opened.
  void doRefreshPveInfo();
  // "pve.get_my_pve", then doJudgeIsDoNext.
  void JudgeIsDoNext();
  // A stage won since the last look moves the arrow onto its box.
  void doJudgeIsDoNext();
  // Stages fought so far (the pool's list).
  static int getPveDataSize();
  // The last fought stage is beaten: every one of its heroes is at 0 hit
  // points (a stage without heroes counts as beaten).
  static bool JudgePassedNowPve();
  // The current stage: 1 with none fought; the stages fought + 1 when the
  // last is beaten, else the stages fought. 16 once all are beaten.
  static int getPveNumber();
  // The stage of a path position.
  static int getNowPveNumber(int position) { return position / 2 + position % 2; }

  // --- building the path ---
  void InitPveBtnAndRewardBtn(int position);
  // Stage buttons 1..15: passed below `count`, tappable up to `count`.
  void InitPveBtn(int count);
  // Boxes 1..15: those below `count` opened (and no longer tappable).
  void InitRewardBtn(int count);
  // The arrow over the position's stage button or box.
  void InitDownSprite(int position);
  // How far the path scrolls, by the current position's stage.
  void InitScrollView();
  void InitCountNumber();

  void doShowPveInfo(int stage, bool passed);
  // One step along the path: a stage becomes passed, or a box opens.
  void doWinOrNext() override;
  // After a reset: back at stage 1, every box closed.
  void doInitRefresh();
  void setBeginSta(bool first) { firstEntry_ = first; }
  bool getBeginSta() const { return firstEntry_; }

  // --- what the buttons do when a touch on them ends ---
  void onTouchPveBtn(int stage);
  void onTouchRewardBtn(int box);
  void onTouchRefreshBtn();
  void onTouchRulesBtn();
  // The expedition store (UIOtherStore), pushed at z-order 999.
  void onTouchPveStoneBtn();
  void onTouchReturnBtn();

  // --- the reset dialog ---
  void onPositiveClick(int tag) override;
  void onNegativeClick(int tag) override;

  // --- state, for tests ---
  int getPosition() const { return position_; }
  int getLastStage() const { return lastStage_; }
  int getRemainResets() const { return remainResets_; }
  bool isStagePassed(int stage) const;
  bool isBoxFlagged(int box) const;
  // Null for a number outside 1..15.
  engine::ui::Widget* getStageButton(int stage) const;
  engine::ui::Widget* getBoxPanel(int box) const;
  engine::armature::Armature* getBoxAnimation(int box) const;
  // The widget the arrow points at.
  engine::Node* getArrowTarget() const;
  engine::ui::ScrollView* getScrollView() const { return scrollView_; }
  // True while a request of this window is out (its buttons are latched).
  bool isBusy() const { return busy_; }

 private:
  static bool isNumber(int n) { return n >= 1 && n <= kStages; }
  void setBoxOpened(int box, bool opened);
  void showResetDialog();
  void closeResetDialog();
  // The window's buttons that send are latched until the reply (or its
  // failure) arrives; `done` runs on success, while the window lives.
  void latchUntilReply(NetBase& request, std::function<void()> done);

  engine::ui::Widget* root_ = nullptr;
  engine::ui::ScrollView* scrollView_ = nullptr;
  engine::ui::Widget* countLabel_ = nullptr;
  std::array<engine::ui::Widget*, kStages> stageButtons_{};
  std::array<engine::ui::Widget*, kStages> boxPanels_{};
  std::array<engine::armature::Armature*, kStages> boxAnimations_{};
  std::array<bool, kStages> passed_{};
  std::array<bool, kStages> boxFlags_{};
  engine::armature::Armature* arrow_ = nullptr;  // child of its target
  engine::RefPtr<Dialog> resetDialog_;           // while shown
  int lastStage_ = -1;
  int position_ = 0;
  int remainResets_ = 0;
  bool firstEntry_ = true;
  bool busy_ = false;
  NetCallbackOwner owner_;
};
