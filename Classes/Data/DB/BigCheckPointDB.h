// Big check points (campaign chapters and the special dungeons' halls): the
// texts of the closed-dungeon window, and the days a dungeon hall is open.
// The client's dungeon screens and the game server both ask isOpenOnWeekday.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class BigCheckPointDB : public BaseDB {
 public:
  BigCheckPointDB() = default;
  explicit BigCheckPointDB(int mapId);

  std::string getDBName() const override { return "check_point_big"; }

  int getID(int index = -1) const;
  int getMapID(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getInfo(int index = -1) const;

  // The time dungeons (101, 102) and hero trials (103, 104, 105) by weekday
  // (0 Sunday ... 6 Saturday): all open on Sunday; 101 on Monday, Wednesday
  // and Friday, 102 on the other days; 104 on Monday and Thursday, 103 on
  // Tuesday and Friday, 105 on Wednesday and Saturday. Any other big check
  // point is open every day; a weekday outside 0..6 opens nothing.
  static bool isOpenOnWeekday(int bigId, int weekday);
};
