// Task chain "number of heroes": each task names the next one.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class TaskHeroCountDB : public BaseDB {
 public:
  TaskHeroCountDB() = default;
  explicit TaskHeroCountDB(int id);
  // Reusable view, refilled by the init methods before each use.
  static TaskHeroCountDB* getInstance();

  std::string getDBName() const override { return "task_hero_count"; }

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
  int getHeroCount(int index = -1) const;
};
