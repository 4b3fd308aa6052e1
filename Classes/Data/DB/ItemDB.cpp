/*
 * Loads one item row by id and reads its columns. Separately, it maps an item kind to its bag
 * catalogue name, so a caller can pass getType's result to getCatalogueName.
 */
#include "Data/DB/ItemDB.h"

ItemDB::ItemDB(int itemId) { lookupRow("item_id", itemId); }

// Returns string literals, which live as long as the program and must not be freed.
const char* ItemDB::getCatalogueName(int kind) {
  switch (kind) {
    case EQUIPMENT_BROKEN:
      return "equipment_broken";
    case PAGE_BROKEN:
      return "page_broken";
    case PAGE:
      return "page";
    case EQUIPMENT:
      return "equipment";
    case HERO_BROKEN:
      return "hero_broken";
    // Covers SUPPLY and unknown values alike: both 5 and 9 give "supply", so the result is never
    // null.
    default:
      return "supply";
  }
}

int ItemDB::getItemID(int index) const { return getInt(index, "item_id"); }
std::string ItemDB::getIcon(int index) const { return getString(index, "art"); }
std::string ItemDB::getName(int index) const { return getString(index, "name"); }
std::string ItemDB::getDescription(int index) const { return getString(index, "description"); }
int ItemDB::getType(int index) const { return getInt(index, "type"); }
int ItemDB::getColor(int index) const { return getInt(index, "color"); }
int ItemDB::getPrice(int index) const { return getInt(index, "price"); }
int ItemDB::getEquipmentUpNum(int index) const { return getInt(index, "equipment_up"); }
int ItemDB::getAddHeroExperience(int index) const { return getInt(index, "add_hero_experience"); }
