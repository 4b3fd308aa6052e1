/*
 * Finds stages by id, by map, or by type and place within a map, and follows the chain in which
 * each stage names the one required before it. The lookup methods refill the object they are
 * called on, while the two static methods use a local view and leave other views alone.
 */
#include "Data/DB/LevelDB.h"

LevelDB::LevelDB(int levelId) { lookupRow("id", levelId); }

// Both arguments are ints, so a swapped type and map would still compile; type comes first.
LevelDB::LevelDB(int type, int mapId) { lookupRows("type", type, "map_id", mapId); }

// Returns nothing despite its name: it loads the map's stages of every type, to be read through
// the getters.
void LevelDB::getBigCheckType(int mapId) { lookupRows("map_id", mapId); }

void LevelDB::getUserLevelLimitToSequence(int type, int mapId, int sequence) {
  lookupSql(Fill::Exec, "select * from check_point where type=? and map_id=? and sequence=?;",
            {type, mapId, sequence},
            "type=" + std::to_string(type) + " map_id=" + std::to_string(mapId) +
                " sequence=" + std::to_string(sequence));
}

int LevelDB::getID(int index) const { return getInt(index, "id"); }
int LevelDB::getType(int index) const { return getInt(index, "type"); }
int LevelDB::getMapID(int index) const { return getInt(index, "map_id"); }
int LevelDB::getSequence(int index) const { return getInt(index, "sequence"); }
int LevelDB::getRequiredID(int index) const { return getInt(index, "required_id"); }
int LevelDB::getRowID(int index) const { return getInt(index, "row_id"); }
int LevelDB::getNeedLevel(int index) const { return getInt(index, "need_level"); }
int LevelDB::getNeedEnergy(int index) const { return getInt(index, "need_energy"); }
int LevelDB::getLimit(int index) const { return getInt(index, "limit"); }
std::string LevelDB::getName(int index) const { return getString(index, "name"); }
std::string LevelDB::getDescription(int index) const { return getString(index, "description"); }
std::string LevelDB::getMapName(int index) const { return getString(index, "map_name"); }
int LevelDB::getTalkBeforeStart(int index) const { return getInt(index, "talk_before_start"); }
int LevelDB::getTalkBeforeEnd(int index) const { return getInt(index, "talk_before_end"); }
int LevelDB::getTalkAfterStart(int index) const { return getInt(index, "talk_after_start"); }
int LevelDB::getTalkAfterEnd(int index) const { return getInt(index, "talk_after_end"); }

// The chain starts at the stage whose required_id is 0.
int LevelDB::getFirstLevelID(int type) {
  LevelDB view;
  view.lookupRow("type", type, "required_id", 0);
  return view.getInt(-1, "id");
}

// Searches backwards along the link: if stage 12 has required_id 11, asking for 11 gives 12. The
// last stage is required by none and gives -1.
int LevelDB::getNextLevelID(int levelId) {
  LevelDB view;
  view.lookupRow("required_id", levelId);
  if (view.isEmpty()) return -1;
  return view.getInt(-1, "id");
}
