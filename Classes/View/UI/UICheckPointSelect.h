// The windows a dungeon hall opens on a mask: the six small check points of
// an open big check point (smallCheckpointSelectUI, "fb_1_choose.json"),
// each opening its check point window; and the texts and rewards of a big
// check point closed today (bigCheckPointNoEnableUI, "fb_1_touch.json").
// Main thread only.
#pragma once

#include "View/UI/UIBattleInfo.h"
#include "engine/ui/Widget.h"

class smallCheckpointSelectUI : public engine::ui::Widget, public UIBattleInfoDelegate {
 public:
  static constexpr int kChoices = 6;
  // Below this much energy the energy purchase is offered instead.
  static constexpr int kLowEnergy = 5;
  static constexpr int kInfoZOrder = 1;

  static smallCheckpointSelectUI* create(int bigId);

  void onTouchCheckPoint(int checkPointId);
  void onTouchCloseBtn();
  // Time dungeon check points (type 2) take the timer formation, hero
  // trial ones (type 3) the training formation.
  void goBattleFormationUI(int checkPointId) override;

  int getDungeonType() const { return type_; }
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  smallCheckpointSelectUI() = default;
  bool initWith(int bigId);

  int bigId_ = -1;
  int type_ = 0;
  engine::ui::Widget* root_ = nullptr;
};

class bigCheckPointNoEnableUI : public engine::ui::Widget {
 public:
  static bigCheckPointNoEnableUI* create(int bigId);
  engine::ui::Widget* getRoot() const { return root_; }

 private:
  bigCheckPointNoEnableUI() = default;
  bool initWith(int bigId);

  engine::ui::Widget* root_ = nullptr;
};
