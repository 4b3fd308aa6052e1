/*
 * Looks up one featured-hero row by id for its fragment.
 */
#include "Data/DB/HotDrawDb.h"

HotDrawDb::HotDrawDb(int id) { lookupRow("id", id); }

int HotDrawDb::getHeroBroken(int index) const { return getInt(index, "hero_broken"); }
