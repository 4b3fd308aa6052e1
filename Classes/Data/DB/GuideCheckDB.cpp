/*
 * Reads one guide hint by id through the getters, and separately supplies the fixed list of bubble
 * ids, which needs no lookup.
 */
#include "Data/DB/GuideCheckDB.h"

GuideCheckDB::GuideCheckDB(int id) { lookupRow("id", id); }

std::string GuideCheckDB::getText(int index) const { return getString(index, "text"); }
int GuideCheckDB::getLeftRight(int index) const { return getInt(index, "left_right"); }
int GuideCheckDB::getX(int index) const { return getInt(index, "x"); }
int GuideCheckDB::getY(int index) const { return getInt(index, "y"); }

const std::vector<int>& GuideCheckDB::guideBubbleIds() {
  // Built once and returned by reference, so callers share it without copying. The list is written
  // by hand: a new GuideBubble value must also be added here, in its ascending place, or callers
  // will miss it.
  static const std::vector<int> ids = {
      kBubbleDrawBuilding,    kBubbleSecondGuideHero, kBubbleFirstGuideHero, kBubbleCampaignBuilding,
      kBubbleFirstCheckPoint, kBubbleFormationHero,   kBubbleNextWave,       kBubbleCoreSkill,
      kBubbleSideMenu,        kBubbleHeroPortrait,    kBubbleTapHere,        kBubbleCombine,
      kBubbleCloseHero,       kBubbleHeroListBack,    kBubbleTaskMenu,       kBubbleArenaBuilding,
      kBubbleArenaDefence,    kBubbleArenaRival,      kBubbleStoreBuilding,  kBubbleGoldExchange,
      kBubbleTimeDungeon,     kBubbleEquipUpgrade,    kBubbleHeroTrial,      kBubbleTeamInfo,
      kBubbleSignIn,          kBubbleMapBack};
  return ids;
}
