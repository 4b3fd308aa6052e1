// Parts of random nicknames: titles, surnames and given names (any may be NULL).
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class RandNameDB : public BaseDB {
 public:
  RandNameDB() = default;

  std::string getDBName() const override { return "user_name_change"; }

  std::string getTitle(int index = -1) const;
  std::string getSurname(int index = -1) const;
  std::string getGivenName(int index = -1) const;

  // Largest id of a row that has the part; 0 when none has.
  int getTitleMaxID();
  int getSurNameMaxID();
  int getNameMaxID();
  // Loads row id; false when there is none.
  bool getName(int id);
};
