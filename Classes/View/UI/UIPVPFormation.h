// The arena's formation (saved formation 4) and the interface through which
// the arena screen hears that a new defence team was set up. Main thread
// only.
// FIXME: UIPVPFormation itself (the attack on a chosen rival, the defence
// set-up) comes with the formation screens; until then the arena screen
// fills an empty arena formation itself and challenges or saves the
// defence team with it directly.
#pragma once

// An arena team without a hero neither challenges nor defends.
inline constexpr char kEmptyArenaTeamTip[] = "英雄都不派上阵，你挑战毛啊！";

// The arena screen that set up a defence team hears of it here.
class UIPvpDelegate {
 public:
  virtual ~UIPvpDelegate() = default;
  // The arena formation holds the new defence team.
  virtual void doSetupPvpTopHeros() = 0;
};
