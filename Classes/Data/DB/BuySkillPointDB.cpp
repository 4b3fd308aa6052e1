/*
 * Reads one buy_skill_point row, found by VIP level or by id.
 */
#include "Data/DB/BuySkillPointDB.h"

BuySkillPointDB::BuySkillPointDB(int vipLevel) { lookupRow("vip_level", vipLevel); }

// The unnamed int only selects this overload; leaving it out of a call looks up a VIP level
// instead.
BuySkillPointDB::BuySkillPointDB(int id, int) { lookupRow("id", id); }

int BuySkillPointDB::getID(int index) const { return getInt(index, "id"); }
int BuySkillPointDB::getVipLevel(int index) const { return getInt(index, "vip_level"); }
int BuySkillPointDB::getLimit(int index) const { return getInt(index, "limit"); }
int BuySkillPointDB::getCost(int index) const { return getInt(index, "need_diamond"); }
int BuySkillPointDB::getCount(int index) const { return getInt(index, "count"); }
