// Guide dialogue lines: speaker side, text, speaker name and portrait; and
// the stories of the scripted first battle.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// A story: the talk ids from `first` to `last`, shown one after another.
struct GuideStory {
  int first;
  int last;
};
// The first battle's stories: when the team first reaches the enemy, and
// when a hero's core skill is first ready.
constexpr GuideStory kFirstAttackStory{1, 2};
constexpr GuideStory kCoreSkillStory{3, 4};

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
