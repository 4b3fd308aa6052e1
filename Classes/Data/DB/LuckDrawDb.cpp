#include "Data/DB/LuckDrawDb.h"

#include <cmath>

LuckDrawDb::LuckDrawDb(int id) { lookupRow("id", id); }

int LuckDrawDb::getItemType(int index) const { return getInt(index, "item_type"); }
int LuckDrawDb::getItemID(int index) const { return getInt(index, "item_id"); }
int LuckDrawDb::getItemCount(int index) const { return getInt(index, "item_count"); }

int LuckDrawDb::tenDrawMultiplier(double discount) {
  if (!(discount > 0) || discount > 1e8) return 0;
  // the product of a short decimal and 10 lies within 1e-9 of its value
  return static_cast<int>(std::floor(discount * 10 + 1e-9));
}

int64_t LuckDrawDb::freeDrawRemaining(int coolDown, int64_t since) { return coolDown - (since + 1); }
