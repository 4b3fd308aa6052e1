#include "Data/DB/LuckDrawDb.h"

LuckDrawDb::LuckDrawDb(int id) { lookupRow("id", id); }

int LuckDrawDb::getItemType(int index) const { return getInt(index, "item_type"); }
int LuckDrawDb::getItemID(int index) const { return getInt(index, "item_id"); }
int LuckDrawDb::getItemCount(int index) const { return getInt(index, "item_count"); }
