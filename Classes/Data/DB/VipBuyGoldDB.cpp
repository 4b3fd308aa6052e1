/*
 * Loads buy_gold rows by VIP level, by id or by group for the getters to read. Each init method
 * fills the same object.
 */
#include "Data/DB/VipBuyGoldDB.h"

void VipBuyGoldDB::initLimitGold(int vipLevel) { lookupRows("vip_level", vipLevel); }

void VipBuyGoldDB::initPayGoldToSequence(int id) { lookupRow("id", id); }

void VipBuyGoldDB::initGetGroup(int id) {
  // The inner query finds the group of the given id; descending id order with limit 1 then keeps
  // that group's highest id. Brackets are needed because group is an SQL keyword.
  lookupSql(Fill::Row,
            "SELECT * FROM buy_gold WHERE [group]=(SELECT [group] FROM buy_gold WHERE id=?) order by id desc "
            "limit 1;",
            {id}, "group of id=" + std::to_string(id));
}

int VipBuyGoldDB::getID(int index) const { return getInt(index, "id"); }
int VipBuyGoldDB::getVipLevel(int index) const { return getInt(index, "vip_level"); }
int VipBuyGoldDB::getGroup(int index) const { return getInt(index, "group"); }
int VipBuyGoldDB::getLimit(int index) const { return getInt(index, "limit"); }
int VipBuyGoldDB::getCost(int index) const { return getInt(index, "need_diamond"); }
int VipBuyGoldDB::getCount(int index) const { return getInt(index, "count"); }
