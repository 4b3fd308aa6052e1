// Equipment: quality, wear level, price, upgrade points and base attribute bonus.
// An empty view means the id is not an equipment.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class EquipDB : public BaseDB {
 public:
  EquipDB() = default;
  explicit EquipDB(int equipmentId);
  // Reusable view, refilled by the init methods before each use.
  static EquipDB* getInstance();

  std::string getDBName() const override { return "equipment"; }

  void init(int equipmentId);

  int getID(int index = -1) const;
  int getQuality(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  std::string getIcon(int index = -1) const;
  int getLimitLv(int index = -1) const;
  int getPrice(int index = -1) const;
  int getEquipmentUp(int index = -1) const;
  int getPower(int index = -1) const;
  int getAgi(int index = -1) const;
  int getIntel(int index = -1) const;
  int getHp(int index = -1) const;
  int getAtk(int index = -1) const;
  int getMatk(int index = -1) const;
  int getDef(int index = -1) const;
  int getMdef(int index = -1) const;
  int getHpRecovery(int index = -1) const;
  int getEgRecovery(int index = -1) const;
  double getCrit(int index = -1) const;
  double getHit(int index = -1) const;
  double getMiss(int index = -1) const;
  double getBlood(int index = -1) const;
};
