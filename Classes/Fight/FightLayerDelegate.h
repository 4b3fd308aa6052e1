// How a battle unit reports to the controller that owns it (campaign,
// expedition, arena and first-battle layers implement it). Called on the
// main thread from the unit's own loop, animation and hit callbacks.
#pragma once

#include "Fight/HeroType.h"

class HeroModel;

class FightLayerDelegate {
 public:
  virtual ~FightLayerDelegate() = default;

  // A unit of side `side` has just killed at least one target.
  virtual void onTargetDead(enum_Hero_Type side) = 0;
  // The unit's energy changed; percent = energy / 1000 x 100.
  virtual void notificateEnergyPercent(HeroModel* unit, float percent) = 0;
  // The unit stopped to stand and wait; the controller may step it aside.
  virtual void adjustHeroPosY(enum_Hero_Type side, HeroModel* unit) = 0;
  // The unit starts its core skill / its core skill has reached its effect.
  virtual void notificateToPause(HeroModel* unit) = 0;
  virtual void notificateToResume(HeroModel* unit) = 0;
};
