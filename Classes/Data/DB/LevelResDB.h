// Pictures of a check point: battle background, map art and its button's place on the map.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class LevelResDB : public BaseDB {
 public:
  LevelResDB() = default;
  explicit LevelResDB(int levelId);

  std::string getDBName() const override { return "check_point_art"; }

  std::string getArt(int index = -1) const;
  std::string getMapArt(int index = -1) const;
  int getX(int index = -1) const;
  int getY(int index = -1) const;
  int getSubCheckPoint(int index = -1) const;

  // Check_art_1..3 for n = 1..3; empty text for any other n.
  std::string getLevelBgIcon(int n) const;
};
