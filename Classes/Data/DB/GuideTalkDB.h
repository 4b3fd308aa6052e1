// Guide dialogue lines: speaker side, text, speaker name and portrait.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class GuideTalkDB : public BaseDB {
 public:
  GuideTalkDB() = default;
  explicit GuideTalkDB(int id);

  std::string getDBName() const override { return "guide_talk"; }

  int getLeftRight(int index = -1) const;
  std::string getTalk(int index = -1) const;
  std::string getHeroName(int index = -1) const;
  std::string getBigHeadArt(int index = -1) const;
};
