/*
 * Loads one function's row by id, from which the getters read its level limits and locked text.
 */
#include "Data/DB/FunctionLimitDB.h"

FunctionLimitDB::FunctionLimitDB(int id) { lookupRow("id", id); }

int FunctionLimitDB::getUserLevelLimit(int index) const { return getInt(index, "user_level_limit"); }
int FunctionLimitDB::getVipLevelLimit(int index) const { return getInt(index, "vip_level_limit"); }
std::string FunctionLimitDB::getDes(int index) const { return getString(index, "description"); }
