/*
 * Fills a view with the login row of one id, after which each getter reads one named column. The
 * ordinary reward and the VIP values sit in the same row, so one lookup serves both.
 */
#include "Data/DB/LoginDB.h"

LoginDB::LoginDB(int id) { lookupRow("id", id); }

int LoginDB::getGiveDiamond(int index) const { return getInt(index, "diamond"); }
int LoginDB::getGiveItemType(int index) const { return getInt(index, "item_type"); }
int LoginDB::getGiveItemID(int index) const { return getInt(index, "item_id"); }
int LoginDB::getGiveItemCount(int index) const { return getInt(index, "item_count"); }
std::string LoginDB::getGetItemImg(int index) const { return getString(index, "art"); }
int LoginDB::getVipLevel(int index) const { return getInt(index, "vip_level"); }
int LoginDB::getVipShow(int index) const { return getInt(index, "vip_show"); }
int LoginDB::getVipItemCount(int index) const { return getInt(index, "vip_item_count"); }
