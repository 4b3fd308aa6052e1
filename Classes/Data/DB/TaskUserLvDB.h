// Task chain "player level": each task names the next one.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class TaskUserLvDB : public BaseDB {
 public:
  TaskUserLvDB() = default;
  explicit TaskUserLvDB(int id);
  // Reusable view, refilled by the init methods before each use.
  static TaskUserLvDB* getInstance();

  std::string getDBName() const override { return "task_user_level"; }

  void init(int id);
  // The first task of the chain
  void initWithFirstRow();

  int getID(int index = -1) const;
  int getNextID(int index = -1) const;
  int getItemType(int index = -1) const;
  int getItemID(int index = -1) const;
  int getItemCount(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDesp(int index = -1) const;
  std::string getIcon(int index = -1) const;
};
