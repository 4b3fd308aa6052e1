// Control state a skill applies and the formation positions it reaches.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class SkillTypeDB : public BaseDB {
 public:
  SkillTypeDB() = default;
  explicit SkillTypeDB(int skillId);
  // Reusable view, refilled by the init methods before each use.
  static SkillTypeDB* getInstance();

  std::string getDBName() const override { return "skill_type"; }

  void init(int skillId);

  int getControl(int index = -1) const;
  double getControlSeconds(int index = -1) const;

  // Whether the skill reaches formation position pos (0-4); false for any other pos.
  bool isOnTargetByPos(int pos) const;
};
