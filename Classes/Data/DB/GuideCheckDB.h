// Guide hints: text, side and position of each instruction bubble, and the
// ids of the bubbles the guide's tours show (the content checker asks for
// every one of them).
#pragma once

#include <string>
#include <vector>

#include "Data/DB/BaseDB.h"

// Bubble ids of the guide's steps, by what they point at.
enum GuideBubble : int {
  kBubbleDrawBuilding = 1,     // the draw hall in the city (stage 2)
  kBubbleSecondGuideHero = 3,  // result of the guided diamond draw
  kBubbleFirstGuideHero = 5,   // result of the guided gold draw
  kBubbleCampaignBuilding = 6,
  kBubbleFirstCheckPoint = 7,
  kBubbleFormationHero = 8,
  kBubbleNextWave = 9,
  kBubbleCoreSkill = 10,
  kBubbleSideMenu = 11,
  kBubbleHeroPortrait = 13,
  kBubbleTapHere = 14,  // the side menu's hero button, the first equipment slot
  kBubbleCombine = 15,
  kBubbleCloseHero = 16,
  kBubbleHeroListBack = 17,
  kBubbleTaskMenu = 18,
  kBubbleArenaBuilding = 21,
  kBubbleArenaDefence = 22,
  kBubbleArenaRival = 23,
  kBubbleStoreBuilding = 25,
  kBubbleGoldExchange = 27,
  kBubbleTimeDungeon = 28,
  kBubbleEquipUpgrade = 30,
  kBubbleHeroTrial = 32,
  kBubbleTeamInfo = 35,
  kBubbleSignIn = 36,
  kBubbleMapBack = 37,
};

class GuideCheckDB : public BaseDB {
 public:
  GuideCheckDB() = default;
  explicit GuideCheckDB(int id);

  std::string getDBName() const override { return "guide_check"; }

  std::string getText(int index = -1) const;
  int getLeftRight(int index = -1) const;
  int getX(int index = -1) const;
  int getY(int index = -1) const;

  // Every GuideBubble id, ascending.
  static const std::vector<int>& guideBubbleIds();
};
