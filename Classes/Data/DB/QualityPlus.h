// Attribute bonus a hero gains at a quality colour.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// Holds the bonus row of a hero and colour pair; the getters read it by column and leave adding
// the bonus to the caller.
class QualityPlus : public BaseDB {
 public:
  QualityPlus() = default;
  // The order is hero id, then colour; both are ints, so swapped arguments still compile and look
  // up a different row.
  QualityPlus(int heroId, int colour);

  std::string getDBName() const override { return "hero_color_seven"; }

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
