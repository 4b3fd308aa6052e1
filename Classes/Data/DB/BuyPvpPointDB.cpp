/*
 * Reads the diamond cost from one buy_pvp_point row, chosen by id.
 */
#include "Data/DB/BuyPvpPointDB.h"

BuyPvpPointDB::BuyPvpPointDB(int id) { lookupRow("id", id); }

int BuyPvpPointDB::getNeedDiamond(int index) const { return getInt(index, "need_diamond"); }
