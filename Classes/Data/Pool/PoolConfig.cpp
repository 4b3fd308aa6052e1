#include "Data/Pool/PoolConfig.h"

#include "Data/DB/DBUtils.h"

namespace PoolConfig {

namespace {

// One integer column of one row, through a statement prepared once; sorting
// and splitting heroes reads these for every hero, so no whole row is built.
int readInt(const char* sql, int key, const char* column) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (!db) return 0;
  const Json::Value row = db->queryRow(sql, {key});
  const Json::Value& value = row.isObject() ? row[column] : Json::Value::nullSingleton();
  return value.isInt() ? value.asInt() : 0;
}

}  // namespace

int heroPosition(int heroId) { return readInt("select position from hero where id = ?", heroId, "position"); }

int heroSequence(int heroId) { return readInt("select sequence from hero where id = ?", heroId, "sequence"); }

int checkPointRowId(int levelId) {
  return readInt("select row_id from check_point where id = ?", levelId, "row_id");
}

const RowIds& checkPointRowIds() {
  static RowIds kept;
  static uint64_t keptGeneration = 0;  // generations start at 1
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (!db) {
    kept.clear();
    keptGeneration = 0;
    return kept;
  }
  if (db->generation() == keptGeneration) return kept;
  kept.clear();
  keptGeneration = db->generation();
  const Json::Value rows = db->queryRows("select id, row_id from check_point", {});
  if (!rows.isArray()) return kept;
  kept.reserve(rows.size());
  for (const Json::Value& row : rows) {
    const Json::Value& id = row["id"];
    const Json::Value& rowId = row["row_id"];
    if (id.isInt()) kept.emplace(id.asInt(), rowId.isInt() ? rowId.asInt() : 0);
  }
  return kept;
}

}  // namespace PoolConfig
