// The expedition: resets left, the rivals of the stages already passed and
// the current rival (players owned by the pool), and the wounds the player's
// heroes carry from fight to fight. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Pool/PVPUserModel.h"

class PvePool {
 public:
  using UserList = std::vector<std::unique_ptr<PVPUserModel>>;

  static PvePool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  PVPUserModel* insertPassedPveUser(int avatar, int userLevel, int rank, const std::string& userName,
                                    const std::string& nickName);
  const UserList& getPassedPveUsers() const { return passedUsers_; }
  void clearPassedPveUsers() { passedUsers_.clear(); }

  // Replaces (and frees) the current rival.
  PVPUserModel* insertCurPveRival(int avatar, int userLevel, int rank, const std::string& userName,
                                  const std::string& nickName);
  PVPUserModel* getCurPveRival() const { return curRival_.get(); }

  // ExpeditionRules::kNotFought (-1) for a hero not yet used in this
  // expedition.
  int getMyHeroHp(int heroId) const;
  int getMyHeroEnergy(int heroId) const;
  void insertMyHeroHp(int heroId, int hp) { myHeroHp_[heroId] = hp; }
  void insertMyHeroEnergy(int heroId, int energy) { myHeroEnergy_[heroId] = energy; }
  void clearMyHeroHpAndEnergy();
  const std::map<int, int>& getMyHeroHps() const { return myHeroHp_; }
  const std::map<int, int>& getMyHeroEnergies() const { return myHeroEnergy_; }

  int remain_reset_count = 0;

 private:
  PvePool() = default;

  UserList passedUsers_;
  std::unique_ptr<PVPUserModel> curRival_;
  std::map<int, int> myHeroHp_;
  std::map<int, int> myHeroEnergy_;
};
