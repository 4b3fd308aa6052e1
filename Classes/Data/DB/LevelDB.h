// Check points of the campaign (type 0 normal, 1 hard) and of the special dungeons.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class LevelDB : public BaseDB {
 public:
  LevelDB() = default;
  explicit LevelDB(int levelId);
  // Every check point of a map (multi-row)
  LevelDB(int type, int mapId);

  std::string getDBName() const override { return "check_point"; }

  // Fills the view with every check point of the map (multi-row)
  void getBigCheckType(int mapId);
  // Fills the view with the check point at this place of a map
  void getUserLevelLimitToSequence(int type, int mapId, int sequence);

  int getID(int index = -1) const;
  int getType(int index = -1) const;
  int getMapID(int index = -1) const;
  int getSequence(int index = -1) const;
  int getRequiredID(int index = -1) const;
  int getRowID(int index = -1) const;
  int getNeedLevel(int index = -1) const;
  int getNeedEnergy(int index = -1) const;
  int getLimit(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getMapName(int index = -1) const;
  int getTalkBeforeStart(int index = -1) const;
  int getTalkBeforeEnd(int index = -1) const;
  int getTalkAfterStart(int index = -1) const;
  int getTalkAfterEnd(int index = -1) const;

  // Id of the first check point of a type (the one without a requirement);
  // 0 when the type has none.
  static int getFirstLevelID(int type);
  // Id of the check point that requires levelId; -1 after the last one.
  static int getNextLevelID(int levelId);
};
