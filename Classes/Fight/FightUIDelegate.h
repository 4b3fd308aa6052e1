// How a battle unit of the player's side reports to the battle HUD. Keyed by
// hero id; percentages are doubles from 0 to 100. Main thread only.
#pragma once

class FightUIDelegate {
 public:
  virtual ~FightUIDelegate() = default;

  virtual void refreshBloodBar(int heroId, double percent) = 0;
  virtual void refreshEnergyBar(int heroId, double percent) = 0;
  // The core skill became available (percent is the energy share) / is not.
  virtual void enableHeroBtn(int heroId, double percent) = 0;
  virtual void notEnableHeroBtn(int heroId) = 0;
};
