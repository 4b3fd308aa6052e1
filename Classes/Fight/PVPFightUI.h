// The arena battle's heads-up display: the campaign HUD's portraits, health
// and energy bars and the 90 s timer, which starts as soon as the HUD is
// made. The battle plays by itself: no pause, next or wave counter, the
// auto button stays in sight greyed and untouchable, and a portrait takes
// no taps; a hero whose core skill is ready still lights up with its sound.
// A child of PVPFightLayer (z-order 5). Main thread only.
#pragma once

#include "Fight/FightUILayer.h"

class PVPFightUI : public FightUILayer {
 public:
  static PVPFightUI* create();
  bool init() override;

 private:
  PVPFightUI() = default;
};
