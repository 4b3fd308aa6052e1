// Guide steps: the hero list of each step. Row 1 names the three guide
// heroes, which both the client's guide and the game server read.
#pragma once

#include <string>
#include <vector>

#include "Data/DB/BaseDB.h"

class UserGuideDB : public BaseDB {
 public:
  static constexpr int kGuideHeroRow = 1;

  UserGuideDB() = default;
  explicit UserGuideDB(int id);

  std::string getDBName() const override { return "user_guide"; }

  std::string getHeros(int index = -1) const;

  // Hero ids of a `heros` text: every decimal digit is one value and every
  // other character is skipped; the values fall into groups of four, and
  // the first value of a group is the hero id (the other three are not
  // used). An incomplete last group still names its hero.
  static std::vector<int> guideHeroIds(const std::string& heros);
};
