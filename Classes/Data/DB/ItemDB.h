// Items (materials, fragments, pages, supplies): kind, frame colour, price and use values.
// An empty view means the id is not an item.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

class ItemDB : public BaseDB {
 public:
  ItemDB() = default;
  explicit ItemDB(int itemId);

  // Kinds of item, the `type` column. The kind decides the icon (a hero
  // fragment shows the hero's picture, fragments wear the broken frame, pages
  // and page fragments carry the page badge) and the bag catalogue the item is
  // held under. Any other value is a plain supply. Not the reward type codes.
  enum Kind : int {
    EQUIPMENT_BROKEN = 0,
    PAGE_BROKEN = 1,
    PAGE = 2,
    EQUIPMENT = 3,  // the item rows that mirror an equipment
    HERO_BROKEN = 4,
    SUPPLY = 5,
  };

  // The bag catalogue of an item of this kind: "equipment_broken",
  // "page_broken", "page", "equipment", "hero_broken", or "supply" for every
  // other kind.
  static const char* getCatalogueName(int kind);

  std::string getDBName() const override { return "item"; }

  int getItemID(int index = -1) const;
  std::string getIcon(int index = -1) const;
  std::string getName(int index = -1) const;
  std::string getDescription(int index = -1) const;
  int getType(int index = -1) const;
  int getColor(int index = -1) const;
  int getPrice(int index = -1) const;
  int getEquipmentUpNum(int index = -1) const;
  int getAddHeroExperience(int index = -1) const;
};
