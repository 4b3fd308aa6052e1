// The expedition's formation (saved formation 3): heroes carry their hit
// points and energy from stage to stage, shown as bars on the list
// portraits; a fallen hero is greyed and cannot join. Starting clears the
// saved team (each stage starts from an empty one) and enters the stage's
// battle against the current rival directly; no start request is sent. The
// rules are ExpeditionTeam's; this window only shows them. Pushed by the
// stage window (UIPveInfo), which sets the stage. Main thread only.
#pragma once

#include "View/UI/UIBattleFormation.h"

class UIExpeditionFormation : public UIBattleFormation {
 public:
  static constexpr int kHpBarTag = 201;
  static constexpr int kEnergyBarTag = 202;

  static UIExpeditionFormation* create();

  void setStageId(int stageId) { stageId_ = stageId; }
  int getStageId() const { return stageId_; }

  bool onTouchHeroIconEvent(TouchHero* portrait) override;
  void onAddChildToScrollEvent(TouchHero* portrait) override;
  bool requestStartBattle() override;
  void goFightScene() override {}

 private:
  UIExpeditionFormation();

  int stageId_ = -1;
};
