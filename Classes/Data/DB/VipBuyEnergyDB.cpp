/*
 * Selects a buy_energy row either by VIP level or by row id. Both methods fill the same object, so
 * the getters reflect the later call.
 */
#include "Data/DB/VipBuyEnergyDB.h"

void VipBuyEnergyDB::initLimitEnergy(int vipLevel) { lookupRow("vip_level", vipLevel); }

void VipBuyEnergyDB::initPayDiamondToSequence(int id) { lookupRow("id", id); }

int VipBuyEnergyDB::getID(int index) const { return getInt(index, "id"); }
int VipBuyEnergyDB::getVipLevel(int index) const { return getInt(index, "vip_level"); }
int VipBuyEnergyDB::getCost(int index) const { return getInt(index, "need_diamond"); }
int VipBuyEnergyDB::getCount(int index) const { return getInt(index, "count"); }
