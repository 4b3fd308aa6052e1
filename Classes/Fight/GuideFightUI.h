// The first battle's heads-up display: the campaign HUD's portraits and bars
// without timer, wave counter or buttons; a portrait shows the core-skill
// highlight without its sound, and the story of the core skill ends with a
// pointing hand over the ready hero's portrait. A child of GuideFightLayer
// (z-order 5). Main thread only.
#pragma once

#include "Fight/FightUILayer.h"

class GuideFightUI : public FightUILayer {
 public:
  // The hand over a portrait (on the portrait panel).
  static constexpr int kGuideHandTag = 98;

  static GuideFightUI* create();
  bool init() override;

  // The pointing hand "dh_yd" centred on the hero's portrait panel.
  void addGuideArmature(int heroId);
  bool hasGuideArmature(int heroId) const;

  // Logs the tap, removes the hand and hands the tap to the controller.
  void onTouchButtonEvent(int heroId, engine::Ref* sender, TouchType type) override;

 private:
  GuideFightUI() = default;
};
