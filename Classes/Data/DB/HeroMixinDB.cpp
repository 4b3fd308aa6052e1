/*
 * Finds a star's cost row from the hero, or the summoning row from the fragment.
 */
#include "Data/DB/HeroMixinDB.h"

HeroMixinDB::HeroMixinDB(int heroId, int star) { lookupRow("hero_id", heroId, "hero_star", star); }

// A lone id is taken as a fragment id, not a hero id; star 0 narrows the match to summoning.
HeroMixinDB::HeroMixinDB(int fragmentId) { lookupRow("hero_broken", fragmentId, "hero_star", 0); }

int HeroMixinDB::getHeroID(int index) const { return getInt(index, "hero_id"); }
int HeroMixinDB::getHeroStar(int index) const { return getInt(index, "hero_star"); }
int HeroMixinDB::getHeroBroken(int index) const { return getInt(index, "hero_broken"); }
int HeroMixinDB::getCount(int index) const { return getInt(index, "count"); }
int HeroMixinDB::getGold(int index) const { return getInt(index, "gold"); }
