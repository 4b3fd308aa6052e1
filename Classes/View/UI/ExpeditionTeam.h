// What the expedition formation decides about the player's team: whether a
// hero may join (the fallen stay out for the rest of the expedition), the
// carried bars shown on a hero's portrait, and the start of a stage (the
// saved expedition formation is emptied at every start, so each stage is
// picked afresh). Used by the expedition formation window and its tests.
// Main thread only.
#pragma once

#include <vector>

class FormationLS;

namespace ExpeditionTeam {

constexpr const char* kFallenHeroTip = "该英雄已阵亡，不能上场";
constexpr int kEmptyTeamPrompt = 39;  // system prompt: no hero chosen

// The bars of one portrait, in percent (0..100). A fallen hero is greyed
// and has no bars; one not fought yet shows full health and no energy.
struct Bars {
  bool fallen = false;
  bool shown = true;
  int hpPercent = 100;
  int energyPercent = 0;
};
Bars barsOf(int heroId);

// False (with the toast) for a hero carried below 1 hit point.
bool mayJoin(int heroId);

// Starts `stage` with `formation`'s heroes against the expedition's current
// rival. An empty team toasts system prompt 39 and starts nothing. The
// formation is cleared and saved before the battle scene is pushed. False
// when nothing started.
bool startStage(int stage, FormationLS& formation);

}  // namespace ExpeditionTeam
