// Heroes: base attributes, class, formation row and presentation names. Main thread.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// Gives typed access to the hero table. A view is filled first, by the id constructor or one of
// the init methods, and then read through getters that only query what was loaded. A private view
// keeps its row for its owner, while the shared instance holds only the result of the latest init.
class HeroDB : public BaseDB {
 public:
  HeroDB() = default;
  // Explicit, so a plain hero id is never turned into a view by accident.
  explicit HeroDB(int heroId);
  // Reusable view, refilled by the init methods before each use.
  static HeroDB* getInstance();

  std::string getDBName() const override { return "hero"; }

  void initWithHeroID(int heroId);
  // Every hero listed as obtainable (multi-row)
  void initAllShowHeros();

  // The default index suits a single-hero view; after initAllShowHeros, pass the row wanted.
  int getID(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  int getPosition(int index = -1) const;
  int getSequence(int index = -1) const;
  int getProfession(int index = -1) const;
  int getHeroShow(int index = -1) const;
  double getRange(int index = -1) const;
  double getSeconds(int index = -1) const;
  int getStrong(int index = -1) const;
  int getAgility(int index = -1) const;
  int getIntelligence(int index = -1) const;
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
  std::string getBoneName(int index = -1) const;
  std::string getIcon(int index = -1) const;
  std::string getHeroCard(int index = -1) const;
};
