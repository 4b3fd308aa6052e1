// The expedition battle's heads-up display: the campaign HUD's portraits,
// bars, 90 s timer, pause window and auto button, without wave counter,
// next button or guide hooks. The bars start at the hit points and energy
// each hero carries from earlier fights; a full energy bar shows no effect
// of its own, the core-skill highlight comes with its sound, and a portrait
// tap fires the core skill without the press-down effect. A child of
// PVEFightLayer (z-order 5). Main thread only.
#pragma once

#include "Fight/FightUILayer.h"

class PVEFightUI : public FightUILayer {
 public:
  static PVEFightUI* create();
  bool init() override;

  // Bars at hp / max hp and energy / 1000 (a hero that starts at full
  // energy is highlighted when it first reaches an enemy, as any other).
  void initFightUI(const std::vector<HeroModel*>& heros) override;
  void onTouchButtonEvent(int heroId, engine::Ref* sender, TouchType type) override;

 private:
  PVEFightUI() = default;
};
