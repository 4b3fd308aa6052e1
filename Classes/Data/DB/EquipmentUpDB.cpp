/*
 * Finds the one row for an equipment and star pair and reads its star costs and multiplier.
 */
#include "Data/DB/EquipmentUpDB.h"

EquipmentUpDB::EquipmentUpDB(int equipmentId, int star) {
  // The values fill the question marks in order. The last text names the keys: equipment 12 at
  // star 2 gives "equipment_id=12 star=2".
  lookupSql(Fill::Row, "SELECT * FROM equipment_up WHERE equipment_id=? and star=?;", {equipmentId, star},
            "equipment_id=" + std::to_string(equipmentId) + " star=" + std::to_string(star));
}

int EquipmentUpDB::getNextStart(int index) const { return getInt(index, "next_star"); }
int EquipmentUpDB::getNextStarRemaining(int index) const { return getInt(index, "next_star_remaining"); }
int EquipmentUpDB::getNeedGold(int index) const { return getInt(index, "gold"); }
int EquipmentUpDB::getNeedDiamond(int index) const { return getInt(index, "diamond"); }
double EquipmentUpDB::getAddPropertyTimes(int index) const { return getDouble(index, "add_property_times"); }
