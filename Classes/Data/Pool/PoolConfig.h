// The few configuration values the pools read themselves: a hero's
// formation row and ordering number, and a check point's row id. Main
// thread only; missing rows read as 0.
#pragma once

#include <unordered_map>

namespace PoolConfig {

using RowIds = std::unordered_map<int, int>;

int heroPosition(int heroId);      // hero.position: 0 front, 1 middle, 2 back
int heroSequence(int heroId);      // hero.sequence
int checkPointRowId(int levelId);  // check_point.row_id
// Every check point's row id by level id (a login snapshot stores hundreds
// of levels): one query per loaded configuration, kept until another is
// loaded. Empty when no configuration loads.
const RowIds& checkPointRowIds();

}  // namespace PoolConfig
