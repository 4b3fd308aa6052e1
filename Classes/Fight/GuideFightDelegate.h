// Hook of the scripted first battle: a unit of the player's side calls it
// when it reaches attack range for the first time after resetAction.
#pragma once

class GuideFightDelegate {
 public:
  virtual ~GuideFightDelegate() = default;
  virtual void onFirstAttack() = 0;
};
