/*
 * Loads one dialogue line by id; a story is shown by looking up each id from its first to its
 * last.
 */
#include "Data/DB/GuideTalkDB.h"

GuideTalkDB::GuideTalkDB(int id) { lookupRow("id", id); }

int GuideTalkDB::getLeftRight(int index) const { return getInt(index, "left_right"); }
std::string GuideTalkDB::getTalk(int index) const { return getString(index, "talk"); }
std::string GuideTalkDB::getHeroName(int index) const { return getString(index, "hero_name"); }
std::string GuideTalkDB::getBigHeadArt(int index) const { return getString(index, "big_head_art"); }
