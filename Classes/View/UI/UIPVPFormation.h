// The arena's formation (saved formation 4): either the attack on a rival
// the arena screen chose (its user name and team set by the creator), which
// enters the arena battle at once, or the set-up of the player's defence
// team, handed to the arena screen through UIPvpDelegate. The team is saved
// at every start. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "View/UI/UIBattleFormation.h"

// An arena team without a hero neither challenges nor defends.
inline constexpr char kEmptyArenaTeamTip[] = "英雄都不派上阵，你挑战毛啊！";

// The arena screen that set up a defence team hears of it here.
class UIPvpDelegate {
 public:
  virtual ~UIPvpDelegate() = default;
  // The arena formation holds the new defence team.
  virtual void doSetupPvpTopHeros() = 0;
};

class UIPVPFormation : public UIBattleFormation {
 public:
  static UIPVPFormation* create();

  // An attack: the rival and its team (non-owning; the arena pool keeps them).
  void setRival(const std::string& rivalUsername, const std::vector<HeroPoolModel*>& rivalHeroes);
  // A defence set-up (non-owning); starting then saves and hands over.
  void setPvpDelegate(UIPvpDelegate* delegate) { delegate_ = delegate; }

  bool requestStartBattle() override;
  void goFightScene() override {}

 private:
  UIPVPFormation();

  std::string rivalUsername_;
  std::vector<HeroPoolModel*> rivalHeroes_;
  UIPvpDelegate* delegate_ = nullptr;
};
