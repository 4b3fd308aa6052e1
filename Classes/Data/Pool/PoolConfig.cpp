#include "Data/Pool/PoolConfig.h"

// FIXME: read hero.position, hero.sequence and check_point.row_id through
// the configuration views once they exist; until then every value reads 0.
namespace PoolConfig {

int heroPosition(int) { return 0; }
int heroSequence(int) { return 0; }
int checkPointRowId(int) { return 0; }

}  // namespace PoolConfig
