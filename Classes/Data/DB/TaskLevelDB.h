// Task chain "pass check points": each task names the next one.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// Declares no shared instance and no init method: an object is built for one task id and then
// read.
class TaskLevelDB : public BaseDB {
 public:
  // Runs no lookup, so no row is selected yet.
  TaskLevelDB() = default;
  explicit TaskLevelDB(int id);

  // The table name does not follow the class name.
  std::string getDBName() const override { return "task_check_point_reward"; }

  int getID(int index = -1) const;
  int getNextID(int index = -1) const;
  int getItemType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDesp(int index = -1) const;
  std::string getIcon(int index = -1) const;
  int getCheckPointCount(int index = -1) const;
};
