// The few configuration values the pools read themselves: a hero's
// formation row and ordering number, and a check point's row id. Main
// thread only; missing rows read as 0.
#pragma once

namespace PoolConfig {

int heroPosition(int heroId);      // hero.position: 0 front, 1 middle, 2 back
int heroSequence(int heroId);      // hero.sequence
int checkPointRowId(int levelId);  // check_point.row_id

}  // namespace PoolConfig
