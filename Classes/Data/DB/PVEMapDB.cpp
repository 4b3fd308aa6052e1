/*
 * Looks up one pve_battle_map row by id and reads its battle_map text.
 */
#include "Data/DB/PVEMapDB.h"

PVEMapDB::PVEMapDB(int id) { lookupRow("id", id); }

std::string PVEMapDB::getBattleMap(int index) const { return getString(index, "battle_map"); }
