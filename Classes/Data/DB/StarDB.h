// Growth of the primary attributes per hero level, per hero and star.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class StarDB : public BaseDB {
 public:
  StarDB() = default;
  StarDB(int heroId, int star);
  // Reusable view, refilled by the init methods before each use.
  static StarDB* getInstance();

  std::string getDBName() const override { return "hero_star"; }

  void init(int heroId, int star);

  double getStrongUp(int index = -1) const;
  double getAgilityUp(int index = -1) const;
  double getIntelligenceUp(int index = -1) const;
};
